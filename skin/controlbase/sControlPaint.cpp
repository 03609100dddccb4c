/*
 * Adapts TsCommonData to the section and text painters: SectionRefOf copies the manager's tables,
 * indexes, name and any custom colour into a TsSectionRef for each paint call, and DrawSkinText
 * fills TsSkinTextArgs from the control, choosing through TextSectionOf whether a transparent
 * control's text follows its own section or an ancestor's.
 */
#include "skin/controlbase/sControlPaint.h"

namespace zz::skin {

TsSectionRef SectionRefOf(const TsCommonData& data) {
    TsSectionRef ref;
    ref.Skin = data.Skin();
    ref.SectionIndex = data.SectionIndex;
    ref.SectionName = data.SkinSection();
    ref.TextureIndex = data.TextureIndex;
    ref.HotTextureIndex = data.HotTextureIndex;
    if (data.CustomColor() && data.Control) ref.CustomColor = ResolvedColor(data.Control->Color());
    return ref;
}

void PaintControlImage(const TsCommonData& data, const TsParentCacheInfo& parent, bool fillCentre, bool cornerRegion,
                       TsBitmap& bmp, TsPoint position, TsRect rect, int state) {
    PaintSectionLayers(SectionRefOf(data), parent, bmp, position, rect, state, {fillCentre, cornerRegion, false});
}

void PaintSectionBackground(const TsCommonData& data, const TsParentCacheInfo& parent, TsBitmap& bmp, TsPoint position,
                            TsRect rect, int state) {
    PaintSectionBackground(SectionRefOf(data), parent, bmp, position, rect, state);
}

}  // namespace zz::skin

#include "skin/gdi/sSkinText.h"

namespace zz::skin {
namespace {

int ParentTextSection(const TsCommonData& data, int own) {
    const TsSkinTables* skin = data.Skin();
    ui::TControl* level = data.Control;
    while (level && level->Parent()) {
        ui::TWinControl* parent = level->Parent();
        int32_t index = -1;
        // An unskinned or unresolved parent ends the walk with the control's own section.
        if (SendSkinCommand(parent, scmIsSkinned) == 0) return own;
        SendSkinCommand(parent, scmGetSectionIndex, 0, reinterpret_cast<LPARAM>(&index));
        const TsGeneralData* section = skin->Section(index);
        if (!section) return own;
        // Parents over 50 percent transparent that have a parent themselves are skipped: with own
        // section 5, a parent at 80 and a grandparent at 0 with GiveOwnFont, the grandparent's
        // index is used; without GiveOwnFont it stays 5.
        if (section->Transparency > 50 && parent->Parent()) {
            level = parent;
            continue;
        }
        return section->GiveOwnFont ? index : own;
    }
    return own;
}

}  // namespace

int TextSectionOf(const TsCommonData& data, bool hot) {
    const int own = data.SectionIndex;
    const TsGeneralData* section = data.Section();
    if (!section || !data.Control || !data.Control->Parent()) return own;
    const int code = data.ControlTypeCode;
    // Only the listed type codes and windowless controls, and only when transparent in the drawn
    // state, look above themselves.
    const bool candidate = code == 32 || code == 33 || code == 74 || !data.Control->IsWindowed();
    const int transparency = hot ? section->HotTransparency : section->Transparency;
    // The toolkit's controls always take their parent's font.
    return candidate && transparency >= 1 ? ParentTextSection(data, own) : own;
}

void DrawSkinText(HDC dc, const std::wstring& text, bool enabled, bool hot, TsCommonData& data, UINT format,
                  RECT rect) {
    const TsSkinManager* manager = data.SkinManager();
    // Without a manager nothing is drawn.
    if (!manager) return;
    TsSkinTextArgs args;
    args.Skin = &manager->Skin();
    args.TextSection = TextSectionOf(data, hot);
    args.OwnSectionName = data.SkinSection();
    args.Font = data.Control ? data.Control->Font().Handle() : nullptr;
    args.Enabled = enabled;
    args.Hot = hot;
    if (data.CustomFont() && data.Control) args.CustomFontColor = data.Control->Font().Color();
    args.SkinBackgroundColor = TColor(manager->SkinBackgroundColor());
    // The cache is offered as glow target only when it is valid.
    if (data.CacheBitmap && data.CacheBitmap->Valid()) args.GlowTarget = &data.CacheBitmap->Pixels();
    DrawSkinText(dc, text, rect, format, args);
}

}  // namespace zz::skin
