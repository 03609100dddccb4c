/*
 * Draws and drives a check box whose whole window is painted by the control. With a skin,
 * RebuildCache fills the cache bitmap with the section background, the caption, the box image and,
 * when disabled, the disabled look, and RoutePaint copies that cache to the window; without one,
 * PaintWindow draws the platform's look. The box image comes from the image list, then the bitmap
 * of the check state, then the skin's mask, and GlyphSize, GlyphPosition and DrawGlyph all follow
 * that same order. Mouse and space presses set pressed_, Release toggles, and every visible change
 * goes through ChangeState or ShowNewState.
 */
#include "skin/controls/sCheckBox.h"

#include <algorithm>
#include <cstdint>

#include "skin/controlbase/sControlPaint.h"
#include "skin/controls/sControlCache.h"
#include "skin/imagelist/acAlphaImageList.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/pixels/acAlphaDraw.h"
#include "ui/ImageList.h"

namespace zz::skin {
namespace {

// Side of the box used when no image source gives a size, so layout and AdjustSize still leave
// room for a box.
constexpr int kNoGlyphSide = 16;

// A strip of square frames side by side, or one frame when the width is not
// a multiple of the height.
int FramesOf(int width, int height) { return height > 0 && width % height == 0 ? std::max(width / height, 1) : 1; }

// One frame's size: 48 x 16 gives 3 frames of 16 x 16, while 40 x 16 is no multiple and stays one
// frame of 40 x 16; a zero height also counts as one frame.
TsSize FrameSizeOf(int width, int height) { return {width / FramesOf(width, height), height}; }

// Frame min(state, frames - 1) of the strip at `at`: a 32-bit frame blended
// by its alpha, any other copied with pure magenta left out.
void DrawFrame(TsBitmap& target, TsPoint at, const TsBitmap& strip, int state) {
    const int frames = FramesOf(strip.Width(), strip.Height());
    const TsSize frame = FrameSizeOf(strip.Width(), strip.Height());
    // The state is clamped to the last frame, so a two-frame strip asked for state 2 (pressed)
    // shows frame 1.
    const TsRect source = RectOfSize(std::min(state, frames - 1) * frame.Width, 0, frame.Width, frame.Height);
    if (strip.BitsPerPixel() == 32) DrawAlphaImage(target, at, strip, source, {});
    else CopyGlyph(target, at, strip, source, clKeyColor);
}

}  // namespace

TsCheckBox::TsCheckBox(ui::TComponent* owner) : ui::TCheckBox(owner), data_(this, true, kControlTypeCode) {
    // The default section is assigned at construction, before any skin command or paint reaches
    // the box.
    data_.AssignDefaultSection();
}

// Any running fade is stopped first, while data_, which it refers to, is still alive.
TsCheckBox::~TsCheckBox() { StopFade(fade_); }

void TsCheckBox::ChangeState(TacAnimatEvent event) {
    // AnimatedChange decides whether the event fades and whether at half length; ShowNewState then
    // fades when skinned or redraws at once otherwise.
    ShowNewState(data_, fade_, AnimatedChange(data_, AnimatEvents, event));
}

// The box is drawn by this control alone, skinned or not: a window of the
// toolkit's own class keeps the system's button from painting over it.
void TsCheckBox::CreateParams(ui::CreateParams& params) {
    ui::TWinControl::CreateParams(params);
    params.ownClassName = L"TsCheckBox";
}

void TsCheckBox::HandleCreated() {
    ui::TCheckBox::HandleCreated();
    // The size is fitted once the window exists; AdjustSize itself does nothing while the form is
    // loading.
    AdjustSize();
}

void TsCheckBox::SetAlignment(TAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    data_.RequestRepaint();
}

void TsCheckBox::SetAutoSize(bool value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    AdjustSize();
}

void TsCheckBox::SetMargin(int value) {
    if (value == margin_) return;
    margin_ = value;
    AdjustSize();
    data_.RequestRepaint();
}

void TsCheckBox::SetTextIndent(int value) {
    if (value == textIndent_) return;
    textIndent_ = value;
    AdjustSize();
    data_.RequestRepaint();
}

void TsCheckBox::SetShowFocus(bool value) {
    if (value == showFocus_) return;
    showFocus_ = value;
    data_.RequestRepaint();
}

void TsCheckBox::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    // AutoSize is switched off without a resize, so the current bounds are kept for the text to
    // wrap in.
    autoSize_ = false;
    data_.RequestRepaint();
}

void TsCheckBox::SetDisabledKind(TsDisabledKind value) {
    if (value.Grayed == disabledKind_.Grayed && value.Blended == disabledKind_.Blended) return;
    disabledKind_ = value;
    data_.RequestRepaint();
}

