/*
 * Paints a skin section's background, border and corner images into a TsBitmap. LookOf picks the
 * state's colour, transparency and percentages, and ChooseTexture picks a pattern or mask texture.
 * PaintOwnBackground layers texture, gradient and colour, and PaintSectionBackground mixes that
 * with the parent's background by transparency. PaintSectionLayers then adds the border and the
 * four corners. `position` is added to the parent's X and Y before use, so the parent info lines
 * up with the target's coordinates.
 */
#include "skin/paint/sSectionPaint.h"

#include "skin/paint/sBorderImage.h"
#include "skin/pixels/sGradient.h"
#include "skin/paint/sTexture.h"
#include "skin/pixels/sBlend.h"

namespace zz::skin {

// Every nonzero state uses the hot fields. A custom colour other than clKeyColor replaces the
// colour and makes the look opaque. The percentages stay 0 when the look is fully transparent.
TsStateLook LookOf(const TsGeneralData& s, int state, TColor customColor) {
    TsStateLook look;
    const bool hot = state != 0;
    look.Color = ResolvedColor(hot ? s.HotColor : s.Color);
    look.Transparency = hot ? s.HotTransparency : s.Transparency;
    look.TextureKey = hot ? "HOTPATTERN" : "PATTERN";
    look.Gradient = hot ? &s.HotGradientArray : &s.GradientArray;
    if (customColor != clKeyColor) look.Color = ResolvedColor(customColor), look.Transparency = 0;
    if (look.Transparency < 100) {
        look.ImagePercent = hot ? s.HotImagePercent : s.ImagePercent;
        look.GradientPercent = hot ? s.HotGradientPercent : s.GradientPercent;
    }
    return look;
}

TsTextureChoice ChooseTexture(const TsSectionRef& ref, const TsStateLook& look, int state) {
    TsTextureChoice choice;
    if (look.ImagePercent <= 0 || !ref.Skin) return choice;
    const TsSkinTables& skin = *ref.Skin;
    const int passed = state == 0 ? ref.TextureIndex : ref.HotTextureIndex;
    // A texture looked up here is used whatever its kind (one with a mask row
    // is drawn masked); a passed one with a mask row is drawn over the
    // finished background instead, so the pattern stands in for it.
    const int index = passed < 0 ? skin.FindMask(ref.SectionIndex, ref.SectionName, look.TextureKey) : passed;
    const TsMaskData* mask = skin.Mask(index);
    // The mask is used when it was looked up, or passed with MaskType 0; otherwise the pattern for
    // the key is used. Example: passed index 7 with MaskType 1 falls back to the pattern, and
    // PaintSectionBackground may lay mask 7 on afterwards.
    if (mask && (passed < 0 || mask->MaskType == 0)) choice.MaskIndex = index;
    else choice.PatternIndex = skin.FindPattern(ref.SectionIndex, ref.SectionName, look.TextureKey);
    return choice;
}

namespace {

void FillGradientOrColor(TsBitmap& bmp, TsRect rect, const TsStateLook& look) {
    // An empty gradient gives the flat colour. When FillGradient declines, the platform's triangle
    // fill is used if installed; otherwise nothing is painted.
    if (!look.Gradient || look.Gradient->empty()) return FillRectColor(bmp, rect, look.Color);
    if (FillGradient(bmp, rect, *look.Gradient, 0)) return;
    if (const auto& triangles = PaintPlatform().TriangleGradient) triangles(bmp, rect, *look.Gradient);
}

void FillTextureChoice(const TsSectionRef& ref, const TsStateLook& look, const TsTextureChoice& texture,
                       const TsParentCacheInfo& parent, TsBitmap& bmp, TsRect rect) {
    const TsSkinTables& skin = *ref.Skin;
    std::vector<TsRect> uncovered;
    // A valid pattern index wins over the mask; a pattern slot with no image paints nothing.
    if (texture.PatternIndex >= 0 && size_t(texture.PatternIndex) < skin.Patterns.size()) {
        const auto& img = skin.Patterns[size_t(texture.PatternIndex)].Img;
        if (img) {
            const TsPixelView view = ViewOf(*img);
            uncovered = FillTexture(bmp, rect, view, view.Bounds(), tmTile);
        }
    } else if (const TsMaskData* mask = skin.Mask(texture.MaskIndex)) {
        uncovered = mask->MaskType > 0 ? FillMaskedTexture(bmp, rect, parent, mask->DrawMode, skin, texture.MaskIndex)
                                       : FillTexture(bmp, rect, skin, texture.MaskIndex);
    }
    // The texture fills return the rectangles they left uncovered, and those get the state's flat
    // colour.
    for (const TsRect& r : uncovered) FillRectColor(bmp, r, look.Color);
}

TsBitmap Scratch(const TsBitmap& like, TsRect rect) {
    // The scratch bitmap has the target's bit depth so BlendBitmaps can mix the two.
    return TsBitmap(rect.Width(), rect.Height(), like.BitsPerPixel());
}

}  // namespace

void PaintOwnBackground(const TsSectionRef& ref, const TsStateLook& look, const TsTextureChoice& texture,
                        TColor parentColor, const TsParentCacheInfo& parent, TsBitmap& bmp, TsRect rect) {
    rect = rect.Intersect(bmp.Bounds());
    if (rect.IsEmpty() || !ref.Skin) return;
    const bool textured = look.ImagePercent > 0 && texture.Any();
    if (textured) FillTextureChoice(ref, look, texture, parent, bmp, rect);
    if (look.GradientPercent > 0) {
        if (!textured) {
            FillGradientOrColor(bmp, rect, look);
        } else {
            TsBitmap gradient = Scratch(bmp, rect);
            FillGradientOrColor(gradient, gradient.Bounds(), look);
            // Over a texture, the gradient is painted into a scratch bitmap and blended in with
            // alpha ImagePercent * 255 / 100; 40 gives 102.
            const int alpha = std::clamp(look.ImagePercent * 255 / 100, 0, 255);
            BlendBitmaps(bmp, gradient, alpha, {rect.Left, rect.Top}, gradient.Bounds());
        }
    }
    const int sum = look.GradientPercent + look.ImagePercent;
    // With neither texture nor gradient the rect gets the flat colour, mixed with the parent's
    // colour by transparency only when the parent is flat and the transparency is partial.
    if (sum == 0) {
        TColor color = look.Color;
        const bool flatParent = !(parent.Ready && parent.Bitmap) && parentColor != clKeyColor;
        if (flatParent && look.Transparency > 0 && look.Transparency < 100)
            color = BlendColors(color, parentColor, look.Transparency / 100.0);
        FillRectColor(bmp, rect, color);
    } else if (sum < 100) {
        BlendColorRect(bmp, rect, sum, look.Color);
    }
}

void PaintSectionBackground(const TsSectionRef& ref, const TsParentCacheInfo& parent, TsBitmap& bmp, TsPoint position,
                            TsRect rect, int state) {
    const TsGeneralData* section = ref.Section();
    rect = rect.Intersect(bmp.Bounds());
    if (!section || rect.IsEmpty()) return;
    const TsStateLook look = LookOf(*section, state, ref.CustomColor);
    const TsTextureChoice texture = ChooseTexture(ref, look, state);
    const bool parentReady = parent.Ready && parent.Bitmap;
    const TsBackdrop backdrop = TsBackdrop::Of(parent.Shifted(position), {rect.Left, rect.Top});
    // When the target is itself the parent bitmap the background is already there, so copyParent
    // does nothing.
    const bool ownTarget = parentReady && parent.Bitmap == &bmp;
    auto copyParent = [&] {
        if (ownTarget) return;
        if (parentReady) CopyBackdrop(bmp, rect, backdrop);
        else FillRectColor(bmp, rect, parent.FillColor);
    };

    // With no known background, or an opaque look, the section paints straight into the target;
    // full transparency copies only the parent. Partial transparency over a bitmap or with layers
    // paints into scratch, lays the parent down and blends the scratch in at Transparency * 255 /
    // 100. Partial transparency over a flat parent with no layers is a single colour mix.
    if ((!parentReady && parent.FillColor == clKeyColor) || look.Transparency == 0) {
        PaintOwnBackground(ref, look, texture, parent.FillColor, parent.Shifted(position), bmp, rect);
    } else if (look.Transparency >= 100) {
        copyParent();
    } else if (parentReady || look.GradientPercent + look.ImagePercent > 0) {
        TsBitmap own = Scratch(bmp, rect);
        PaintOwnBackground(ref, look, texture, parent.FillColor, parent.Shifted(position), own, own.Bounds());
        copyParent();
        BlendBitmaps(bmp, own, look.Transparency * 255 / 100, {rect.Left, rect.Top}, own.Bounds());
    } else {
        FillRectColor(bmp, rect, BlendColors(parent.FillColor, look.Color, look.Transparency / 100.0));
    }

    // Masked textures (grips and the like) go over the finished background.
    const int masked = ref.TextureIndex >= 0 ? ref.TextureIndex : ref.HotTextureIndex;
    const TsMaskData* mask = ref.Skin->Mask(masked);
    // Only the normal state draws the masked texture again, and only for masks of a positive type
    // tiled in whole rows.
    if (state == 0 && mask && mask->MaskType > 0 && mask->DrawMode == tmTileWholeRows)
        FillMaskedTexture(bmp, rect, parent.Shifted(position), mask->DrawMode, *ref.Skin, masked);
}

void DrawStateImage(TsBitmap& bmp, TsPoint position, int state, const TsParentCacheInfo& parent,
                    const TsSkinTables& skin, int maskIndex, bool opaque) {
    const TsMaskData* mask = skin.Mask(maskIndex);
    if (!mask || mask->ImageCount <= 0) return;
    const TsStateImage image = StateImageOf(skin, *mask, state);
    TsPiece piece;
    piece.Image = image.Image;
    piece.Src = image.Origin;
    // The mask rows sit directly below the state image in the same source.
    piece.MaskAt = {image.Origin.X, image.Origin.Y + image.Height};
    piece.Width = image.Width, piece.Height = image.Height;
    const TsBackdrop backdrop = TsBackdrop::Of(parent, {0, 0});
    // Masks with a bitmap or a positive type use the Masked rule when the image carries a mask and
    // key skipping otherwise. They mix with the parent's background only when it is another
    // bitmap.
    if (mask->Bmp || mask->MaskType > 0) {
        piece.Rule = image.Masked ? TsPieceRule::Masked : TsPieceRule::SkipKey;
        if (parent.Ready && parent.Bitmap && parent.Bitmap != &bmp) piece.MaskBackdrop = &backdrop;
        return DrawPiece(bmp, position, piece, bmp.Bounds());
    }
    // Other masks skip key pixels, and when not opaque they also average half and half with the
    // target.
    piece.Rule = opaque ? TsPieceRule::SkipKey : TsPieceRule::HalfSkipKey;
    DrawPiece(bmp, position, piece, bmp.Bounds());
}

void PaintSectionLayers(const TsSectionRef& ref, const TsParentCacheInfo& parent, TsBitmap& bmp, TsPoint position,
                        TsRect rect, int state, TsImageOptions options) {
    const TsGeneralData* section = ref.Section();
    // The rect must lie wholly inside the bitmap; otherwise nothing is painted.
    if (!section || bmp.Empty() || rect.IsEmpty() || !bmp.Bounds().Contains(rect)) return;
    PaintSectionBackground(ref, parent, bmp, position, rect, state);
    const TsParentCacheInfo shifted = parent.Shifted(position);
    const TsSkinTables& skin = *ref.Skin;
    auto border = [&] {
        const TsMaskData* mask = skin.Mask(section->BorderMaskIndex);
        // The border is skipped in the normal state when its draw mode has the 2 bit set.
        if (mask && (state != 0 || !(mask->DrawMode & 2)))
            PaintBorderImage(bmp, rect, options.FillCentre, options.CornerRegion, state, skin, section->BorderMaskIndex,
                             shifted);
    };
    auto corners = [&] {
        // Passing the target itself as parent means DrawStateImage sets no mask backdrop, so
        // masked corners mix with pixels already painted here.
        const TsParentCacheInfo self = TsParentCacheInfo::Over(bmp);
        auto at = [&](int index, bool right, bool bottom) {
            const TsMaskData* m = skin.Mask(index);
            if (!m) return;
            const int w = StateImageWidth(*m), h = StateImageHeight(*m);
            // Right and bottom corners are placed by their state image size so they end on rect's
            // right and bottom edges.
            DrawStateImage(bmp, {right ? rect.Right - w : rect.Left, bottom ? rect.Bottom - h : rect.Top}, state, self,
                           skin, index, true);
        };
        at(section->ImgTL, false, false);
        at(section->ImgTR, true, false);
        at(section->ImgBL, false, true);
        at(section->ImgBR, true, true);
    };
    // The order decides which of corners and border ends up on top where they overlap.
    if (options.CornersFirst) {
        corners();
        border();
    } else {
        border();
        corners();
    }
}

void PaintSectionImage(const TsSectionRef& ref, const TsParentCacheInfo& parent, TsBitmap& bmp, TsPoint position,
                       TsRect rect, int state, bool fillCentre) {
    // Passes `fillCentre` on with the other two options set to true.
    PaintSectionLayers(ref, parent, bmp, position, rect, state, {fillCentre, true, true});
}

}  // namespace zz::skin
