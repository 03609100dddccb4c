/*
 * Runs the video control around a linked filter graph. As a filter provider it creates the classic
 * renderer before the graph adds it and stops, disconnects and drops it when the graph removes it;
 * as an observer it tries the overlay route after rendering and shows or hides the colour key on
 * run, pause and stop. AttachVideoWindow hands the renderer's window to the control's parent, and
 * PlaceVideoWindow, FitPlainPicture and ClipRendererWindow keep it over the control on every size
 * change. Aspect mode and zoom are stored while no renderer exists and applied once one does.
 * Mouse handlers stamp the time of activity that the idle handler compares with AutoHideCursor.
 */
#include "media/DSVideoWindowEx2.h"

#include "media/DSUtil.h"
#include "media/FilterGraph.h"
#include "ui/AppServices.h"
#include "platform/Exceptions.h"
#include "platform/Text.h"

namespace media {

TDSVideoWindowEx2::TDSVideoWindowEx2(ui::TComponent* owner)
    : ui::TWinControl(owner),
      colorControl_(std::make_unique<TColorControl>(this)),
      caps_(std::make_unique<TDSVideoWindowEx2Caps>(this)) {
    TabStop = true;
    bounds_ = RECT{0, 0, 320, 240};
    color_ = ui::clBlack;
    // No graph is linked yet, so this only stores letter-box (FitPlainPicture returns at once
    // without a renderer).
    SetAspectRatio(TRatioModes::rmLetterBox);
    // Without a renderer this only stores 0.
    SetDigitalZoom(0);
    // The lambda captures this, so the destructor must remove the handler before the object goes
    // away.
    idleHandlerId_ = ui::app_services::AddIdleHandler([this](bool& done) { IdleHandler(done); });
}

TDSVideoWindowEx2::~TDSVideoWindowEx2() {
    // Marked first so PaintBackground, which checks IsDestroying, draws nothing while the graph is
    // being left below.
    MarkDestroying();
    ui::app_services::RemoveIdleHandler(idleHandlerId_);
    // The mixer may outlive this control and call once more.
    DropOverlayCallback();
    // Leaving an active graph stops and disconnects the mixer and the
    // renderer, which needs the interfaces still held.
    SetFilterGraph(nullptr);
    exclusiveMode_ = nullptr;
    overlayMixer_ = nullptr;
    videoWindow_ = nullptr;
    graphRenderer_ = nullptr;
}

void TDSVideoWindowEx2::Loaded() {
    ui::TWinControl::Loaded();
    if (!HandleAllocated()) return;
    // Read once after loading; AttachVideoWindow gives the renderer's window these styles plus
    // WS_CHILD and WS_CLIPSIBLINGS. Without a handle both stay 0.
    savedStyle_ = GetWindowLongW(WindowHandle(), GWL_STYLE);
    savedExStyle_ = GetWindowLongW(WindowHandle(), GWL_EXSTYLE);
}

void TDSVideoWindowEx2::SetFilterGraph(TFilterGraph* graph) {
    // Linking the same graph again must not attach this control a second time.
    if (graph == filterGraph_) return;
    if (filterGraph_) {
        filterGraph_->DetachProvider(this);
        filterGraph_->DetachObserver(this);
        RemoveFreeNotification(filterGraph_);
    }
    if (graph) {
        // FreeNotification makes Notification clear filterGraph_ if the graph is destroyed before
        // this control.
        FreeNotification(graph);
        graph->AttachProvider(this);
        graph->AttachObserver(this);
    }
    filterGraph_ = graph;
}

void TDSVideoWindowEx2::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TWinControl::Notification(component, operation);
    // The graph is already going away, so the pointer is only cleared, not detached.
    if (operation == ui::TOperation::opRemove && component == filterGraph_) filterGraph_ = nullptr;
}

HRESULT TDSVideoWindowEx2::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Failure leaves *object null because it was cleared first; with no renderer every interface
    // is refused.
    return rendererFilter_ ? rendererFilter_->QueryInterface(iid, object) : E_NOINTERFACE;
}

