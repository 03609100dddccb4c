#pragma once
// The player's own files as the tests' offline twins use them: a file of
// the source tree, and the pictures of its menus and buttons in list order.
#include <cstdint>
#include <string>
#include <vector>

#include "skin/imagelist/acAlphaImageList.h"

namespace e2e {

std::vector<std::uint8_t> SourceFile(const std::wstring& relative);
// The 13 pictures as the player's resource script embeds them, 16 x 16.
void LoadPlayerPictures(zz::skin::TsAlphaImageList& list);

}  // namespace e2e