void TsCheckBox::SetCaption(const std::wstring& caption) {
    if (caption == Caption()) return;
    ui::TCheckBox::SetCaption(caption);
    AdjustSize();
    data_.RequestRepaint();
}

void TsCheckBox::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    ui::TCheckBox::SetEnabled(enabled);
    pressed_ = false;
    data_.EnabledChanged();
    data_.RequestRepaint();
}

void TsCheckBox::SetImages(ui::TCustomImageList* value) {
    if (value == images_) return;
    // The list is borrowed: the old list's free notification is dropped and the new one's added,
    // so Notification can clear images_ when the list goes.
    if (images_) RemoveFreeNotification(images_);
    images_ = value;
    if (images_) FreeNotification(images_);
    GlyphSourceChanged(true);
}

void TsCheckBox::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TCheckBox::Notification(component, operation);
    if (operation == ui::TOperation::opRemove && component == images_) images_ = nullptr;
}

void TsCheckBox::SetImgChecked(int value) {
    if (value == imgChecked_) return;
    imgChecked_ = value;
    // Only a change to the image of the state now shown needs a repaint; the size may follow
    // either image, so GlyphSourceChanged always adjusts it.
    GlyphSourceChanged(Checked());
}

void TsCheckBox::SetImgUnchecked(int value) {
    if (value == imgUnchecked_) return;
    imgUnchecked_ = value;
    GlyphSourceChanged(!Checked());
}

void TsCheckBox::SetGlyphChecked(const TsBitmap& value) {
    glyphChecked_ = value.Clone();
    // Either bitmap setter repaints, whatever the check state shown.
    GlyphSourceChanged(true);
}

void TsCheckBox::SetGlyphUnChecked(const TsBitmap& value) {
    glyphUnChecked_ = value.Clone();
    GlyphSourceChanged(true);
}

void TsCheckBox::GlyphSourceChanged(bool shownNow) {
    AdjustSize();
    if (shownNow) data_.RequestRepaint();
}

// Index of the skin's box image for the current state in GLOBALINFO, or -1 without a skin; the
// grayed state has its own image, any other unchecked state takes BOXUNCHECKED.
int TsCheckBox::GlyphMask() const {
    const TsSkinTables* skin = data_.Skin();
    if (!skin) return -1;
    const int global = skin->FindSection("GLOBALINFO");
    const char* key = State() == ui::TCheckBoxState::cbChecked  ? "BOXCHECKED"
                      : State() == ui::TCheckBoxState::cbGrayed ? "BOXGRAYED"
                                                                : "BOXUNCHECKED";
    return skin->FindMask(global, "GLOBALINFO", key);
}

// Both indexes start at 0, so setting Images alone is enough to use the list.
bool TsCheckBox::ListGlyph() const { return images_ && imgChecked_ >= 0 && imgUnchecked_ >= 0; }

// Null when the bitmap of the current check state is empty, which lets the skin's image be used
// instead.
const TsBitmap* TsCheckBox::BitmapGlyph() const {
    const TsBitmap& glyph = Checked() ? glyphChecked_ : glyphUnChecked_;
    return glyph.Empty() ? nullptr : &glyph;
}

TsSize TsCheckBox::GlyphSize() const {
    if (ListGlyph()) return FrameSizeOf(images_->Width(), images_->Height());
    if (const TsBitmap* glyph = BitmapGlyph()) return FrameSizeOf(glyph->Width(), glyph->Height());
    const int mask = GlyphMask();
    if (mask < 0) return {kNoGlyphSide, kNoGlyphSide};
    const TsMaskData* data = data_.Skin()->Mask(mask);
    // A mask with its own bitmap is measured as a third of its width by half its height, so 48 x
    // 32 gives 16 x 16; other masks report their state image size.
    if (data && data->Bmp) return {data->Bmp->Width() / 3, data->Bmp->Height() / 2};
    return {data_.Skin()->StateImageWidth(mask), data_.Skin()->StateImageHeight(mask)};
}

// With the box at the left it starts at the margin, else it ends a margin from the right edge; it
// is centred vertically, so a 16-high box in a 20-high control sits at y 2.
TsPoint TsCheckBox::GlyphPosition() const {
    const TsSize g = GlyphSize();
    const int x = BoxAtLeft() ? margin_ : Width() - margin_ - g.Width;
    return {x, (Height() - g.Height) / 2};
}

// Pressed wins over hot, and a read-only box never looks hot because HotLook excludes it.
int TsCheckBox::GlyphState() const {
    if (pressed_) return 2;
    return HotLook() ? 1 : 0;
}

