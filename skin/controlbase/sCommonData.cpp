/*
 * Keeps a skinned control's skin state and routes the skin commands all controls share. The
 * section name resolves through the set manager, or the default one when none is set, into
 * section, mask and texture indexes; the setters refresh those indexes and then send the control
 * scmRefresh or scmRemoveSkin, while ManagerLink drops the manager when it is freed. Painting
 * helpers read the indexes, cache and hot, dirty and opaque flags kept here, and ask parents about
 * dirtiness, texture and opacity through SendSkinCommand, which sends a message to windowed
 * controls and calls windowless skinned ones directly.
 */
#include "skin/controlbase/sCommonData.h"

#include <cctype>
#include <typeinfo>

#include "skin/controlbase/sControlTypes.h"
#include "skin/data/sValues.h"

namespace zz::skin {

namespace {

// The last name of the owner's (Itanium-mangled) type name, "TsPanel" for
// zz::skin::TsPanel.
std::string ClassNameOf(const ui::TComponent& owner) {
    const std::string mangled = typeid(owner).name();
    // Mangled names are an optional N followed by length-prefixed parts, and the loop keeps the
    // last: N2zz4skin7TsPanelE reads 2 zz, 4 skin, 7 TsPanel, stops at E and gives TsPanel;
    // 7TsPanel alone gives the same.
    size_t i = mangled.empty() || mangled[0] != 'N' ? 0 : 1;
    std::string last;
    while (i < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[i]))) {
        size_t length = 0;
        while (i < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[i])))
            length = length * 10 + size_t(mangled[i++] - '0');
        last = mangled.substr(i, length);
        i += length;
    }
    return last;
}

}  // namespace

TsCommonData* SkinDataOf(ui::TControl* control) {
    auto* skinned = dynamic_cast<IacSkinnedControl*>(control);
    return skinned ? skinned->SkinData() : nullptr;
}

LRESULT SendSkinCommand(HWND wnd, TacSkinCommand command, uint16_t subValue, LPARAM lp) {
    // A missing or dead window answers 0; command and subValue are packed into one wParam.
    if (!wnd || !IsWindow(wnd)) return 0;
    return SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(command, subValue), lp);
}

LRESULT SendSkinCommand(ui::TControl* control, TacSkinCommand command, uint16_t subValue, LPARAM lp) {
    if (!control) return 0;
    if (auto* windowed = dynamic_cast<ui::TWinControl*>(control))
        return windowed->HandleAllocated() ? SendSkinCommand(windowed->WindowHandle(), command, subValue, lp) : 0;
    auto* skinned = dynamic_cast<IacSkinnedControl*>(control);
    return skinned ? skinned->SkinCommand(MakeSkinCommand(command, subValue), lp) : 0;
}

void TsCommonData::ManagerLink::Watch(TsSkinManager* oldManager, TsSkinManager* newManager) {
    if (oldManager) RemoveFreeNotification(oldManager);
    if (newManager) FreeNotification(newManager);
}

void TsCommonData::ManagerLink::Notification(ui::TComponent* component, ui::TOperation operation) {
    // Dropping the pointer makes SkinManager fall back to the default manager.
    if (operation == ui::TOperation::opRemove && component == data_.manager_) data_.manager_ = nullptr;
}

TsCommonData::TsCommonData(ui::TComponent* owner, bool withCache, int controlTypeCode)
    : Control(dynamic_cast<ui::TControl*>(owner)),
      OwnerComponent(owner),
      ControlTypeCode(controlTypeCode),
      link_(std::make_unique<ManagerLink>(*this)) {
    if (withCache) CacheBitmap = std::make_unique<TsDibSection>(0, 0, 24);
}

TsCommonData::~TsCommonData() {
    SectionIndex = BorderMaskIndex = TextureIndex = HotTextureIndex = -1;
    if (GlowSlot >= 0) HideGlow();
    link_->Watch(manager_, nullptr);
    manager_ = nullptr;
    Control = nullptr;
    OwnerComponent = nullptr;
}

