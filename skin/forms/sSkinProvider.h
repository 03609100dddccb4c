#pragma once
// TsSkinProvider: the form-level skinning object. An adopted form gets one
// at run time; it paints the form's frame and caption from the skin (frame
// section "FORM", title section "FORMTITLE" unless TitleSkin names another),
// registers the form for the manager's broadcasts and tells the popup-menu
// skinning when the form's skin arrives or goes. It lives until its form is
// destroyed or the window-creation hook lets go of every adopted window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/controlbase/sCommonData.h"
#include "skin/forms/acFrameAdapter.h"
#include "skin/paint/sButtonLayout.h"
#include "ui/Component.h"
#include "ui/Graphics.h"

namespace ui {
class TForm;
}

namespace zz::skin {

enum class TacGripMode { gmNone, gmRightBottom };
enum class TacResizeMode { rmStandard, rmBorder };

// Shown after the caption, in its own font and the font's colour.
struct TacAddedTitle {
    std::wstring Text;
    ui::TFont Font;
};

constexpr int kProviderControlType = 224;

class TsSkinProvider;

// One of the form's own caption buttons, drawn on GLOBALINFO's
// "TITLEBUTTON" image left of the platform's buttons; a click (press and
// release on it) raises OnMouseUp.
struct TsTitleButton {
    std::wstring Name;
    std::function<void(TsSkinProvider& sender, int index)> OnMouseUp;
};

class TsSkinProvider : public ui::TComponent {
public:
    // Owned by `form`; throws when the form has a provider already.
    explicit TsSkinProvider(ui::TForm& form);
    ~TsSkinProvider() override;

    static TsSkinProvider* Of(const ui::TForm& form);

    ui::TForm& Form() const { return form_; }
    TsCommonData* SkinData() { return &skinData_; }

    bool DrawNonClientArea = true;
    bool AllowExtBorders = true;
    TAlignment CaptionAlignment = TAlignment::taLeftJustify;
    bool ShowAppIcon = true;
    bool UseGlobalColor = true;
    bool ScreenSnap = false;
    int SnapBuffer = 10;
    TacGripMode GripMode = TacGripMode::gmNone;
    TacResizeMode ResizeMode = TacResizeMode::rmStandard;
    bool MakeSkinMenu = false;
    const std::string& TitleSkin() const { return titleSkin_; }
    // Empty: "FORMTITLE".
    void SetTitleSkin(const std::string& value);
    std::string MenuLineSkin;
    TacAddedTitle AddedTitle;
    // Changes show at the frame's next repaint.
    std::vector<TsTitleButton> TitleButtons;
    std::function<void(TsSkinProvider& sender, POINT screen, LRESULT& hitCode)> OnExtHitTest;
    std::function<void(TsSkinProvider& sender, ui::TComponent* item, bool& allowSkinning)> OnSkinItem;

    // The painted frame; null while the form has no window.
    TacFrameAdapter* Frame() const { return frame_.get(); }

private:
    bool SkinCommand(WPARAM command, LPARAM argument, LRESULT& answer);
    void DecorateCaption(TacCaptionText& text) const;
    void SnapToWorkArea(WINDOWPOS& position) const;
    void TitleButtonClicked(int index);
    std::string TitleSection() const { return titleSkin_.empty() ? "FORMTITLE" : titleSkin_; }

    ui::TForm& form_;
    TsCommonData skinData_;
    std::string titleSkin_;
    std::unique_ptr<TacFrameAdapter> frame_;
};

}  // namespace zz::skin