// Wrapped text is centred and broken at words, otherwise kept on one line; an ampersand is drawn
// as it is, never as a mnemonic.
UINT TsCheckBox::CaptionFormat() const { return DT_NOPREFIX | (wordWrap_ ? DT_CENTER | DT_WORDBREAK : DT_SINGLELINE); }

// The caption is measured on one line even with word wrap on. Skinned example: a 16 x 16 box,
// margin 2, indent 0 and a 50 x 13 caption give width 16 + 4 + 50 + 0 + 8 = 78 and height max(16,
// 13 + 4) + 2 = 19; unskinned, the same caption gives 70 x 20.
void TsCheckBox::AdjustSize() {
    if (!autoSize_ || IsLoading()) return;
    const SIZE text = MeasureText(*this, Caption(), 0x7FFF, DT_SINGLELINE | DT_NOPREFIX);
    const bool hasCaption = !Caption().empty();
    int w = 0, h = 0;
    if (data_.IsSkinned()) {
        const TsSize g = GlyphSize();
        w = g.Width + 2 * margin_ + (hasCaption ? text.cx + textIndent_ + 8 : 0);
        h = std::max<int>(g.Height, (hasCaption ? text.cy : 0) + 2 * margin_) + 2;
    } else {
        w = text.cx + 20;
        h = std::max<int>(text.cy + 4, 20);
    }
    // Bounds are set only on a real change, so repeated calls cause no resize.
    if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
}

void TsCheckBox::DrawCaption(TsBitmap& bmp, HDC dc) {
    if (Caption().empty()) return;
    const int W = Width(), H = Height();
    // The caption gets the width left after the box, the indent, both margins and 2 pixels: width
    // 78, a 16 box, indent 0 and margin 2 leave 56, and with the box at the left the text starts
    // at 78 - 56 - 2 + 2 = 22, four pixels past the box's right edge at 18.
    const int available = W - GlyphSize().Width - textIndent_ - 2 * margin_ - 2;
    const SIZE text = MeasureText(*this, Caption(), available, CaptionFormat());
    // The text is centred vertically but never starts above the margin.
    const int top = std::max<int>((H - text.cy) / 2, margin_);
    RECT r{0, top, 0, top + text.cy};
    if (BoxAtLeft()) {
        r.left = W - available - margin_ + 2;
        r.right = r.left + text.cx;
    } else {
        r.left = margin_;
        r.right = margin_ + available;
    }
    OffsetRect(&r, wordWrap_ ? -1 : 0, -1);
    DrawSkinText(dc, Caption(), Enabled(), HotLook(), data_, CaptionFormat(), r);
    if (!Focused() || !showFocus_) return;
    // GDI text output is flushed before the focus frame is drawn into the bitmap.
    GdiFlush();
    // The frame reaches one pixel past the text on each side; a single line's frame is one pixel
    // shorter at the bottom.
    const int bottom = wordWrap_ ? r.bottom : r.bottom - 1;
    DrawFocusFrame(bmp, {r.left - 1, r.top, r.right + 1, bottom + 1});
}

// A list image that is no strip of square frames is drawn by the list
// itself; a strip is fetched and its frame for the state drawn.
void TsCheckBox::DrawListGlyph(TsBitmap& bmp, HDC dc) {
    const int index = Checked() ? imgChecked_ : imgUnchecked_;
    // An index past the list's end draws nothing; ListGlyph has already ruled out negative ones.
    if (index >= images_->Count()) return;
    const TsPoint at = GlyphPosition();
    const int w = images_->Width(), h = images_->Height();
    // E.g. a 16 x 16 image is drawn by the list with the enabled flag, while a 48 x 16 strip takes
    // the frame path below.
    if (h <= 0 || w / h < 2 || w % h != 0) {
        images_->Draw(dc, at.X, at.Y, index, Enabled());
        GdiFlush();
        return;
    }
    auto* alpha = dynamic_cast<TsAlphaImageList*>(images_);
    TsBitmap strip;
    // A strip from a list that is no TsAlphaImageList, or whose image cannot be fetched, draws
    // nothing.
    if (!alpha || !alpha->FetchImage32(index, strip)) return;
    DrawFrame(bmp, at, strip, GlyphState());
}

