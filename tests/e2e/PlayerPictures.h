#pragma once
// The player's own files as the tests' offline twins use them: a file of
// the source tree, its skin, and the pictures of its menus and buttons in list order.
#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "skin/imagelist/acAlphaImageList.h"
#include "skin/manager/sSkinManager.h"

namespace e2e {

std::vector<std::uint8_t> SourceFile(const std::wstring& relative);
// A manager of this process holding the player's skin package from the
// source tree as its one internal skin, active: what the twins paint with.
std::unique_ptr<zz::skin::TsSkinManager> TwinManager();
// The 13 pictures as the player's resource script embeds them, 16 x 16.
void LoadPlayerPictures(zz::skin::TsAlphaImageList& list);

}  // namespace e2e
