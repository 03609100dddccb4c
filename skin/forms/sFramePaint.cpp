#include "skin/forms/sFramePaint.h"

#include "skin/paint/sSectionPaint.h"
#include "skin/paintdc/sSkinText.h"

namespace zz::skin {
namespace {

constexpr char kGlobalInfo[] = "GLOBALINFO";

int GlobalImage(const TsSkinTables& skin, const char* key) {
    return skin.FindMask(skin.FindSection(kGlobalInfo), kGlobalInfo, key);
}

int FirstImage(const TsSkinTables& skin, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (const int mask = GlobalImage(skin, key); mask >= 0) return mask;
    return -1;
}

TsSectionRef RefOf(const TsSkinTables& skin, const std::string& name) {
    TsSectionRef ref;
    ref.Skin = &skin;
    ref.SectionName = name;
    ref.SectionIndex = skin.FindSection(name);
    return ref;
}

void PaintSection(TsBitmap& bmp, const TsSkinTables& skin, const std::string& name, TsRect rect, int state) {
    const TsSectionRef ref = RefOf(skin, name);
    if (!ref.Section() || rect.IsEmpty()) return;
    PaintSectionImage(ref, TsParentCacheInfo::Over(bmp, rect.Left, rect.Top), bmp, {rect.Left, rect.Top}, rect, state,
                      true);
}

}  // namespace

TacButtonImages CaptionButtonImages(const TsSkinTables& skin, bool closeAlone, bool toolWindow, bool zoomed) {
    TacButtonImages images;
    auto& m = images.Masks;
    const bool smallClose = toolWindow && GlobalImage(skin, "SICONCLOSE") >= 0;
    if (smallClose) {
        m[size_t(TacTitleButton::Close)] = GlobalImage(skin, "SICONCLOSE");
        m[size_t(TacTitleButton::Maximize)] = GlobalImage(skin, "SICONMAX");
        m[size_t(TacTitleButton::Minimize)] = GlobalImage(skin, "SICONMIN");
        m[size_t(TacTitleButton::Help)] = FirstImage(skin, {"SICONHELP", "BICONHELP"});
        return images;
    }
    m[size_t(TacTitleButton::Close)] =
        closeAlone ? FirstImage(skin, {"BICLOSEALONE", "BICONCLOSE"}) : GlobalImage(skin, "BICONCLOSE");
    m[size_t(TacTitleButton::Maximize)] = GlobalImage(skin, zoomed ? "BICONNORM" : "BICONMAX");
    m[size_t(TacTitleButton::Minimize)] = GlobalImage(skin, "BICONMIN");
    m[size_t(TacTitleButton::Help)] = GlobalImage(skin, "BICONHELP");
    return images;
}

void PaintFramePixels(TsBitmap& bmp, const TsSkinTables& skin, const TacFrameSections& sections,
                      const TacFrameLayout& layout, const TacButtonImages& images, const TacButtonStates& states,
                      bool active) {
    const int state = active ? 1 : 0;
    PaintSection(bmp, skin, sections.Frame, bmp.Bounds(), state);
    PaintSection(bmp, skin, sections.Title, layout.Title, state);
    for (int i = 0; i < kTitleButtonCount; ++i) {
        const TsRect& r = layout.Buttons[size_t(i)];
        if (r.IsEmpty() || images.Masks[size_t(i)] < 0) continue;
        DrawStateImage(bmp, {r.Left, r.Top}, states[size_t(i)], TsParentCacheInfo::Over(bmp, r.Left, r.Top), skin,
                       images.Masks[size_t(i)], true);
    }
}

void PaintCaption(HDC dc, TsBitmap& bmp, const TsSkinTables& skin, const TacFrameSections& sections,
                  const TacFrameLayout& layout, HICON icon, const std::wstring& caption, HFONT font, bool active) {
    if (icon && !layout.Icon.IsEmpty())
        DrawIconEx(dc, layout.Icon.Left, layout.Icon.Top, icon, layout.Icon.Width(), layout.Icon.Height(), 0, nullptr,
                   DI_NORMAL);
    if (caption.empty() || layout.Text.IsEmpty()) return;
    TsSkinTextArgs args;
    args.Skin = &skin;
    args.TextSection = skin.FindSection(sections.Title);
    args.OwnSectionName = sections.Title;
    args.Font = font;
    args.Hot = active;
    args.GlowTarget = &bmp;
    const RECT text{layout.Text.Left, layout.Text.Top, layout.Text.Right, layout.Text.Bottom};
    DrawSkinText(dc, caption, text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX, args);
}

}  // namespace zz::skin
