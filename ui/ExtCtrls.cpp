/*
 * Paints a panel, a bevel, a text label and a picture. The panel owns a window and paints its
 * background colour, an optional one-line bevel edge and a centred caption, then its windowless
 * children. The bevel, label and image have no window and draw into the parent's DC at their own
 * origin. With AutoSize on, the label refits its bounds to its text whenever the caption, font or
 * word-wrap setting changes.
 */
#include "ui/ExtCtrls.h"

namespace ui {

TPanel::TPanel(TComponent* owner) : TWinControl(owner) { bounds_ = RECT{0, 0, 185, 41}; }

void TPanel::SetBevelOuter(TBevelCut cut) {
    if (cut == bevelOuter_) return;
    bevelOuter_ = cut;
    Invalidate();
}

void TPanel::PaintWindow(HDC dc) {
    RECT r;
    GetClientRect(handle_, &r);
    platform::UniqueBrush brush(CreateSolidBrush(ColorToRGB(color_)));
    FillRect(dc, &r, brush.get());
    // bvRaised draws the raised inner border; any other non-none cut draws the sunken outer one.
    if (bevelOuter_ != TBevelCut::bvNone)
        DrawEdge(dc, &r, bevelOuter_ == TBevelCut::bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    if (!caption_.empty()) {
        platform::ScopedSelect sel(dc, font_.Handle());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(font_.Color()));
        DrawTextW(dc, caption_.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The children are painted last, so they appear over the background, the bevel and the
    // caption.
    PaintGraphicChildren(dc);
}

void TBevel::Paint(HDC dc) {
    RECT r{0, 0, Width(), Height()};
    // The frame and line shapes use a raised edge for bvRaised and an etched one for any other
    // style; the box shape uses a single border instead.
    const UINT edge = Style == TBevelCut::bvRaised ? EDGE_RAISED : EDGE_ETCHED;
    switch (Shape) {
    case TBevelShape::bsBox:
        DrawEdge(dc, &r, Style == TBevelCut::bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
        break;
    case TBevelShape::bsFrame: DrawEdge(dc, &r, edge, BF_RECT); break;
    case TBevelShape::bsTopLine: DrawEdge(dc, &r, edge, BF_TOP); break;
    case TBevelShape::bsBottomLine: DrawEdge(dc, &r, edge, BF_BOTTOM); break;
    case TBevelShape::bsLeftLine: DrawEdge(dc, &r, edge, BF_LEFT); break;
    case TBevelShape::bsRightLine: DrawEdge(dc, &r, edge, BF_RIGHT); break;
    case TBevelShape::bsSpacer: break;
    }
}

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    // A font change can alter the text's size, so the label refits its bounds and repaints.
    font_.OnChange = [this] {
        AdjustBounds();
        Invalidate();
    };
}

void TLabel::SetAutoSize(bool value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetCaption(const std::wstring& caption) {
    // Returning on an equal caption avoids a needless re-measure and repaint.
    if (caption == Caption()) return;
    TControl::SetCaption(caption);
    AdjustBounds();
}

UINT TLabel::TextFormat() const { return DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0); }

void TLabel::AdjustBounds() {
    if (!autoSize_) return;
    platform::WindowDc screen(nullptr);
    // Measuring uses the screen DC. When wrapping, the current width is kept and only the height
    // is computed; otherwise the width starts at 0 and DT_CALCRECT widens it, so a 57×13 text
    // gives bounds of 57 by 13.
    RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
    DoDrawText(screen.get(), r, TextFormat() | DT_CALCRECT);
    SetBounds(Left(), Top(), wordWrap_ ? Width() : r.right, r.bottom);
}

void TLabel::DoDrawText(HDC dc, RECT& rect, UINT flags) {
    platform::ScopedSelect sel(dc, font_.Handle());
    SetBkMode(dc, TRANSPARENT);
    // A disabled label draws in the system gray-text colour instead of the font's colour.
    SetTextColor(dc, ColorToRGB(enabled_ ? font_.Color() : clSystemColor | COLOR_GRAYTEXT));
    // An empty caption keeps the height of one line.
    const bool measuring = (flags & DT_CALCRECT) != 0;
    const std::wstring text = measuring && caption_.empty() ? L" " : caption_;
    DrawTextW(dc, text.c_str(), -1, &rect, flags);
}

void TLabel::Paint(HDC dc) {
    RECT r{0, 0, Width(), Height()};
    if (!Transparent) {
        platform::UniqueBrush brush(CreateSolidBrush(ColorToRGB(color_)));
        FillRect(dc, &r, brush.get());
    }
    DoDrawText(dc, r, TextFormat());
}

void TImage::Paint(HDC dc) {
    if (picture_.Empty()) return;
    // Without Stretch the picture is drawn at its natural size from the top-left corner, whatever
    // the control's size.
    RECT target = Stretch ? RECT{0, 0, Width(), Height()} : RECT{0, 0, picture_.Width(), picture_.Height()};
    picture_.Draw(dc, target);
}

}  // namespace ui