// ------------------------------------------------------------ link stages

void TDSVideoWindowEx2::StopAndDisconnect(IBaseFilter* filter) {
    // Pin disconnection only breaks the end it is called on, so both the peer and the own pin are
    // disconnected.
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
        // A failed creation leaves rendererFilter_ null, and ProvidedFilter then hands the graph
        // nothing. overlayTried_ is reset so the next render tries the overlay route again.
        CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                         rendererFilter_.putVoid());
        break;
    // Null when the renderer was not created or lacks the interface; every window call checks for
    // it.
    case TFilterStage::fsAfterAdd: videoWindow_ = rendererFilter_.as<IVideoWindow>(IID_IVideoWindow); break;
    case TFilterStage::fsBeforeRemove:
        if (overlayMixer_) {
            // The hardware gets its own colours back before the mixer leaves.
            colorControl_->RestoreDefaults();
            // The renderer is stopped before the mixer is cut loose so it is not running against a
            // mixer that is being disconnected.
            if (rendererFilter_) rendererFilter_->Stop();
            StopAndDisconnect(overlayMixer_.get());
        }
        if (rendererFilter_) StopAndDisconnect(rendererFilter_.get());
        DropOverlayCallback();
        break;
    case TFilterStage::fsAfterRemove:
        overlayTried_ = false;
        exclusiveMode_ = nullptr;
        overlayMixer_ = nullptr;
        graphRenderer_ = nullptr;
        videoWindow_ = nullptr;
        rendererFilter_ = nullptr;
        break;
    }
}

void TDSVideoWindowEx2::ObserveControl(TGraphControl code, int) {
    switch (code) {
    // Every new render retries the overlay, since the graph's filters may have changed.
    case TGraphControl::gcRendered: TryOverlay(); break;
    case TGraphControl::gcRun:
    case TGraphControl::gcPause:
        if (!overlayTried_) TryOverlay();
        // overlayVisible_ is set before painting because PaintBackground fills the key area only
        // while it is true.
        if (overlayActive_ && !overlayVisible_) {
            overlayVisible_ = true;
            if (OnOverlayVisible) OnOverlayVisible(this, true);
            PaintBackground();
        }
        break;
    case TGraphControl::gcStop:
        if (!overlayTried_) TryOverlay();
        // Cleared before painting, so the repaint covers the former key area with the plain
        // background.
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
        // Re-applies owner, styles, position and message drain to the renderer's window.
        AttachVideoWindow();
    } else if (event == EC_CLOCK_CHANGED) {
        if (overlayActive_) RefreshColorKey();
        // Setters ignore unchanged values, so the stored ones are re-sent
        // through a reset.
        const int zoom = digitalZoom_;
        const TRatioModes ratio = aspectRatio_;
        digitalZoom_ = -1;
        SetDigitalZoom(zoom);
        SetAspectRatio(ratio);
        // Repaints the key area with the rectangle the re-sent aspect mode gives.
        if (overlayActive_) PaintBackground();
    }
}

void TDSVideoWindowEx2::TryOverlay() {
    // Also set here so a failed attempt is not repeated on every run or pause.
    overlayTried_ = true;
    overlayActive_ = SUCCEEDED(InsertOverlayMixer());
    if (overlayActive_) {
        // The hardware defaults are read before the control's values are applied, so
        // fsBeforeRemove can restore them.
        colorControl_->ReadDefaults();
        colorControl_->ApplyColorControls();
    }
    // Runs on both paths; on the plain path it also fits and clips the picture.
    AttachVideoWindow();
}

// ------------------------------------------------------- renderer window