TsSkinManager* TsCommonData::SkinManager() const { return manager_ ? manager_ : TsSkinManager::DefaultManager(); }

const TsSkinTables* TsCommonData::Skin() const {
    const TsSkinManager* m = SkinManager();
    return m ? &m->Skin() : nullptr;
}

const TsGeneralData* TsCommonData::Section() const {
    const TsSkinTables* skin = Skin();
    return skin ? skin->Section(SectionIndex) : nullptr;
}

HWND TsCommonData::Window() const {
    auto* windowed = dynamic_cast<ui::TWinControl*>(Control);
    return windowed ? windowed->WindowHandle() : nullptr;
}

bool TsCommonData::IsSkinned(bool requireActive) const {
    const TsSkinManager* m = SkinManager();
    if (!m || m->IsDestroying() || !Section()) return false;
    if (OwnerComponent && OwnerComponent->IsDestroying()) return false;
    return !requireActive || m->Skin().SkinData.Active;
}

void TsCommonData::RefreshIndexes() {
    CacheDirty = true;
    const TsSkinManager* m = SkinManager();
    SectionIndex = m ? m->FindSection(skinSection_) : -1;
    // Flags is cleared whole, including kFlagUpdatingChildren; UpdateOpaqueFlag at the end sets
    // kFlagPlain again where it applies.
    Flags = 0;
    GradientKind = 0;
    const TsGeneralData* s = Section();
    // Without a section BorderMaskIndex keeps its earlier value.
    if (!s) {
        TextureIndex = HotTextureIndex = -1;
        return;
    }
    if (s->ImagePercent > 0) GradientKind |= kGradientTextured;
    if (s->GradientPercent > 0 && !s->GradientArray.empty()) {
        const int mode = s->GradientArray.front().Mode;
        // The first gradient's mode maps 0 to 2, 1 to 1, 2 to 3 and any other to 0, beside the
        // textured bit: mode 0 with an image gives 4 | 2 = 6.
        GradientKind |= mode == 0 ? 2 : mode == 1 ? 1 : mode == 2 ? 3 : 0;
    }
    BorderMaskIndex = s->BorderMaskIndex;
    TextureIndex = m->FindTexture(SectionIndex, skinSection_, "PATTERN");
    HotTextureIndex = m->FindTexture(SectionIndex, skinSection_, "HOTPATTERN");
    UpdateOpaqueFlag(false);
}

void TsCommonData::AssignDefaultSection() {
    // A set name only needs its indexes refreshed; otherwise the type code's default, then the
    // owner's class name, is stored, and an empty result becomes UNKNOWN.
    if (!skinSection_.empty()) return RefreshIndexes();
    std::string name = DefaultSectionFor(ControlTypeCode);
    if (name.empty() && OwnerComponent) name = ClassNameOf(*OwnerComponent);
    SetSkinSection(name);
}

void TsCommonData::Loaded() {
    AssignDefaultSection();
    if (!IsSkinned() || !Control || !Control->Parent() || Control->IsLoading()) return;
    if (auto* windowed = dynamic_cast<ui::TWinControl*>(Control)) {
        ui::TWinControl* form = windowed->Parent();
        while (form && form->Parent()) form = form->Parent();
        if (form && form->HandleAllocated())
            SendSkinCommand(form->WindowHandle(), scmControlCreated, 0, reinterpret_cast<LPARAM>(Control));
    }
    if (IsEditCode(ControlTypeCode) || ControlTypeCode == 97) ApplyEditColours();
}

void TsCommonData::SendOwnRefresh(TsSkinManager* manager) {
    if (!Control || Control->IsLoading() || Control->IsDestroying() || !Control->Parent()) return;
    // A resolved section sends scmRefresh, an unresolved one scmRemoveSkin; controls that are not
    // IacSkinnedControl are handled here and the result dropped.
    const WPARAM wp = MakeSkinCommand(Section() ? scmRefresh : scmRemoveSkin);
    const LPARAM lp = reinterpret_cast<LPARAM>(manager);
    if (auto* skinned = dynamic_cast<IacSkinnedControl*>(Control)) {
        skinned->SkinCommand(wp, lp);
    } else {
        LRESULT ignored = 0;
        HandleSkinCommand(wp, lp, ignored);
    }
}

