/*
 * Keeps one painted copy of the dialog's client background, made on demand from "DIALOG" and
 * remade when the client size changes or after Invalidate. It serves that copy three ways: whole
 * for erasing the dialog, as a pattern brush for colour requests, and as bitmaps cut out under a
 * window. The subclass procedure drops the copy on skin commands and on resizing. While the
 * section exists it answers erase, print and colour messages itself.
 */
#include "skin/forms/acDialogBackground.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/pixels/sBlend.h"

namespace zz::skin {
namespace {

constexpr char kSection[] = "DIALOG";
constexpr char kTextSection[] = "CHECKBOX";

TsSectionRef SectionRef(const TsSkinManager& manager, const char* name) {
    TsSectionRef ref;
    ref.Skin = &manager.Skin();
    ref.SectionName = name;
    ref.SectionIndex = manager.FindSection(name);
    return ref;
}

bool IsEditControl(HWND window) {
    // Longer class names are cut to 15 characters and so never equal "edit"; the comparison
    // ignores case.
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return _wcsicmp(name, L"edit") == 0;
}

}  // namespace

POINT OriginIn(HWND dialog, HWND window) {
    POINT origin{0, 0};
    // For a child whose client area starts 20 right and 30 down inside the dialog's, the result is
    // {20,30}.
    MapWindowPoints(window, dialog, &origin, 1);
    return origin;
}

SIZE ClientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

TacDialogBackground::TacDialogBackground(HWND dialog, TsSkinManager& manager) : dialog_(dialog), manager_(manager) {
    subclass_.Attach(dialog_, [this](UINT msg, WPARAM wp, LPARAM lp) { return Handle(msg, wp, lp); });
}

TacDialogBackground::~TacDialogBackground() {
    subclass_.Detach();
    if (IsWindowVisible(dialog_)) InvalidateRect(dialog_, nullptr, TRUE);
}

bool TacDialogBackground::Skinned() const {
    return manager_.Active() && manager_.Skin().SkinData.Active && manager_.FindSection(kSection) >= 0;
}

void TacDialogBackground::Invalidate() {
    client_.reset();
    brush_.reset();
}

const TsDibSection* TacDialogBackground::Client() {
    const SIZE size = ClientSize(dialog_);
    // An empty client area, as when minimized, gives no bitmap; callers keep the flat colour or
    // the system's default.
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    const TsBitmap* current = client_ ? &client_->Pixels() : nullptr;
    if (current && current->Width() == size.cx && current->Height() == size.cy) return client_.get();
    // Also drops the brush made from the old bitmap.
    Invalidate();
    auto painted = std::make_unique<TsDibSection>(size.cx, size.cy, 24);
    if (!painted->Valid()) return nullptr;
    TsBitmap& bmp = painted->Pixels();
    PaintSectionBackground(SectionRef(manager_, kSection), TsParentCacheInfo::Flat(clKeyColor), bmp, {0, 0},
                           bmp.Bounds(), 0);
    client_ = std::move(painted);
    return client_.get();
}

TsBitmap TacDialogBackground::Under(HWND window) { return UnderRect(OriginIn(dialog_, window), ClientSize(window)); }

TsBitmap TacDialogBackground::UnderWindow(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    // The two screen corners become dialog client coordinates; the frame can give a negative
    // origin.
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
    return UnderRect({r.left, r.top}, {r.right - r.left, r.bottom - r.top});
}

TsBitmap TacDialogBackground::UnderRect(POINT origin, SIZE size) {
    // Negative sizes become an empty bitmap, which is returned holding only the section colour.
    TsBitmap under = NewBitmap24(std::max<LONG>(size.cx, 0), std::max<LONG>(size.cy, 0));
    const TsGeneralData* section = manager_.Skin().Section(manager_.FindSection(kSection));
    if (section) FillRectColor(under, under.Bounds(), ResolvedColor(TColor(section->Color)));
    const TsDibSection* client = Client();
    if (!client || under.Empty()) return under;
    TsBackdrop backdrop;
    backdrop.Bitmap = &client->Pixels();
    backdrop.Dx = origin.x, backdrop.Dy = origin.y;
    // The client area moved into the bitmap's coordinates. With origin (280,190), a 300x200 client
    // and a 50x30 window, this gives {0,0,20,10}; the rest keeps the colour.
    const TsRect inside = client->Pixels().Bounds().Offset(-origin.x, -origin.y).Intersect(under.Bounds());
    if (!inside.IsEmpty()) CopyBackdrop(under, inside, backdrop);
    return under;
}

HBRUSH TacDialogBackground::Brush() {
    if (brush_) return brush_.get();
    const TsDibSection* client = Client();
    if (!client) return nullptr;
    brush_.reset(CreatePatternBrush(client->Handle()));
    return brush_.get();
}

// Statics and buttons the system draws itself write transparently over
// the brush.
HBRUSH TacDialogBackground::ControlColor(UINT msg, HWND control, HDC dc) {
    // Read-only and disabled edits ask with WM_CTLCOLORSTATIC too; a null answer leaves them to
    // the system.
    if (msg == WM_CTLCOLORSTATIC && IsEditControl(control)) return nullptr;
    HBRUSH brush = Brush();
    if (!brush) return nullptr;
    const POINT origin = OriginIn(dialog_, control);
    // Shifting the origin back by the control's position lines the pattern up with the dialog's
    // background behind it.
    SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    SetBkMode(dc, TRANSPARENT);
    const TsGeneralData* text = manager_.Skin().Section(manager_.FindSection(kTextSection));
    // Only the low 24 bits of the resolved colour are passed to SetTextColor.
    if (text) SetTextColor(dc, COLORREF(ResolvedColor(text->FontColor[0]) & 0xFFFFFF));
    return brush;
}

void TacDialogBackground::EraseUnder(HWND window, HDC dc) {
    if (window == dialog_) {
        if (const TsDibSection* client = Client()) client->CopyTo(dc, 0, 0);
        return;
    }
    const TsBitmap under = Under(window);
    TsDibSection shown(under.Width(), under.Height(), 24);
    if (!shown.Valid()) return;
    // Each row is copied into a DIB so the bitmap can be blitted onto the DC.
    for (int y = 0; y < under.Height(); ++y)
        std::copy_n(under.Row(y), size_t(under.Width()) * 3, shown.Pixels().Row(y));
    shown.CopyTo(dc, 0, 0);
}

LRESULT TacDialogBackground::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    // Skin commands are handled even while unskinned, so removing or changing the skin drops the
    // old copy.
    if (msg == SM_ALPHACMD) {
        const TacSkinCommand command = SkinCommandOf(wp);
        if (command == scmNewSkin || command == scmRefresh || command == scmRemoveSkin) {
            Invalidate();
            InvalidateRect(dialog_, nullptr, TRUE);
        }
        return subclass_.CallNext(msg, wp, lp);
    }
    if (!Skinned()) return subclass_.CallNext(msg, wp, lp);
    switch (msg) {
    case WM_ERASEBKGND: EraseUnder(dialog_, reinterpret_cast<HDC>(wp)); return 1;
    case WM_PRINTCLIENT:
        // Erases only when asked; the break then lets the system print the rest.
        if (lp & PRF_ERASEBKGND) EraseUnder(dialog_, reinterpret_cast<HDC>(wp));
        break;
    case WM_CTLCOLORDLG:
        if (HBRUSH brush = Brush()) return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (HBRUSH brush = ControlColor(msg, reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp)))
            return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_SIZE: {
        // The gradient spans the client height: every child's share moves.
        Invalidate();
        const LRESULT result = subclass_.CallNext(msg, wp, lp);
        // Every child redraws its new part of the background once the system has laid out the new
        // size.
        RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return result;
    }
    default: break;
    }
    return subclass_.CallNext(msg, wp, lp);
}

}  // namespace zz::skin
