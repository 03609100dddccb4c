/*
 * Builds a skin manager that holds the package as its one internal skin, selected by name, and
 * sends messages to a sink that drops them.
 */
#include "TestSkinManager.h"

namespace zz::skin::test {

std::unique_ptr<TsSkinManager> ManagerWith(const TacBytes& package) {
    TsSkinManager::SetMessageSink([](const std::wstring&, UINT) {});
    auto manager = std::make_unique<TsSkinManager>(nullptr);
    TsStoredSkin& skin = manager->InternalSkins().Add();
    skin.Name = L"Tideglaze (internal)";
    skin.Data.assign(package.begin(), package.end());
    manager->SetSkinDirectory(L"c:\\no-such-skin-folder");
    manager->SetSkinName(L"Tideglaze (internal)");
    return manager;
}

}  // namespace zz::skin::test