void TsCommonData::SetSkinSection(const std::string& value) {
    // Names are stored upper-case, so setting panel after PANEL changes nothing and sends no
    // refresh.
    const std::string stored = value.empty() ? "UNKNOWN" : UpperAscii(value);
    if (stored == skinSection_) return;
    skinSection_ = stored;
    const TsSkinManager* m = SkinManager();
    // Indexes are looked up only when the manager has sections; otherwise the section is left
    // unresolved.
    if (m && !m->Skin().Sections.empty()) RefreshIndexes();
    else SectionIndex = -1;
    SendOwnRefresh(SkinManager());
}

void TsCommonData::SetSkinManager(TsSkinManager* value) {
    // The default manager is stored as null, so both mean the same and switching between them
    // sends no refresh.
    if (value == TsSkinManager::DefaultManager()) value = nullptr;
    if (value == manager_) return;
    link_->Watch(manager_, value);
    manager_ = value;
    // While loading only the link changes; Loaded resolves the indexes afterwards through
    // AssignDefaultSection.
    if (Control && Control->IsLoading()) return;
    const TsSkinManager* m = SkinManager();
    if (m && !m->Skin().Sections.empty()) RefreshIndexes();
    else SectionIndex = -1;
    SendOwnRefresh(SkinManager());
}

void TsCommonData::SetCustomColor(bool value) {
    if (value == customColor_) return;
    customColor_ = value;
    if (IsSkinned() && IsEditCode(ControlTypeCode)) ApplyEditColours();
    RequestRepaint();
}

void TsCommonData::SetCustomFont(bool value) {
    if (value == customFont_) return;
    customFont_ = value;
    if (IsSkinned() && IsEditCode(ControlTypeCode)) ApplyEditColours();
    RequestRepaint();
}

void TsCommonData::ApplyEditColours() {
    const TsGeneralData* s = Section();
    if (!Control || !s) return;
    if (!customColor_) Control->SetColor(s->Color);
    if (!customFont_) Control->Font().SetColor(s->FontColor[0]);
}

bool TsCommonData::IsReadyToPaint() const {
    if (!Control || Control->IsDestroying() || Control->IsLoading() || !Control->Parent()) return false;
    auto* windowed = dynamic_cast<ui::TWinControl*>(Control);
    return !windowed || windowed->HandleAllocated();
}

void TsCommonData::RequestRepaint() {
    // While destroying or loading nothing happens, not even marking the cache dirty; Invalidate
    // waits until the control can paint.
    if (Control && (Control->IsDestroying() || Control->IsLoading())) return;
    CacheDirty = true;
    if (IsReadyToPaint()) Control->Invalidate();
}

void TsCommonData::PrepareCache() {
    if (!Control) return;
    const int w = Control->Width(), h = Control->Height();
    // An existing cache of the right size is kept when valid or of zero area; a negative size is
    // clamped to 0 for the new bitmap.
    if (CacheBitmap && CacheBitmap->Pixels().Width() == w && CacheBitmap->Pixels().Height() == h &&
        (CacheBitmap->Valid() || w <= 0 || h <= 0))
        return;
    CacheBitmap = std::make_unique<TsDibSection>(std::max(0, w), std::max(0, h), 24);
}

void TsCommonData::EmptyCache() {
    // Only an existing cache is emptied; a control created without one stays without.
    if (CacheBitmap) CacheBitmap = std::make_unique<TsDibSection>(0, 0, 24);
}

bool TsCommonData::IsHot() const {
    if (!Control || !Control->Enabled() || Control->IsDestroying()) return false;
    if (HasFocus) return true;
    const HWND wnd = Window();
    if (wnd && GetFocus() == wnd) return true;
    // Hover makes a control hot only outside the container group; focus always does.
    return MouseOver && !InContainerGroup(ControlTypeCode);
}

