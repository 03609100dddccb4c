#include "media/DSVideoWindowEx2.h"

#include "media/DSUtil.h"
#include "media/FilterGraph.h"
#include "ui/AppServices.h"
#include "platform/Exceptions.h"
#include "platform/Text.h"

namespace media {

TDSVideoWindowEx2::TDSVideoWindowEx2(ui::TComponent* owner) : ui::TWinControl(owner) {
    TabStop = true;
    bounds_ = RECT{0, 0, 320, 240};
    color_ = ui::clBlack;
    SetAspectRatio(TRatioModes::rmLetterBox);
    SetDigitalZoom(0);
    idleHandlerId_ = ui::app_services::AddIdleHandler([this](bool& done) { IdleHandler(done); });
}

TDSVideoWindowEx2::~TDSVideoWindowEx2() {
    MarkDestroying();
    ui::app_services::RemoveIdleHandler(idleHandlerId_);
    // Leaving an active graph stops and disconnects the mixer and the
    // renderer, which needs the interfaces still held.
    SetFilterGraph(nullptr);
    overlayMixer_ = nullptr;
    videoWindow_ = nullptr;
    graphRenderer_ = nullptr;
}

void TDSVideoWindowEx2::Loaded() {
    ui::TWinControl::Loaded();
    if (!HandleAllocated()) return;
    savedStyle_ = GetWindowLongW(WindowHandle(), GWL_STYLE);
    savedExStyle_ = GetWindowLongW(WindowHandle(), GWL_EXSTYLE);
}

void TDSVideoWindowEx2::SetFilterGraph(TFilterGraph* graph) {
    if (graph == filterGraph_) return;
    if (filterGraph_) {
        filterGraph_->DetachProvider(this);
        filterGraph_->DetachObserver(this);
        RemoveFreeNotification(filterGraph_);
    }
    if (graph) {
        FreeNotification(graph);
        graph->AttachProvider(this);
        graph->AttachObserver(this);
    }
    filterGraph_ = graph;
}

void TDSVideoWindowEx2::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TWinControl::Notification(component, operation);
    if (operation == ui::TOperation::opRemove && component == filterGraph_) filterGraph_ = nullptr;
}

HRESULT TDSVideoWindowEx2::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    return rendererFilter_ ? rendererFilter_->QueryInterface(iid, object) : E_NOINTERFACE;
}

// ------------------------------------------------------------ link stages

void TDSVideoWindowEx2::StopAndDisconnect(IBaseFilter* filter) {
    filter->Stop();
    TPinList pins(filter);
    for (int i = 0; i < pins.Count(); ++i) {
        platform::ComPtr<IPin> peer;
        if (SUCCEEDED(pins.Items(i)->ConnectedTo(peer.put())) && peer) peer->Disconnect();
        pins.Items(i)->Disconnect();
    }
}

void TDSVideoWindowEx2::FilterStage(TFilterStage stage, int) {
    switch (stage) {
    case TFilterStage::fsBeforeAdd:
        overlayTried_ = false;
        CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                         rendererFilter_.putVoid());
        break;
    case TFilterStage::fsAfterAdd: videoWindow_ = rendererFilter_.as<IVideoWindow>(IID_IVideoWindow); break;
    case TFilterStage::fsBeforeRemove:
        if (overlayMixer_) {
            if (rendererFilter_) rendererFilter_->Stop();
            StopAndDisconnect(overlayMixer_.get());
        }
        if (rendererFilter_) StopAndDisconnect(rendererFilter_.get());
        break;
    case TFilterStage::fsAfterRemove:
        overlayTried_ = false;
        overlayMixer_ = nullptr;
        graphRenderer_ = nullptr;
        videoWindow_ = nullptr;
        rendererFilter_ = nullptr;
        break;
    }
}

void TDSVideoWindowEx2::ObserveControl(TGraphControl code, int) {
    switch (code) {
    case TGraphControl::gcRendered: TryOverlay(); break;
    case TGraphControl::gcRun:
    case TGraphControl::gcPause:
        if (!overlayTried_) TryOverlay();
        if (overlayActive_ && !overlayVisible_) {
            overlayVisible_ = true;
            if (OnOverlayVisible) OnOverlayVisible(this, true);
            PaintBackground();
        }
        break;
    case TGraphControl::gcStop:
        if (!overlayTried_) TryOverlay();
        if (overlayActive_ && overlayVisible_) {
            overlayVisible_ = false;
            PaintBackground();
            if (OnOverlayVisible) OnOverlayVisible(this, false);
        }
        break;
    default: break;
    }
}