void TDSVideoWindowEx2::AttachVideoWindow() {
    if (!videoWindow_) return;
    // The owner is the parent's window, not the control's, so the renderer's window is a sibling
    // placed at the control's Left and Top in the parent's coordinates.
    HWND owner = Parent() ? Parent()->Handle() : nullptr;
    videoWindow_->put_Owner(reinterpret_cast<OAHWND>(owner));
    videoWindow_->put_WindowStyle(savedStyle_ | WS_CHILD | WS_CLIPSIBLINGS);
    videoWindow_->put_WindowStyleEx(savedExStyle_);
    PlaceVideoWindow();
    if (!Name().empty()) {
        // The caption is what FindRendererWindow searches for, so the window can only be found
        // when the control has a name.
        BSTR caption = SysAllocString(Name().c_str());
        videoWindow_->put_Caption(caption);
        SysFreeString(caption);
    }
    // Mouse and keyboard messages over the video are forwarded to the control, which feeds the
    // cursor auto-hide handlers.
    videoWindow_->put_MessageDrain(reinterpret_cast<OAHWND>(Handle()));
    // Pending messages may run handlers that unlink the graph and clear videoWindow_, hence the
    // second check.
    ui::app_services::ProcessMessages();
    if (!videoWindow_) return;
    // A file without video leaves the renderer unconnected; the platform
    // would still show its empty window over the control, hiding the
    // background and whatever is drawn on it.
    const bool connected = RendererConnected();
    videoWindow_->put_AutoShow(connected ? OATRUE : OAFALSE);
    if (!connected) videoWindow_->put_Visible(OAFALSE);
    rendererWindow_ = FindRendererWindow();
    FitPlainPicture();
}

bool TDSVideoWindowEx2::RendererConnected() const {
    if (!rendererFilter_) return false;
    TPinList pins(rendererFilter_.get());
    for (int i = 0; i < pins.Count(); ++i) {
        platform::ComPtr<IPin> peer;
        // One connected pin is enough to count the renderer as showing video.
        if (SUCCEEDED(pins.Items(i)->ConnectedTo(peer.put())) && peer) return true;
    }
    return false;
}

void TDSVideoWindowEx2::PlaceVideoWindow() {
    if (!videoWindow_) return;
    videoWindow_->SetWindowPosition(Left(), Top(), Width(), Height());
    FitPlainPicture();
}

// The renderer's window carries the control's name as its title.
HWND TDSVideoWindowEx2::FindRendererWindow() const {
    if (Name().empty()) return nullptr;
    HWND parent = Parent() ? Parent()->WindowHandle() : nullptr;
    // The second pass with a null class name matches a window of any class carrying the title;
    // each pass looks among the parent's children first and then among top-level windows.
    for (const wchar_t* className : {L"VideoRenderer", static_cast<const wchar_t*>(nullptr)}) {
        if (HWND found = FindWindowExW(parent, nullptr, className, Name().c_str())) return found;
        if (HWND found = FindWindowExW(nullptr, nullptr, className, Name().c_str())) return found;
    }
    return nullptr;
}

// Without the overlay mixer the renderer's own source and destination
// rectangles give the aspect mode: letter-box keeps the picture's proportions,
// crop fills the pane with the middle of the picture, stretch fills it all.
void TDSVideoWindowEx2::FitPlainPicture() {
    // The overlay mixer positions the picture itself, and an unconnected renderer has no video
    // size.
    if (overlayActive_ || !rendererFilter_ || !RendererConnected()) return;
    const auto video = rendererFilter_.as<IBasicVideo>(IID_IBasicVideo);
    long width = 0, height = 0;
    if (!video || FAILED(video->GetVideoSize(&width, &height))) return;
    // Negative widths or heights are clamped to 0 so the rectangles never turn inside out.
    const TPictureRect pane{0, 0, std::max(Width(), 0), std::max(Height(), 0)};
    const TPictureRect picture{0, 0, static_cast<int>(width), static_cast<int>(height)};
    // Stretch keeps both: the whole picture drawn over the whole pane.
    TPictureRect source = picture, target = pane;
    if (aspectRatio_ == TRatioModes::rmLetterBox) target = FitRectToAspect(pane, picture);
    if (aspectRatio_ == TRatioModes::rmCrop) source = CropRectToAspect(picture, pane);
    video->SetSourcePosition(source.Left, source.Top, source.Width(), source.Height());
    video->SetDestinationPosition(target.Left, target.Top, target.Width(), target.Height());
    // Kept in client coordinates; ClipRendererWindow shapes the window's region from it.
    pictureRect_ = RECT{target.Left, target.Top, target.Right, target.Bottom};
    ClipRendererWindow();
}

