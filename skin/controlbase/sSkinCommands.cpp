// The common handling of the skin message and of the standard window
// messages that every skinned control runs before its own.
#include "skin/controlbase/sBackground.h"
#include "skin/controlbase/sCommonData.h"
#include "skin/controlbase/sControlTypes.h"
#include "ui/AppServices.h"
#include "ui/ExtCtrls.h"

namespace zz::skin {
namespace {

// The window under the mouse that last became hot; the previous one hears
// that it stopped being hot.
void MakeHotWindow(HWND wnd) {
    // One variable is shared by every control, and it keeps only the latest hot window. It is not
    // cleared when that window is destroyed, so it is checked with IsWindow before use.
    static HWND hot = nullptr;
    // A null window, or a second enter for the window that is already hot, sends nothing. A window
    // therefore hears scmMouseEnter once each time it becomes hot.
    if (!wnd || wnd == hot) return;
    const LPARAM manager = reinterpret_cast<LPARAM>(TsSkinManager::DefaultManager());
    if (hot && IsWindow(hot)) SendSkinCommand(hot, scmMouseLeave, 0, manager);
    hot = wnd;
    SendSkinCommand(hot, scmMouseEnter, 0, manager);
}

// Skin commands carry the sending manager's pointer in lParam. The skin-change commands are acted
// on only when that pointer is this control's own manager.
bool IsOwnManager(const TsCommonData& data, LPARAM lp) {
    return reinterpret_cast<TsSkinManager*>(lp) == data.SkinManager();
}

}  // namespace

// Setting every index to -1 leaves the control with no section; painting is suspended and the
// cache is emptied. Edits get the system window colours back, but only where no custom colour or
// font was set. Other windowed controls only reset the font colour of their child labels.
void TsCommonData::RemoveSkin() {
    SectionIndex = BorderMaskIndex = TextureIndex = HotTextureIndex = -1;
    PaintingSuspended = true;
    EmptyCache();
    if (!Control) return;
    const HWND wnd = Window();
    if (IsEditCode(ControlTypeCode)) {
        if (!customColor_) Control->SetColor(ui::clWindow);
        if (!customFont_) Control->Font().SetColor(ui::clWindowText);
        // The frame is redrawn along with the client area, since edits draw their look in the
        // frame as well.
        if (wnd) RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    } else if (auto* windowed = dynamic_cast<ui::TWinControl*>(Control)) {
        for (ui::TControl* child : windowed->Controls())
            if (dynamic_cast<ui::TLabel*>(child)) child->Font().SetColor(ui::clWindowText);
    }
}

// Marks the cache dirty and resumes painting for any control. Skinned edits also reapply their
// skin colours and redraw their frame.
void TsCommonData::Refresh() {
    CacheDirty = true;
    PaintingSuspended = false;
    if (IsEditCode(ControlTypeCode) && IsSkinned()) {
        ApplyEditColours();
        if (const HWND wnd = Window()) RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    UpdateOpaqueFlag(false);
}

// The cache is dirtied, and the children are told, only when this control needs its parent's
// background. Otherwise the call at most redraws the control itself.
void TsCommonData::BackgroundChanged(bool redrawNow) {
    const bool needs = NeedsParentBG();
    CacheDirty = CacheDirty || needs;
    auto* windowed = dynamic_cast<ui::TWinControl*>(Control);
    if (!windowed) return;
    if (redrawNow && windowed->HandleAllocated())
        RedrawWindow(windowed->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_NOERASE);
    if (!needs) return;
    for (ui::TControl* child : windowed->Controls())
        if (!child->IsDestroying()) SendSkinCommand(child, scmBGChanged, 0, 0);
}

// The command and a 16-bit sub value are both packed in wp. Returns true when the command is
// handled here, with any answer left in result; false leaves the command to the caller.
bool TsCommonData::HandleSkinCommand(WPARAM wp, LPARAM lp, LRESULT& result) {
    const uint16_t sub = SkinSubValueOf(wp);
    switch (SkinCommandOf(wp)) {
    case scmNewSkin:
        if (IsOwnManager(*this, lp)) {
            RefreshIndexes();
            UpdateOpaqueFlag(false);
        }
        // Broadcasting is cleared whichever manager sent the new skin.
        SetNewSkinBroadcasting(false);
        return true;
    case scmRemoveSkin:
        if (IsOwnManager(*this, lp)) {
            // If the own manager is being destroyed, the link stops watching it and the pointer is
            // dropped before RemoveSkin runs.
            if (manager_ && manager_->IsDestroying()) {
                link_->Watch(manager_, nullptr);
                manager_ = nullptr;
            }
            RemoveSkin();
        }
        return true;
    case scmRefresh:
        if (IsOwnManager(*this, lp)) Refresh();
        return true;
    case scmIsSkinned: result = 1; return true;
    // A sub value of 1 sets the flag; any other value clears it.
    case scmSetPaintingSuspended: PaintingSuspended = sub == 1; return true;
    case scmSetForceParentBG: ForceParentBG = sub == 1; return true;
    // A control whose painting is suspended also reports itself dirty.
    case scmIsDirty: result = CacheDirty || PaintingSuspended ? 1 : 0; return true;
    case scmIsPartlyHidden: result = PartlyHidden ? 1 : 0; return true;
    case scmDirtyIfTransparent:
        // Only a section with some transparency is dirtied, and only when the sub value is 1.
        if (const TsGeneralData* s = Section(); s && s->Transparency > 0 && sub == 1) CacheDirty = true;
        return true;
    case scmSetCacheDirty: CacheDirty = true; return true;
    case scmIsTextured: {
        const TsGeneralData* s = Section();
        // With no section the command is left unanswered.
        if (!s) return false;
        if (s->Transparency >= 100 && Control && Control->Parent()) {
            // A fully transparent section (Transparency of 100 or more) passes the parent's answer
            // on, keeping its low 7 bits.
            result = SendSkinCommand(Control->Parent(), scmIsTextured) & 0x7F;
        } else {
            // Example: GradientPercent 0 and ImagePercent 30 give 1. With both at 0, the answer is
            // 1 only when the parent's background is needed.
            result = s->GradientPercent + s->ImagePercent > 0 || NeedsParentBG() ? 1 : 0;
        }
        return true;
    }
    case scmBGChanged: BackgroundChanged(sub == 1); return true;
    case scmGetBGColor: {
        if (!Control) return false;
        result = LRESULT(AnswerBGColor(*this));
        return true;
    }
    case scmSetPartlyHidden: PartlyHidden = true; return true;
    case scmGetSectionIndex:
        // lp must point at an int32; an lp of zero is ignored.
        if (lp) *reinterpret_cast<int32_t*>(lp) = SectionIndex;
        return true;
    case scmGetBG:
        if (lp) GetBackgroundInfo(*this, *reinterpret_cast<BackgroundInfo*>(lp), false);
        return true;
    case scmOpaqueFlags:
        // An lp of 1 recomputes the opaque flag; any other lp reads the current Flags.
        if (lp == 1) UpdateOpaqueFlag(true);
        else result = Flags;
        return true;
    case scmGetApplication: result = reinterpret_cast<LRESULT>(ui::app_services::Instance()); return true;
    default: return false;
    }
}

// Runs before the control's own handling of each message and never consumes the message. It only
// updates the shared state and sends redraws and notices.
void TsCommonData::HandleStandardMessage(UINT msg, WPARAM wp, LPARAM lp) {
    auto* windowed = dynamic_cast<ui::TWinControl*>(Control);
    switch (msg) {
    case WM_MOVE:
        // Only a control that shows its parent's background looks different after a move. Only
        // such a control dirties itself, tells itself of the change with sub value 1 (redraw now)
        // and hides any shown glow.
        if (!NeedsParentBG()) return;
        CacheDirty = true;
        SendSkinCommand(Control, scmBGChanged, 1, 0);
        if (GlowSlot >= 0) HideGlow();
        return;
    case WM_SIZE: {
        if (!IsSkinned()) return;
        CacheDirty = true;
        const TsGeneralData* s = Section();
        // Children are told of the new size only when the section has a gradient. Children aligned
        // right or bottom are left out.
        if (windowed && s && s->GradientPercent > 0)
            for (ui::TControl* child : windowed->Controls()) {
                const ui::TAlign a = child->Align();
                const bool anchoredFar = a == ui::TAlign::alRight || a == ui::TAlign::alBottom;
                if (!child->IsDestroying() && !anchoredFar) SendSkinCommand(child, scmBGChanged, 1, 0);
            }
        if (GlowSlot >= 0) HideGlow();
        return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // Controls that cannot take focus ignore both focus messages.
        if (!windowed || !windowed->CanFocus()) return;
        CacheDirty = true;
        HasFocus = msg == WM_SETFOCUS;
        const HWND wnd = windowed->WindowHandle();
        // Focus-group controls repaint their frame on gaining focus. On losing focus they repaint
        // only while still visible.
        if (InFocusGroup(ControlTypeCode) && wnd && (HasFocus || IsWindowVisible(wnd)))
            RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return;
    }
    // A font change resets the hover and focus flags, as an enable change does.
    case WM_FONTCHANGE: EnabledChanged(); return;
    case WM_CONTEXTMENU:
        if (Control && Control->PopupMenu && SkinManager() && TsCommonHooks::PreparePopupMenu)
            TsCommonHooks::PreparePopupMenu(Control->PopupMenu, SkinManager()->Active());
        return;
    case WM_PARENTNOTIFY:
        // The creation of any child window is reported to the topmost parent. That parent is found
        // by following Parent() until no parent remains.
        if (LOWORD(wp) == WM_CREATE && Control) {
            ui::TWinControl* form = Control->Parent();
            while (form && form->Parent()) form = form->Parent();
            if (form) SendSkinCommand(form, scmControlCreated, 0, reinterpret_cast<LPARAM>(Control));
        }
        return;
    default: (void)lp; return;
    }
}

// The hover and focus flags are always cleared; the glow is hidden only when the control is now
// disabled.
void TsCommonData::EnabledChanged() {
    MouseOver = false;
    HasFocus = false;
    if (Control && !Control->Enabled()) HideGlow();
}

// Does nothing for a control without a cache bitmap. Showing resumes painting and dirties the
// cache; hiding frees the cache.
void TsCommonData::VisibleChanged(bool visible) {
    if (!CacheBitmap) return;
    if (visible) {
        PaintingSuspended = false;
        CacheDirty = true;
    } else {
        EmptyCache();
    }
}

// exceptControl is a child's pointer passed as an LPARAM; that child is not made to leave.
void TsCommonData::MouseEntered(LPARAM exceptControl) {
    const bool hoverable = !InContainerGroup(ControlTypeCode);
    auto* windowed = dynamic_cast<ui::TWinControl*>(Control);
    // Without a window or a default manager, only the hover flag is set; there is no hot-window
    // tracking or glow.
    if (!windowed || !TsSkinManager::DefaultManager()) {
        if (hoverable) MouseOver = true;
        return;
    }
    // Windowless button children that are still marked as hovered get MouseLeave, now that this
    // control has the mouse.
    for (ui::TControl* child : windowed->Controls()) {
        TsCommonData* data = SkinDataOf(child);
        if (data && data->MouseOver && reinterpret_cast<LPARAM>(child) != exceptControl &&
            IsButtonCode(data->ControlTypeCode) && !child->IsWindowed())
            child->MouseLeave();
    }
    if (hoverable) MouseOver = true;
    // A window whose handle is not yet allocated passes null, which MakeHotWindow ignores.
    MakeHotWindow(windowed->HandleAllocated() ? windowed->WindowHandle() : nullptr);
    // Buttons (codes 92-94) and the no-glow group are left out; for every other control the glow
    // is shown through the hook, if one is set.
    if (!InNoGlowGroup(ControlTypeCode) && !IsButtonCode(ControlTypeCode) && TsCommonHooks::ShowGlow)
        TsCommonHooks::ShowGlow(*this);
    if (InFocusGroup(ControlTypeCode) && windowed->HandleAllocated()) {
        CacheDirty = true;
        // WM_NCPAINT with wParam 1 asks for the whole frame to be repainted, so the focus-group
        // control redraws its frame.
        SendMessageW(windowed->WindowHandle(), WM_NCPAINT, 1, 0);
    }
}

// Container-group controls never get the hover flag, so it is not cleared for them. HideAllGlows
// hides every glow, not only this control's, and the frame is repainted only for a visible
// focus-group window.
void TsCommonData::MouseLeft() {
    if (!InContainerGroup(ControlTypeCode)) MouseOver = false;
    if (!InNoGlowGroup(ControlTypeCode) && !IsButtonCode(ControlTypeCode) && TsCommonHooks::HideAllGlows)
        TsCommonHooks::HideAllGlows();
    auto* windowed = dynamic_cast<ui::TWinControl*>(Control);
    if (windowed && windowed->Visible() && InFocusGroup(ControlTypeCode) && windowed->HandleAllocated()) {
        CacheDirty = true;
        SendMessageW(windowed->WindowHandle(), WM_NCPAINT, 1, 0);
    }
}

}  // namespace zz::skin