void TsCheckBox::DrawGlyph(TsBitmap& bmp, HDC dc) {
    // The caption's GDI output is flushed before the glyph is drawn into the pixels.
    GdiFlush();
    if (ListGlyph()) return DrawListGlyph(bmp, dc);
    if (const TsBitmap* glyph = BitmapGlyph()) return DrawFrame(bmp, GlyphPosition(), *glyph, GlyphState());
    const int mask = GlyphMask();
    if (mask < 0) return;
    // The skin's image is drawn over what the bitmap already holds as its background.
    DrawStateImage(bmp, GlyphPosition(), GlyphState(), TsParentCacheInfo::Over(bmp), *data_.Skin(), mask, true);
}

// Order matters: the section background first, then caption and box through a DC scoped so it is
// flushed and released before the disabled look recolours the finished pixels.
void TsCheckBox::RebuildCache() {
    if (!PrepareControlCache(data_)) {
        // Clearing the flag on failure, as at zero size, keeps each paint from retrying.
        data_.CacheDirty = false;
        return;
    }
    TsBitmap& bmp = data_.CacheBitmap->Pixels();
    const TsParentCacheInfo parent = ParentBackground(data_);
    const TsPoint position{Left(), Top()};
    // The background is painted only as normal or hot; the pressed look lives in the box image
    // alone.
    PaintControlImage(data_, parent, true, false, bmp, position, bmp.Bounds(), HotLook() ? 1 : 0);
    {
        TsCacheDC dc(*data_.CacheBitmap);
        DrawCaption(bmp, dc.Get());
        DrawGlyph(bmp, dc.Get());
    }
    // The parent's background is shifted by the control's position so the disabled look works with
    // what lies under this box.
    if (!Enabled()) ApplyDisabledLook(data_, bmp, disabledKind_, parent.Ready ? parent.Shifted(position) : parent);
    data_.CacheDirty = false;
}

void TsCheckBox::PrepareCacheNow() {
    if (data_.IsSkinned() && data_.CacheDirty) RebuildCache();
}

