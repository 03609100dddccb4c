/*
 * Draws skin captions onto a DC and their glow into a bitmap. DrawSkinText saves the DC state,
 * selects the font (an underlined copy for a hot WEBBUTTON) and clips to rect. It then makes one
 * plain, disabled or custom-colour pass, or up to four shifted outline passes followed by the main
 * pass; RestoreDC undoes every selection. When the section has a glow size and a GlowTarget is
 * given, DrawTextGlow first renders the text black on white into a margin-padded canvas. It turns
 * that canvas into a grey image and hands it to BlurGlowWork and ComposeGlow.
 */
#include "skin/gdi/sSkinText.h"

#include "skin/imagelist/acDibSection.h"
#include "skin/pixels/sGlow.h"
#include "skin/paint/sPaintTypes.h"
#include "skin/pixels/sBlend.h"
#include "platform/Handles.h"
#include "platform/ScratchDc.h"

namespace zz::skin {
namespace {

void TextAt(HDC dc, const std::wstring& text, RECT rect, int dx, int dy, UINT format) {
    // Offsets a copy, so the caller's rect is unchanged.
    OffsetRect(&rect, dx, dy);
    DrawTextW(dc, text.c_str(), int(text.size()), &rect, format);
}

platform::UniqueFont UnderlinedCopy(HFONT font) {
    LOGFONTW lf{};
    // No font, or one GetObjectW cannot read, gives an empty handle, and the caption keeps its
    // normal font.
    if (!font || !GetObjectW(font, sizeof(lf), &lf)) return {};
    lf.lfUnderline = TRUE;
    return platform::UniqueFont(CreateFontIndirectW(&lf));
}

}  // namespace

void DrawTextGlow(TsBitmap& bmp, HFONT font, const std::wstring& text, RECT rect, TColor glowColor, int glowSize,
                  unsigned directions, UINT format) {
    // Example: glowSize 3 and rect 10,10,60,30 give margin 7 and a 64 by 34 canvas. The text sits
    // at 7,7 and is composed at 3,3 of bmp.
    const int margin = glowSize + 4;
    const int w = rect.right - rect.left + 2 * margin, h = rect.bottom - rect.top + 2 * margin;
    if (w <= 0 || h <= 0 || glowSize == 0 || text.empty()) return;
    TsDibSection canvas(w, h, 24);
    if (!canvas.Valid()) return;
    FillRect32(canvas.Pixels(), canvas.Pixels().Bounds(), 0xFFFFFF);
    {
        platform::ScratchDc dc;
        platform::ScopedSelect bitmap(dc.get(), canvas.Handle());
        platform::ScopedSelect selectFont(dc.get(), font ? font : HFONT(GetStockObject(DEFAULT_GUI_FONT)));
        SetBkMode(dc.get(), TRANSPARENT);
        SetTextColor(dc.get(), RGB(0, 0, 0));
        const RECT at{margin, margin, margin + rect.right - rect.left, margin + rect.bottom - rect.top};
        const int shifts[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        // Bit i of directions adds a pass shifted by shifts[i].
        for (int i = 0; i < 4; ++i)
            if (directions & (1u << i)) TextAt(dc.get(), text, at, shifts[i][0], shifts[i][1], format);
        TextAt(dc.get(), text, at, 0, 0, format);
        // Batched text output must land before the canvas rows are read directly.
        GdiFlush();
    }
    TsGreyImage work{w, h, std::vector<uint8_t>(size_t(w) * size_t(h))};
    for (int y = 0; y < h; ++y) {
        const uint8_t* px = canvas.Pixels().Row(y);
        // Byte 1 of a 24-bit pixel is green; with black text on white, one channel gives the
        // shape, 0 under the glyphs.
        for (int x = 0; x < w; ++x) work.At(x, y) = px[size_t(x) * 3 + 1];
    }
    BlurGlowWork(work, glowSize);
    ComposeGlow(bmp, work, {rect.left - margin, rect.top - margin}, glowColor);
}

void DrawSkinText(HDC dc, const std::wstring& text, RECT rect, UINT format, const TsSkinTextArgs& args) {
    if (!args.Skin || !dc) return;
    const TsGeneralData* section = args.Skin->Section(args.TextSection);
    // Declared before SaveDC, so it is destroyed only after RestoreDC has selected the previous
    // font back into dc.
    platform::UniqueFont underlined;
    if (args.Hot && args.OwnSectionName == "WEBBUTTON") underlined = UnderlinedCopy(args.Font);
    const HFONT font = underlined ? underlined.get() : args.Font;
    const int saved = SaveDC(dc);
    if (font) SelectObject(dc, font);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    SetBkMode(dc, TRANSPARENT);
    if (!section) {
        TextAt(dc, text, rect, 0, 0, format);
        RestoreDC(dc, saved);
        return;
    }
    const int glowSize = args.Hot ? section->HotGlowSize : section->GlowSize;
    if (args.GlowTarget && glowSize != 0) {
        // dc may draw into GlowTarget's DIB section, so its pending output is flushed before the
        // glow writes those pixels directly.
        GdiFlush();
        // 15 sets all four direction bits.
        DrawTextGlow(*args.GlowTarget, font, text, rect,
                     ResolvedColor(args.Hot ? section->HotGlowColor : section->GlowColor), glowSize, 15, format);
    }
    const auto& colours = args.Hot ? section->HotFontColor : section->FontColor;
    if (!args.Enabled) {
        // Disabled text always starts from the normal first font colour, mixed with the skin
        // background at 0.4; the mask keeps the 24 bits a COLORREF uses.
        SetTextColor(
            dc, COLORREF(BlendColors(ResolvedColor(section->FontColor[0]), args.SkinBackgroundColor, 0.4) & 0xFFFFFF));
        TextAt(dc, text, rect, 0, 0, format);
    } else if (args.CustomFontColor) {
        SetTextColor(dc, COLORREF(ResolvedColor(*args.CustomFontColor) & 0xFFFFFF));
        TextAt(dc, text, rect, 0, 0, format | DT_NOCLIP);
    } else {
        const int shifts[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            // Entries 1 to 4 are outline colours for the left, up, right and down shifts; -1 skips
            // that pass.
            if (colours[size_t(i) + 1] == -1) continue;
            SetTextColor(dc, COLORREF(ResolvedColor(colours[size_t(i) + 1]) & 0xFFFFFF));
            TextAt(dc, text, rect, shifts[i][0], shifts[i][1], format | DT_NOCLIP);
        }
        SetTextColor(dc, COLORREF(ResolvedColor(colours[0]) & 0xFFFFFF));
        TextAt(dc, text, rect, 0, 0, format | DT_NOCLIP);
    }
    RestoreDC(dc, saved);
}

}  // namespace zz::skin
