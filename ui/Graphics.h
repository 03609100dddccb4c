#pragma once
// Colours and fonts as the controls keep them.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Handles.h"

namespace ui {

// 0x00BBGGRR; values with the top bit set name a system colour (low byte).
using TColor = std::int32_t;
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000);
constexpr TColor SystemColor(int index) { return clSystemColor | index; }
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);

COLORREF ColorToRGB(TColor color);

enum class TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A logical font description; the HFONT is made on first use and again after
// a change.
class TFont {
public:
    TFont();
    const std::wstring& Name() const { return name_; }
    void SetName(std::wstring name);
    int Height() const { return height_; }
    void SetHeight(int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    unsigned Style() const { return style_; }
    void SetStyle(unsigned style);
    void Assign(const TFont& other);
    HFONT Handle() const;
    // Called after any change, for owners whose size or look follows it.
    std::function<void()> OnChange;

private:
    void Changed();
    std::wstring name_;
    int height_ = -11;
    TColor color_ = clWindowText;
    unsigned style_ = 0;
    mutable platform::UniqueFont handle_;
};

}  // namespace ui
