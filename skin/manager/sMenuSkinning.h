#pragma once
// Where the skinning of popup menus plugs into the skin manager. The menus
// are painted from the manager's skin, so their skinning is built above the
// manager, which only tells it when to switch on and off and when the skin
// changed. The program registers the maker once at start-up, before the
// first manager is made; every manager then makes its own.
#include <memory>

namespace zz::skin {

class TsSkinManager;

class IacMenuSkinning {
public:
    virtual ~IacMenuSkinning() = default;
    // Makes the application's popup menus owner-drawn from the skin (on) or
    // gives them back to the toolkit (off).
    virtual void SwitchSkinning(bool on) = 0;
    // A new skin: what was measured and painted from the old one goes.
    virtual void SkinChanged() = 0;
};

using TacMenuSkinningMaker = std::unique_ptr<IacMenuSkinning> (*)(TsSkinManager& manager);

// null: popup menus keep the system look in this program.
void SetMenuSkinningMaker(TacMenuSkinningMaker maker);
TacMenuSkinningMaker MenuSkinningMaker();

}  // namespace zz::skin
