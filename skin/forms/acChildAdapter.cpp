/*
 * Ties an adapter to one child window: the constructor subclasses it and routes every message
 * through Dispatch. Dispatch deals with creation, destruction and skin commands before handing the
 * rest to the virtual Handle. Handle paints through the derived Paint while the skin has the
 * section, and otherwise passes messages to the next window procedure. Release detaches and calls
 * Released, which may delete the adapter, so alive_, copied by DefaultThenRepaint, stops a repaint
 * after that.
 */
#include "skin/forms/acChildAdapter.h"

#include <commctrl.h>

#include <algorithm>

#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinMessages.h"

namespace zz::skin {
namespace {

// GUI-thread counter; it is created on first use, with no locking.
int& LiveAdapters() {
    static int count = 0;
    return count;
}

}  // namespace

TacChildAdapter::TacChildAdapter(HWND child, TacDialogBackground& background, std::string section)
    : window_(child), background_(background), section_(std::move(section)) {
    // The callback captures this, so the destructor must detach the subclass before the adapter
    // goes.
    subclass_.Attach(window_, [this](UINT msg, WPARAM wp, LPARAM lp) { return Dispatch(msg, wp, lp); });
    ++LiveAdapters();
    // A child already on screen takes the skin look at once.
    if (IsWindowVisible(window_)) InvalidateRect(window_, nullptr, TRUE);
}

TacChildAdapter::~TacChildAdapter() {
    *alive_ = false;
    --LiveAdapters();
    // After Release the subclass is already gone, and so may be the window; nothing is redrawn
    // then.
    if (!subclass_.Attached()) return;
    subclass_.Detach();
    // Back to the system's look; a hidden child shows it when it is shown.
    if (IsWindowVisible(window_)) RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

int TacChildAdapter::LiveCount() { return LiveAdapters(); }

// The section is looked up anew on each call, so a new skin takes effect without attaching again.
bool TacChildAdapter::Skinned() const { return background_.Skinned() && Section().Section(); }

const TsSkinTables& TacChildAdapter::Skin() const { return background_.Manager().Skin(); }

TsSectionRef TacChildAdapter::Section() const {
    TsSectionRef ref;
    ref.Skin = &Skin();
    ref.SectionName = section_;
    ref.SectionIndex = Skin().FindSection(section_);
    return ref;
}

HFONT TacChildAdapter::Font() const {
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0))) return font;
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(background_.Dialog(), WM_GETFONT, 0, 0))) return font;
    // What the system's controls write with when nobody set them a font.
    return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

bool TacChildAdapter::HidesFocus() const {
    return (SendMessageW(window_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
}

bool TacChildAdapter::HidesAccelerators() const {
    return (SendMessageW(window_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0;
}

LRESULT TacChildAdapter::Default(UINT msg, WPARAM wp, LPARAM lp) { return subclass_.CallNext(msg, wp, lp); }

void TacChildAdapter::Repaint() {
    // Paints outside WM_PAINT, straight over what the system has just drawn.
    if (!IsWindowVisible(window_) || !Skinned()) return;
    const platform::WindowDc dc(window_);
    if (dc.get()) Paint(dc.get());
}

LRESULT TacChildAdapter::DefaultThenRepaint(UINT msg, WPARAM wp, LPARAM lp) {
    // The copy keeps the flag alive even if Default leads to the adapter being freed, so *alive
    // then reads false instead of freed memory.
    const auto alive = alive_;
    const LRESULT result = Default(msg, wp, lp);
    if (*alive) Repaint();
    return result;
}

LRESULT TacChildAdapter::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    if (!Skinned()) return Default(msg, wp, lp);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window_, &ps);
        Paint(dc);
        EndPaint(window_, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wp)); return 0;
    // The look covers every pixel: erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    default: return Default(msg, wp, lp);
    }
}

void TacChildAdapter::Release() {
    subclass_.Detach();
    // Called last, because it may free this adapter.
    if (Released) Released(this);
}

LRESULT TacChildAdapter::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: {
        const LRESULT result = Default(msg, wp, lp);
        // Only now can a control of our own say that it skins itself.
        if (SendMessageW(window_, SM_ALPHACMD, MakeSkinCommand(scmIsSkinned), 0) == 1) Release();
        return result;
    }
    case WM_NCDESTROY: {
        // The system finishes the destruction first; after Release only the local result is used.
        const LRESULT result = Default(msg, wp, lp);
        Release();
        return result;
    }
    case SM_ALPHACMD: {
        const TacSkinCommand command = SkinCommandOf(wp);
        // Skin changes redraw the whole child, frame included; the command still goes on.
        if (command == scmNewSkin || command == scmRefresh || command == scmRemoveSkin)
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        return Default(msg, wp, lp);
    }
    default: return Handle(msg, wp, lp);
    }
}

TacChildCanvas::TacChildCanvas(HWND child, TacDialogBackground& background)
    : dib_(ClientSize(child).cx, ClientSize(child).cy, 24), under_(background.Under(child)) {
    if (!dib_.Valid()) return;
    TsBitmap& pixels = dib_.Pixels();
    // Copies 3 bytes per pixel over the smaller of the two sizes in each direction.
    for (int y = 0; y < pixels.Height() && y < under_.Height(); ++y)
        std::copy_n(under_.Row(y), size_t(std::min(pixels.Width(), under_.Width())) * 3, pixels.Row(y));
    dc_.reset(CreateCompatibleDC(nullptr));
    // old_ is put back in the destructor, before the DC is freed.
    if (dc_) old_ = SelectObject(dc_.get(), dib_.Handle());
}

TacChildCanvas::~TacChildCanvas() {
    if (dc_) SelectObject(dc_.get(), old_);
}

void TacChildCanvas::Show(HDC target) const {
    if (!dc_) return;
    // Pending text drawn through the DC must be in the pixels before the block is copied.
    GdiFlush();
    BitBlt(target, 0, 0, dib_.Pixels().Width(), dib_.Pixels().Height(), dc_.get(), 0, 0, SRCCOPY);
}

}  // namespace zz::skin