// The renderer's window shows only the picture: the bars beside it are the
// control's own background, and the control's child controls (the player's
// time label) stay visible above the video instead of under the window.
void TDSVideoWindowEx2::ClipRendererWindow() {
    if (!rendererWindow_ || !IsWindow(rendererWindow_) || overlayActive_) return;
    // The window sits exactly over the control at the same size, so the control's client
    // coordinates are also the window's own region coordinates.
    platform::UniqueRegion shown(CreateRectRgnIndirect(&pictureRect_));
    for (ui::TControl* child : Controls()) {
        if (!child->Visible()) continue;
        const RECT bounds = child->BoundsRect();
        platform::UniqueRegion cut(CreateRectRgnIndirect(&bounds));
        CombineRgn(shown.get(), shown.get(), cut.get(), RGN_DIFF);
    }
    platform::UniqueRegion current(CreateRectRgn(0, 0, 0, 0));
    // Setting a region redraws the window, so an equal region is left alone; this runs on every
    // paint and child change. A window with no region yet always gets one.
    const bool hasRegion = GetWindowRgn(rendererWindow_, current.get()) != ERROR;
    if (hasRegion && EqualRgn(current.get(), shown.get())) return;
    // The window owns the region from here on.
    SetWindowRgn(rendererWindow_, shown.release(), TRUE);
}

// Children call this when they move, grow or hide; the renderer's window
// must leave their new place free.
void TDSVideoWindowEx2::Invalidate() {
    ui::TWinControl::Invalidate();
    ClipRendererWindow();
}

void TDSVideoWindowEx2::BoundsChanged() {
    ui::TWinControl::BoundsChanged();
    // The renderer's window follows the control's new bounds and the plain picture is refitted.
    PlaceVideoWindow();
}

// ------------------------------------------------------------ properties

void TDSVideoWindowEx2::SetAspectRatio(TRatioModes mode) {
    // Without the mixer route the mode is stored and applied through the renderer's own
    // rectangles.
    if (!graphRenderer_ || !overlayMixer_) {
        aspectRatio_ = mode;
        FitPlainPicture();
        return;
    }
    // The mixer's aspect mode lives on its first pin.
    const auto config = FirstMixerInputConfig(overlayMixer_.get());
    // TRatioModes values 0, 1 and 2 are passed unchanged as the mixer's mode. If the mixer
    // refuses, aspectRatio_ keeps its old value.
    if (!config || FAILED(config->SetAspectRatioMode(static_cast<AM_ASPECT_RATIO_MODE_>(mode)))) return;
    aspectRatio_ = mode;
    if (overlayActive_) PaintBackground();
}