bool TsCommonData::IsUpdating() const {
    if (!SkinManager()) return false;
    const bool special = TsPaintingSwitches::SkinChangeAnimating || TsPaintingSwitches::PaintingFrozen ||
                         !(Flags & kFlagPlain) || IsHot();
    // Outside animation, frozen painting, hot state and non-plain backgrounds only
    // PaintingSuspended counts; otherwise a control without a parent counts as updating and one
    // with a parent follows the parent's scmIsDirty.
    if (!special) return PaintingSuspended;
    if (PaintingSuspended) return true;
    if (!Control || Control->IsDestroying()) return false;
    if (!Control->Parent()) return true;
    return SendSkinCommand(Control->Parent(), scmIsDirty) != 0;
}

bool TsCommonData::HasComplexBackground() {
    if (TsPaintingSwitches::PaintingFrozen) {
        // Frozen painting always counts as complex and makes sure a cache exists to paint into.
        if (!CacheBitmap) CacheBitmap = std::make_unique<TsDibSection>(0, 0, 24);
        return true;
    }
    const TsGeneralData* s = Section();
    if (!s) return false;
    const TsSkinTables& skin = *Skin();
    if (skin.Mask(s->BorderMaskIndex)) {
        const int m = s->BorderMaskIndex;
        // Border margins over 30 on either axis are complex: 16 + 16 = 32 is, 15 + 15 is not.
        if (skin.MarginLeft(m) + skin.MarginRight(m) > 30 || skin.MarginTop(m) + skin.MarginBottom(m) > 30) return true;
    }
    if (s->Transparency >= 100) {
        if (!Control || !Control->Parent()) return true;
        // Fully transparent is complex unless the parent reports kFlagPlain.
        return !(SendSkinCommand(Control->Parent(), scmOpaqueFlags, 0, 0) & kFlagPlain);
    }
    if (s->Transparency > 0) return true;
    return s->ImagePercent > 0 || s->GradientPercent > 0;
}

void TsCommonData::UpdateOpaqueFlag(bool recursive) {
    Flags &= uint16_t(~kFlagPlain);
    // Containers only: their children ask them for a flat background.
    if (Control && InContainerGroup(ControlTypeCode) && !HasComplexBackground()) Flags |= kFlagPlain;
    if (!recursive) return;
    if (auto* windowed = dynamic_cast<ui::TWinControl*>(Control))
        for (ui::TControl* child : windowed->Controls()) SendSkinCommand(child, scmOpaqueFlags, 0, 1);
}

bool TsCommonData::NeedsParentBG() const {
    if (ForceParentBG || !IsSkinned() || !Control) return true;
    if (!Control->Visible()) return true;
    const TsGeneralData* s = Section();
    if (!s) return false;
    // Disabled or transparent controls need the parent's background when the parent reports a
    // texture, or when it has no handle to ask.
    if (!Control->Enabled() || s->Transparency > 0) {
        ui::TWinControl* parent = Control->Parent();
        if (parent && parent->HandleAllocated()) return SendSkinCommand(parent, scmIsTextured) != 0;
        return true;
    }
    return false;
}

void TsCommonData::BeginChildUpdate() {
    PaintingSuspended = true;
    Flags |= kFlagUpdatingChildren;
    SendSkinCommand(Control, scmBeginChildUpdate);
}

void TsCommonData::EndChildUpdate(bool repaint) {
    PaintingSuspended = false;
    Flags &= uint16_t(~kFlagUpdatingChildren);
    SendSkinCommand(Control, scmEndChildUpdate);
    if (repaint) RequestRepaint();
}

void TsCommonData::HideGlow() {
    if (GlowSlot >= 0 && TsCommonHooks::HideGlow) TsCommonHooks::HideGlow(GlowSlot);
    GlowSlot = -1;
}

}  // namespace zz::skin
