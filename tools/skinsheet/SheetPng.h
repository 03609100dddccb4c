#pragma once
// Writes a 24-bit TsBitmap as an RGB PNG file.
#include <string>

#include "skin/pixels/sBitmap.h"

bool WritePng24(const std::string& path, const zz::skin::TsBitmap& bmp);