void TDSVideoWindowEx2::SetDigitalZoom(int value) {
    if (value < 0 || value > 99)
        throw platform::Exception(platform::FormatW(L"Value %d out of range. Value must bee between 0 -> 99", value));
    // Stored only; the clock-change handler re-sends it once a renderer is known.
    if (!graphRenderer_) {
        digitalZoom_ = value;
        return;
    }
    if (auto video = graphRenderer_.as<IBasicVideo2>(IID_IBasicVideo2)) {
        // Resetting to the full source first makes each zoom relative to the whole picture, not to
        // the previous zoom.
        video->SetDefaultSourcePosition();
        long w = 0, h = 0;
        video->get_SourceWidth(&w);
        video->get_SourceHeight(&h);
        if (w > 0) {
            // Example: a 640 x 480 source at value 25 gives W = 640 - 160 = 480 and H = 480 x 0.75
            // = 360, centred at left 80 and top 60.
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
    // Background first, then graphic children, so the children are drawn on top.
    PaintGraphicChildren(dc);
    // A child that moved asked for this paint before its new bounds were
    // stored; they are known now.
    ClipRendererWindow();
    if (OnPaint) OnPaint(this);
}

void TDSVideoWindowEx2::PaintBackground() {
    // A destroyed or handle-less control has nothing to draw into.
    if (IsDestroying() || !HandleAllocated()) return;
    RECT client;
    GetClientRect(WindowHandle(), &client);
    platform::WindowDc windowDc(WindowHandle());
    platform::UniqueMemoryDc mem(CreateCompatibleDC(windowDc.get()));
    // At least one pixel on each side so a control with an empty client area still gets a bitmap.
    platform::UniqueBitmap bitmap(
        CreateCompatibleBitmap(windowDc.get(), std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)));
    {
        platform::ScopedSelect select(mem.get(), bitmap.get());
        FillBackground(mem.get(), client);
        // The key colour is filled only while a valid overlay area exists and the video is shown;
        // the overlay appears where this colour is.
        if (SUCCEEDED(ComputeOverlayRect()) && overlayVisible_) {
            platform::UniqueBrush key(CreateSolidBrush(colorKey_));
            FillRect(mem.get(), &overlayRect_, key.get());
        }
        // Composed off-screen and copied in one step, so the key area and background never show
        // half drawn.
        BitBlt(windowDc.get(), 0, 0, client.right, client.bottom, mem.get(), 0, 0, SRCCOPY);
    }
    if (OnPaint) OnPaint(this);
}

LRESULT TDSVideoWindowEx2::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    // Claiming the background as erased stops the default erase from painting over the colour key.
    if (msg == WM_ERASEBKGND && overlayActive_) return 1;
    if (msg == kOverlayColorKeyMessage) {
        OverlayColorKeyArrived(static_cast<COLORREF>(wp));
        return 0;
    }
    if (msg == kOverlaySizeMessage) {
        OverlaySizeChanged();
        return 0;
    }
    if (msg == WM_SYSCOMMAND && NoScreenSaver) {
        // The low four bits of a system command are used by the system, so they are masked before
        // comparing. Returning 0 swallows the command, so neither screen saver nor monitor
        // power-off starts.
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
    // On the overlay path the control hides the cursor itself and remembers the old one; on the
    // plain path the renderer's window hides it and only a flag records that.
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
        // With no renderer window there is nothing to show again; only the flag is reset.
        rendererCursorHidden_ = false;
    }
    if (OnCursorShowHide) OnCursorShowHide(this, true);
}

void TDSVideoWindowEx2::IdleHandler(bool& done) {
    // Every return below reports the idle work as done.
    done = true;
    if (AutoHideCursor == 0 || !videoWindow_) return;
    // Unsigned subtraction stays correct across the tick counter's wrap. Example: AutoHideCursor
    // 3000, last activity at tick 10000, now 12000 gives 2000, still too soon.
    if (GetTickCount() - lastMouseTick_ < static_cast<DWORD>(AutoHideCursor)) return;
    if (CursorHidden()) return;
    if (overlayActive_) {
        // Without a cursor of its own the control restores the standard arrow later.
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
    // Moving the cursor to where it already is produces a move at the same point; MouseMove
    // ignores moves that keep lastMousePos_, so this does not bring the cursor back.
    SetCursorPos(p.x, p.y);
    if (OnCursorShowHide) OnCursorShowHide(this, false);
}

void TDSVideoWindowEx2::MouseMove(ui::TShiftState shift, int x, int y) {
    // Only a real change of position counts as activity.
    if (x != lastMousePos_.x || y != lastMousePos_.y) {
        lastMousePos_ = POINT{x, y};
        lastMouseTick_ = GetTickCount();
        if (CursorHidden()) ShowCursorAgain();
    }
    ui::TWinControl::MouseMove(shift, x, y);
}

void TDSVideoWindowEx2::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    // Any click counts as activity even without movement; the same holds for MouseUp.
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
