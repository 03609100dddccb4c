/*
 * Converts TColor values to RGB and implements TFont. Its setters drop the cached HFONT when a
 * glyph-shaping value changes and then raise OnChange; Handle rebuilds the font from the fields on
 * demand.
 */
#include "ui/Graphics.h"

namespace ui {

COLORREF ColorToRGB(TColor color) {
    // A system colour carries its index in the low byte. Other values keep 24 bits, so clNone
    // (0x1FFFFFFF) becomes 0xFFFFFF.
    if (color & clSystemColor) return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color) & 0xFFFFFF;
}

TFont::TFont() : name_(L"MS Sans Serif") {}

void TFont::SetName(std::wstring name) {
    if (name == name_) return;
    name_ = std::move(name);
    handle_.reset();
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == height_) return;
    height_ = height;
    handle_.reset();
    Changed();
}

void TFont::SetStyle(unsigned style) {
    if (style == style_) return;
    style_ = style;
    handle_.reset();
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    // Colour is applied at drawing time and is not part of the HFONT, so the handle is kept.
    color_ = color;
    Changed();
}

void TFont::Changed() {
    if (OnChange) OnChange();
}

void TFont::Assign(const TFont& other) {
    // Each setter compares first, so copying an equal font raises no OnChange.
    SetName(other.name_);
    SetHeight(other.height_);
    SetStyle(other.style_);
    SetColor(other.color_);
}

HFONT TFont::Handle() const {
    if (!handle_) {
        LOGFONTW lf{};
        lf.lfHeight = height_;
        lf.lfWeight = (style_ & static_cast<unsigned>(TFontStyle::fsBold)) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style_ & static_cast<unsigned>(TFontStyle::fsItalic)) != 0;
        lf.lfUnderline = (style_ & static_cast<unsigned>(TFontStyle::fsUnderline)) != 0;
        lf.lfStrikeOut = (style_ & static_cast<unsigned>(TFontStyle::fsStrikeOut)) != 0;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = DEFAULT_QUALITY;
        lstrcpynW(lf.lfFaceName, name_.c_str(), LF_FACESIZE);
        handle_.reset(CreateFontIndirectW(&lf));
    }
    return handle_.get();
}

}  // namespace ui
