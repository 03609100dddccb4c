/*
 * Implements the provider that a form owns. Construction rejects a second provider on the same
 * form, points the common skin data at the FORM section and registers the form. When a skin
 * manager exists, non-client drawing is on and the form already has a window, it also creates the
 * frame adapter and wires the adapter's callbacks back to this object. Skin commands, caption
 * decoration, move snapping and title-button clicks all arrive through those callbacks.
 * Destruction unhooks the provider, drops the frame and then unregisters the form.
 */
#include "skin/forms/sSkinProvider.h"

#include <stdexcept>

#include "skin/anim/sFade.h"
#include "skin/forms/acDials.h"
#include "skin/forms/sScreenSnap.h"
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/manager/sSkinRegistry.h"
#include "ui/AppServices.h"
#include "ui/Form.h"

namespace zz::skin {
namespace {

TsSkinManager* ManagerOf(TsCommonData& data) { return data.SkinManager(); }

}  // namespace

TsSkinProvider::TsSkinProvider(ui::TForm& form)
    : ui::TComponent(&form), form_(form), skinData_(this, false, kProviderControlType) {
    // Any other TsSkinProvider among the form's components makes construction fail, which keeps
    // Of() unambiguous.
    for (ui::TComponent* component : form.Components())
        if (component != this && dynamic_cast<TsSkinProvider*>(component))
            throw std::logic_error("A form has one skin provider at most.");
    SetName(L"sSkinProvider");
    skinData_.SetSkinSection("FORM");
    skinData_.RefreshIndexes();
    TsSkinRegistry::AddForm(&form_);
    TsSkinManager* manager = ManagerOf(skinData_);
    // Without a manager, with non-client drawing off, or before the form has a window, no adapter
    // is made, Frame() stays null and the remaining steps are skipped.
    if (!manager || !DrawNonClientArea || !form_.HandleAllocated()) return;
    frame_ = std::make_unique<TacFrameAdapter>(form_.WindowHandle(), *manager,
                                               TacFrameSections{skinData_.SkinSection(), TitleSection()});
    frame_->ShowIcon = ShowAppIcon;
    // The toolkit's forms carry no icon: the application's stands for them.
    frame_->FallbackIcon =
        reinterpret_cast<HICON>(SendMessageW(ui::app_services::TaskbarWindow(), WM_GETICON, ICON_BIG, 0));
    // These lambdas capture `this`; the destructor resets frame_, which ends the adapter holding
    // them.
    frame_->OnSkinCommand = [this](WPARAM command, LPARAM argument, LRESULT& answer) {
        return SkinCommand(command, argument, answer);
    };
    frame_->OnCaptionText = [this](TacCaptionText& text) { DecorateCaption(text); };
    frame_->OnQueryEndSession = [] { EndFadesForEndSession(); };
    frame_->OnPositionChanging = [this](WINDOWPOS& position) { SnapToWorkArea(position); };
    frame_->WantsGrip = [this] { return GripMode != TacGripMode::gmNone; };
    frame_->UserButtonCount = [this] { return int(TitleButtons.size()); };
    frame_->OnUserButtonClick = [this](int index) { TitleButtonClicked(index); };
    // The first paint comes only after every callback is set, so it already sees the caption
    // decoration and the user-button count.
    frame_->RepaintFrame();
}

// With no added title, the font and colour are left as the frame supplied them.
void TsSkinProvider::DecorateCaption(TacCaptionText& text) const {
    text.Alignment = CaptionAlignment;
    text.Added = AddedTitle.Text;
    if (text.Added.empty()) return;
    text.AddedFont = AddedTitle.Font.Handle();
    text.AddedColor = AddedTitle.Font.Color();
}

TsSkinProvider::~TsSkinProvider() {
    // The hook forgets this provider before anything is torn down, and the frame adapter goes
    // before the form leaves the registry.
    TacWindowHook::Instance().Forget(this);
    frame_.reset();
    TsSkinRegistry::RemoveForm(&form_);
}

// Returns the first provider among the form's components, or null when there is none.
TsSkinProvider* TsSkinProvider::Of(const ui::TForm& form) {
    for (ui::TComponent* component : form.Components())
        if (auto* provider = dynamic_cast<TsSkinProvider*>(component)) return provider;
    return nullptr;
}

void TsSkinProvider::SetTitleSkin(const std::string& value) {
    // An unchanged value does nothing; otherwise the frame, if present, switches to
    // TitleSection(), which maps an empty name to FORMTITLE.
    if (value == titleSkin_) return;
    titleSkin_ = value;
    if (frame_) frame_->SetTitleSection(TitleSection());
}

// Only moves snap: a window being sized, maximised or minimised goes where
// the platform puts it.
void TsSkinProvider::SnapToWorkArea(WINDOWPOS& position) const {
    if (!ScreenSnap || (position.flags & SWP_NOMOVE)) return;
    const HWND wnd = form_.WindowHandle();
    if (IsZoomed(wnd) || IsIconic(wnd)) return;
    RECT current;
    GetWindowRect(wnd, &current);
    const int width = current.right - current.left, height = current.bottom - current.top;
    // A position that also changes the size is a resize rather than a move, and is left alone.
    if (!(position.flags & SWP_NOSIZE) && (position.cx != width || position.cy != height)) return;
    // The target keeps the current size at the new place; the monitor nearest to it supplies the
    // work area to snap to.
    const RECT target{position.x, position.y, position.x + width, position.y + height};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // If the monitor information cannot be read, the move goes ahead as requested.
    if (!GetMonitorInfoW(MonitorFromRect(&target, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& work = monitor.rcWork;
    // Example: with SnapBuffer 10 on a work area 0..1920 wide, a 400-wide window moved to x 1515
    // ends at 1915, which is within 10 of 1920, so it moves to 1520; a window moved to x 7 snaps
    // to 0 instead.
    const TsPoint snapped =
        SnappedPosition(RectOfSize(position.x, position.y, width, height),
                        {int(work.left), int(work.top), int(work.right), int(work.bottom)}, SnapBuffer);
    position.x = snapped.X;
    position.y = snapped.Y;
}

void TsSkinProvider::TitleButtonClicked(int index) {
    // An index outside TitleButtons is ignored.
    if (index < 0 || size_t(index) >= TitleButtons.size()) return;
    // A copy: the handler may change the buttons or free the form.
    const auto handler = TitleButtons[size_t(index)].OnMouseUp;
    if (handler) handler(*this, index);
}

bool TsSkinProvider::SkinCommand(WPARAM command, LPARAM argument, LRESULT& answer) {
    // Only scmGetProvider reports the command handled, answering with this provider's address;
    // every other command returns false.
    switch (SkinCommandOf(command)) {
    case scmGetProvider: answer = reinterpret_cast<LRESULT>(this); return true;
    case scmNewSkin:
        // A new skin changes the section indexes, so they are refreshed before the repaint reads
        // them.
        skinData_.RefreshIndexes();
        if (frame_) frame_->RepaintFrame();
        return false;
    case scmRemoveSkin:
        if (frame_) frame_->RepaintFrame();
        return false;
    case scmRefresh:
    case scmRepaintFrame:
        if (frame_) frame_->RepaintFrame();
        return false;
    default: return false;
    }
}

}  // namespace zz::skin
