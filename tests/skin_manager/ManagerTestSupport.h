#pragma once
#include <memory>
#include <string>
#include <vector>

#include "skin/manager/sSkinManager.h"

namespace zz::skin::test {

// Messages the manager wanted to show, instead of message boxes.
std::vector<std::wstring>& ShownMessages();
void CaptureMessages();

// A manager holding the internal skin as the player sets it up.
std::unique_ptr<TsSkinManager> PlayerManager(const std::wstring& skinDirectory);
constexpr const wchar_t* kInternalName = L"Tideglaze (internal)";

}  // namespace zz::skin::test