// Without a skin: the platform's check box look, drawn by hand.
void TsCheckBox::PaintWindow(HDC dc) {
    // A 13-pixel box sits 2 pixels from the left edge, centred vertically, and the caption starts
    // 4 pixels after it, at x 19, on one vertically centred line.
    RECT r{0, 0, Width(), Height()};
    platform::UniqueBrush face(CreateSolidBrush(ui::ColorToRGB(Color())));
    FillRect(dc, &r, face.get());
    const int side = 13;
    RECT box{2, (Height() - side) / 2, 2 + side, (Height() - side) / 2 + side};
    UINT state = DFCS_BUTTONCHECK | (Checked() ? DFCS_CHECKED : 0) | (pressed_ ? DFCS_PUSHED : 0);
    if (!Enabled()) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    if (Caption().empty()) return;
    RECT text{box.right + 4, 0, Width(), Height()};
    platform::ScopedSelect font(dc, Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, Caption().c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TsCheckBox::Press() {
    pressed_ = true;
    // The mouse-down event gives a half-length fade when animated.
    ChangeState(aeMouseDown);
    if (CanFocus() && !Focused()) SetFocus();
}

// The key's auto-repeat sends key-down after key-down: each only shows the
// pressed look again, none starts the half-length fade of a click.
void TsCheckBox::PressByKey() {
    pressed_ = true;
    if (CanFocus() && !Focused()) SetFocus();
    ShowNewState(data_, fade_);
}

// The toolkit's toggle raises OnClick.
void TsCheckBox::Release() {
    // A release without a press, as after MouseLeave cleared pressed_, toggles nothing.
    if (!pressed_) return;
    pressed_ = false;
    toggling_ = true;
    Toggle();
    toggling_ = false;
    ChangeState(aeMouseUp);
}

// Mouse buttons and keys, skinned or not; true when the message is done.
bool TsCheckBox::HandleInput(UINT msg, WPARAM wp, LPARAM lp) {
    const ui::TShiftState shift = ui::TShiftState::FromKeyboard();
    // Coordinates are sign-extended, so a release left of or above the window gives negative
    // values.
    const int x = int16_t(LOWORD(lp)), y = int16_t(HIWORD(lp));
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A read-only box swallows clicks and space with no change of look and no toggle.
        if (ReadOnly()) return true;
        Press();
        // A double click presses like a single click, so each of two quick clicks toggles; it
        // raises DblClick instead of MouseDown.
        if (msg == WM_LBUTTONDBLCLK) DblClick();
        else MouseDown(ui::TMouseButton::mbLeft, shift, x, y);
        return true;
    case WM_LBUTTONUP:
        if (ReadOnly()) return true;
        Release();
        MouseUp(ui::TMouseButton::mbLeft, shift, x, y);
        return true;
    case WM_KEYDOWN: {
        // Keys other than space go on to the toolkit.
        if (wp != VK_SPACE) return false;
        if (ReadOnly()) return true;
        PressByKey();
        WORD key = VK_SPACE;
        DoKeyDown(key);
        return true;
    }
    case WM_KEYUP: {
        // Any key's release ends a press; Release does nothing unless pressed_ is set.
        if (ReadOnly()) return true;
        Release();
        WORD key = WORD(wp);
        DoKeyUp(key);
        return true;
    }
    default: return false;
    }
}

LRESULT TsCheckBox::SkinCommand(WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    const TacSkinCommand command = SkinCommandOf(wp);
    switch (command) {
    // These four commands are answered here alone; every other command goes to the skin data.
    case scmPrepareCache: PrepareCacheNow(); return 0;
    case scmStopFading: EndFade(data_, fade_); return 0;
    case scmMouseLeave:
        // Only a box the mouse is over takes the leave, so no duplicate aeMouseLeave change
        // starts.
        if (data_.MouseOver) MouseLeave();
        return 0;
    case scmParentPainted:
        // Painting resumes once the parent has drawn, and a partly hidden box is redrawn as well.
        if (data_.PaintingSuspended || data_.PartlyHidden) {
            data_.PaintingSuspended = false;
            data_.RequestRepaint();
        }
        return 0;
    default: break;
    }
    // A running fade is stopped before the skin data handles a new, refreshed or removed skin.
    if (command == scmNewSkin || command == scmRefresh || command == scmRemoveSkin) StopFade(fade_);
    data_.HandleSkinCommand(wp, lp, result);
    // Only commands from this box's own manager resize and rebuild it; the skin's box image may
    // change its size.
    const bool ownManager = reinterpret_cast<TsSkinManager*>(lp) == data_.SkinManager();
    if ((command == scmNewSkin || command == scmRefresh || command == scmRemoveSkin) && ownManager) {
        AdjustSize();
        data_.CacheDirty = true;
        Invalidate();
    }
    return result;
}

LRESULT TsCheckBox::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    // Skin commands skip the skin data's standard handling and input entirely.
    if (msg == SM_ALPHACMD) return SkinCommand(wp, lp);
    // The skin data sees each other message before input or painting handles it.
    data_.HandleStandardMessage(msg, wp, lp);
    if (HandleInput(msg, wp, lp)) return 0;
    // While skinned, paint messages are drawn from the cache; unskinned, WM_PAINT goes on to the
    // toolkit.
    if (LRESULT result = 0; RoutePaint(handle_, msg, wp, lp, result)) return result;
    switch (msg) {
    // The look spreads over the whole size; a window that shrinks is not
    // invalidated by the platform.
    case WM_SIZE: Invalidate(); break;
    // The toolkit tells the window its new state; the box is drawn here.
    // A click's own toggle keeps the cache: it is the old look its fade
    // starts from.
    case BM_SETCHECK:
        StopFade(fade_);
        if (!toggling_) data_.CacheDirty = true;
        return 0;
    case BM_GETCHECK:
        // The answer comes from the toolkit's state, since BM_SETCHECK passes nothing on to the
        // window.
        return Checked() ? BST_CHECKED : State() == ui::TCheckBoxState::cbGrayed ? BST_INDETERMINATE : BST_UNCHECKED;
    case WM_SETFOCUS: {
        // The toolkit handles focus first; a running fade then takes a step at once, else the
        // focused look is shown.
        const LRESULT result = ui::TCheckBox::WndProc(msg, wp, lp);
        if (IsFading(fade_)) FadeStep(*fade_);
        else ShowNewState(data_, fade_);
        return result;
    }
    case WM_KILLFOCUS: {
        // The fade stops before focus leaves, and MouseOver is cleared so the hot look goes with
        // the focus.
        StopFade(fade_);
        const LRESULT result = ui::TCheckBox::WndProc(msg, wp, lp);
        data_.MouseOver = false;
        ShowNewState(data_, fade_);
        return result;
    }
    default: break;
    }
    return ui::TCheckBox::WndProc(msg, wp, lp);
}

void TsCheckBox::MouseEnter() {
    // A second enter while the mouse is already over the box does nothing.
    if (!Enabled() || data_.MouseOver) return;
    data_.MouseEntered();
    data_.MouseOver = true;
    ChangeState(aeMouseEnter);
}

void TsCheckBox::MouseLeave() {
    if (!Enabled()) return;
    data_.MouseLeft();
    data_.MouseOver = false;
    // Leaving with the button still held clears pressed_, so the later mouse-up toggles nothing.
    pressed_ = false;
    ChangeState(aeMouseLeave);
}

}  // namespace zz::skin
