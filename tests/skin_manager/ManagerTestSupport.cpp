/*
 * Routes the manager's messages into a shared list instead of message boxes, and builds a manager
 * holding the internal skin from the TIDEGLAZE data, selected after the skin directory is set.
 */
#include "ManagerTestSupport.h"

namespace zz::skin::test {

std::vector<std::wstring>& ShownMessages() {
    static std::vector<std::wstring> messages;
    return messages;
}

void CaptureMessages() {
    ShownMessages().clear();
    // The list is cleared first so each test sees only its own messages.
    TsSkinManager::SetMessageSink([](const std::wstring& text, UINT) { ShownMessages().push_back(text); });
}

std::unique_ptr<TsSkinManager> PlayerManager(const std::wstring& skinDirectory) {
    CaptureMessages();
    auto manager = std::make_unique<TsSkinManager>(nullptr);
    TsStoredSkin& skin = manager->InternalSkins().Add();
    skin.Name = kInternalName;
    skin.Data = LoadRcData(L"TIDEGLAZE");
    manager->SetSkinDirectory(skinDirectory);
    manager->SetSkinName(kInternalName);
    return manager;
}

}  // namespace zz::skin::test
