#pragma once
// The colours of Tideglaze, in one place so the bitmaps and the options
// text agree.
#include "Canvas.h"

namespace skingen::tide {

constexpr Rgb kOutline{74, 120, 174};
constexpr Rgb kOutlineHot{42, 104, 163};
constexpr Rgb kOutlinePressed{32, 80, 136};
constexpr Rgb kOutlineSoft{142, 166, 196};
constexpr Rgb kGlyph{44, 74, 116};
constexpr Rgb kGlyphHot{26, 92, 192};
constexpr Rgb kGlyphPressed{16, 48, 96};
constexpr Rgb kBoxTop{255, 255, 255};
constexpr Rgb kBoxBottom{214, 229, 246};
constexpr Rgb kBoxHotBottom{196, 222, 255};
constexpr Rgb kBoxPressedTop{184, 206, 236};
constexpr Rgb kBackdrop{226, 236, 247};  // what small glyphs usually stand on
constexpr Rgb kTitleBackdrop{150, 184, 220};
constexpr Rgb kSeparator{170, 192, 220};
constexpr Rgb kCloseHot{214, 84, 72};
constexpr Rgb kCloseHotBottom{176, 52, 44};
constexpr Rgb kGrey{140, 156, 178};

}  // namespace skingen::tide