void TDSVideoWindowEx2::ObserveGraphEvent(long event, LONG_PTR, LONG_PTR) {
    if (event == EC_PALETTE_CHANGED) {
        AttachVideoWindow();
    } else if (event == EC_CLOCK_CHANGED) {
        // Setters ignore unchanged values, so the stored ones are re-sent
        // through a reset.
        const int zoom = digitalZoom_;
        const TRatioModes ratio = aspectRatio_;
        digitalZoom_ = -1;
        SetDigitalZoom(zoom);
        SetAspectRatio(ratio);
        if (overlayActive_) PaintBackground();
    }
}

void TDSVideoWindowEx2::TryOverlay() {
    overlayTried_ = true;
    overlayActive_ = InsertOverlayMixer();
    AttachVideoWindow();
}

// ------------------------------------------------------- renderer window

void TDSVideoWindowEx2::AttachVideoWindow() {
    if (!videoWindow_) return;
    HWND owner = Parent() ? Parent()->Handle() : nullptr;
    videoWindow_->put_Owner(reinterpret_cast<OAHWND>(owner));
    videoWindow_->put_WindowStyle(savedStyle_ | WS_CHILD | WS_CLIPSIBLINGS);
    videoWindow_->put_WindowStyleEx(savedExStyle_);
    PlaceVideoWindow();
    if (!Name().empty()) {
        BSTR caption = SysAllocString(Name().c_str());
        videoWindow_->put_Caption(caption);
        SysFreeString(caption);
    }
    videoWindow_->put_MessageDrain(reinterpret_cast<OAHWND>(Handle()));
    ui::app_services::ProcessMessages();
    if (!videoWindow_) return;
    // A file without video leaves the renderer unconnected; the platform
    // would still show its empty window over the control, hiding the
    // background and whatever is drawn on it.
    const bool connected = RendererConnected();
    videoWindow_->put_AutoShow(connected ? OATRUE : OAFALSE);
    if (!connected) videoWindow_->put_Visible(OAFALSE);
}

bool TDSVideoWindowEx2::RendererConnected() const {
    if (!rendererFilter_) return false;
    TPinList pins(rendererFilter_.get());
    for (int i = 0; i < pins.Count(); ++i) {
        platform::ComPtr<IPin> peer;
        if (SUCCEEDED(pins.Items(i)->ConnectedTo(peer.put())) && peer) return true;
    }
    return false;
}

void TDSVideoWindowEx2::PlaceVideoWindow() {
    if (videoWindow_) videoWindow_->SetWindowPosition(Left(), Top(), Width(), Height());
}

void TDSVideoWindowEx2::BoundsChanged() {
    ui::TWinControl::BoundsChanged();
    PlaceVideoWindow();
}

// ------------------------------------------------------------ properties

void TDSVideoWindowEx2::SetAspectRatio(TRatioModes mode) {
    if (!graphRenderer_ || !overlayMixer_) {
        aspectRatio_ = mode;
        return;
    }
    // The mixer's aspect mode lives on its first pin; only the overlay path
    // letter-boxes, the plain renderer always stretches.
    TPinList pins(overlayMixer_.get());
    if (pins.Count() == 0) return;
    aspectRatio_ = mode;
    if (overlayActive_) PaintBackground();
}

void TDSVideoWindowEx2::SetDigitalZoom(int value) {
    if (value < 0 || value > 99)
        throw platform::Exception(platform::FormatW(L"Value %d out of range. Value must bee between 0 -> 99", value));
    if (!graphRenderer_) {
        digitalZoom_ = value;
        return;
    }
    if (auto video = graphRenderer_.as<IBasicVideo2>(IID_IBasicVideo2)) {
        video->SetDefaultSourcePosition();
        long w = 0, h = 0;
        video->get_SourceWidth(&w);
        video->get_SourceHeight(&h);
        if (w > 0) {
            const double W = w - static_cast<double>(value * w) / 100;
            const double H = W * (static_cast<double>(h) / w);
            video->put_SourceWidth(static_cast<long>(W));
            video->put_SourceHeight(static_cast<long>(H));
            video->put_SourceLeft(static_cast<long>((w - W) / 2));
            video->put_SourceTop(static_cast<long>((h - H) / 2));
        }
    }
    digitalZoom_ = value;
}

// -------------------------------------------------------------- painting

void TDSVideoWindowEx2::FillBackground(HDC dc, const RECT& client) {
    platform::UniqueBrush brush(CreateSolidBrush(ui::ColorToRGB(Color())));
    FillRect(dc, &client, brush.get());
}

void TDSVideoWindowEx2::PaintWindow(HDC dc) {
    RECT client;
    GetClientRect(WindowHandle(), &client);
    FillBackground(dc, client);
    PaintGraphicChildren(dc);
    if (OnPaint) OnPaint(this);
}

void TDSVideoWindowEx2::PaintBackground() {
    if (IsDestroying() || !HandleAllocated()) return;
    RECT client;
    GetClientRect(WindowHandle(), &client);
    platform::WindowDc windowDc(WindowHandle());
    platform::UniqueMemoryDc mem(CreateCompatibleDC(windowDc.get()));
    platform::UniqueBitmap bitmap(
        CreateCompatibleBitmap(windowDc.get(), std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)));
    {
        platform::ScopedSelect select(mem.get(), bitmap.get());
        FillBackground(mem.get(), client);
        BitBlt(windowDc.get(), 0, 0, client.right, client.bottom, mem.get(), 0, 0, SRCCOPY);
    }
    if (OnPaint) OnPaint(this);
}

LRESULT TDSVideoWindowEx2::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND && overlayActive_) return 1;
    if (msg == WM_SYSCOMMAND && NoScreenSaver) {
        const WPARAM command = wp & 0xFFF0;
        if (command == SC_SCREENSAVE || command == SC_MONITORPOWER) return 0;
    }
    const LRESULT result = ui::TWinControl::WndProc(msg, wp, lp);
    // The renderer's window follows every move and size of the control.
    if (msg == WM_SIZE || msg == WM_MOVE) PlaceVideoWindow();
    return result;
}

// ----------------------------------------------------- cursor auto-hide

bool TDSVideoWindowEx2::CursorHidden() {
    if (overlayActive_) return savedCursor_ != nullptr;
    return rendererCursorHidden_;
}

void TDSVideoWindowEx2::ShowCursorAgain() {
    if (overlayActive_) {
        SetCursor(savedCursor_);
        savedCursor_ = nullptr;
    } else if (videoWindow_) {
        videoWindow_->HideCursor(OAFALSE);
        rendererCursorHidden_ = false;
    } else {
        rendererCursorHidden_ = false;
    }
    if (OnCursorShowHide) OnCursorShowHide(this, true);
}

void TDSVideoWindowEx2::IdleHandler(bool& done) {
    done = true;
    if (AutoHideCursor == 0 || !videoWindow_) return;
    if (GetTickCount() - lastMouseTick_ < static_cast<DWORD>(AutoHideCursor)) return;
    if (CursorHidden()) return;
    if (overlayActive_) {
        savedCursor_ = Cursor() ? Cursor() : LoadCursorW(nullptr, IDC_ARROW);
        SetCursor(nullptr);
    } else {
        long hidden = OAFALSE;
        videoWindow_->IsCursorHidden(&hidden);
        if (hidden == OAFALSE) videoWindow_->HideCursor(OATRUE);
        rendererCursorHidden_ = true;
    }
    POINT p;
    GetCursorPos(&p);
    SetCursorPos(p.x, p.y);
    if (OnCursorShowHide) OnCursorShowHide(this, false);
}

void TDSVideoWindowEx2::MouseMove(ui::TShiftState shift, int x, int y) {
    if (x != lastMousePos_.x || y != lastMousePos_.y) {
        lastMousePos_ = POINT{x, y};
        lastMouseTick_ = GetTickCount();
        if (CursorHidden()) ShowCursorAgain();
    }
    ui::TWinControl::MouseMove(shift, x, y);
}

void TDSVideoWindowEx2::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    if (CursorHidden()) ShowCursorAgain();
    lastMousePos_ = POINT{x, y};
    lastMouseTick_ = GetTickCount();
    ui::TWinControl::MouseDown(button, shift, x, y);
}

void TDSVideoWindowEx2::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    if (CursorHidden()) ShowCursorAgain();
    lastMousePos_ = POINT{x, y};
    lastMouseTick_ = GetTickCount();
    ui::TWinControl::MouseUp(button, shift, x, y);
}

}  // namespace media
