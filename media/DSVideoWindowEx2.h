#pragma once
// The control in which video plays: it puts the classic video renderer into
// its linked graph and makes the renderer's window a child of its own parent,
// placed exactly over the control. After a file is rendered it tries to route
// the video through the overlay mixer (colour key, colour controls); where
// there is none, the renderer's own rectangles letter-box, crop or stretch
// the picture. It also offers a digital zoom and hides the mouse cursor after
// a time without movement.
#include "media/DirectShowApi.h"

#include <functional>
#include <memory>

#include "media/PictureFit.h"
#include "media/ColorControl.h"
#include "media/GraphLinks.h"
#include "media/OverlayCallback.h"
#include "ui/Control.h"
#include "platform/ComPtr.h"

namespace media {

class TFilterGraph;
class TConnectionLog;

enum class TRatioModes { rmStretched = 0, rmLetterBox = 1, rmCrop = 2 };

using TOverlayVisibleEvent = std::function<void(ui::TComponent* Sender, bool Visible)>;
using TCursorVisibleEvent = std::function<void(ui::TComponent* Sender, bool Visible)>;

class TDSVideoWindowEx2 : public ui::TWinControl, public IFilterProvider, public IGraphObserver {
public:
    explicit TDSVideoWindowEx2(ui::TComponent* owner);
    ~TDSVideoWindowEx2() override;

    TFilterGraph* FilterGraph() const { return filterGraph_; }
    void SetFilterGraph(TFilterGraph* graph);
    TRatioModes AspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(TRatioModes mode);
    int DigitalZoom() const { return digitalZoom_; }
    // 0..99 percent cut away from the source; other values raise.
    void SetDigitalZoom(int value);
    int AutoHideCursor = 0;          // milliseconds without mouse activity; 0 = never
    bool FullScreenTopMost = false;  // kept for the layout only
    bool NoScreenSaver = false;
    COLORREF ColorKey() const { return colorKey_; }
    bool OverlayActive() const { return overlayActive_; }
    bool HasOverlayMixer() const { return static_cast<bool>(overlayMixer_); }
    TColorControl* ColorControl() const { return colorControl_.get(); }
    const TDSVideoWindowEx2Caps& Caps() const { return *caps_; }
    // Client coordinates of the picture on the plain renderer path, and of
    // the colour-key area on the overlay path.
    RECT PictureRect() const { return pictureRect_; }
    RECT OverlayRect() const { return overlayRect_; }

    ui::TNotifyEvent OnColorKeyChanged;
    TOverlayVisibleEvent OnOverlayVisible;
    ui::TNotifyEvent OnPaint;
    TCursorVisibleEvent OnCursorShowHide;

    // The renderer's interfaces while it exists.
    HRESULT QueryInterface(REFIID iid, void** object);

    platform::ComPtr<IBaseFilter> ProvidedFilter() override { return rendererFilter_; }
    std::wstring ProviderName() override { return Name(); }
    void FilterStage(TFilterStage stage, int param) override;
    void ObserveGraphEvent(long event, LONG_PTR param1, LONG_PTR param2) override;
    void ObserveControl(TGraphControl code, int param) override;

    void PaintBackground();
    void Invalidate() override;

    // Puts the overlay mixer between the video decoder and the renderer;
    // every change is undone when a step fails, which it does where the
    // platform has no overlay mixer.
    HRESULT InsertOverlayMixer();
    // Places the renderer's window behind the control and reads the key.
    void RefreshColorKey();
    // The area that receives the colour key.
    HRESULT ComputeOverlayRect();
    // The application's idle handler: hides the cursor once AutoHideCursor
    // milliseconds passed without mouse activity.
    void IdleHandler(bool& done);

protected:
    void Loaded() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void PaintWindow(HDC dc) override;
    void BoundsChanged() override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseMove(ui::TShiftState shift, int x, int y) override;

private:
    struct TRoutingFilters;
    void FindRoutingFilters(IFilterGraph* graph, TRoutingFilters& found);
    bool MixerWiredToRenderer() const;
    HRESULT RerouteFromRenderer(TConnectionLog& log, IPin* rendererInput);
    HRESULT RerouteFromMixingRenderer(TConnectionLog& log, TRoutingFilters& found);
    platform::ComPtr<IPin> ReplaceLine21Decoder(TConnectionLog& log, IPin* decoderOutput, TRoutingFilters& found);
    HRESULT StartExclusiveMode();
    void UndoInsertion(TConnectionLog& log, const TRoutingFilters& found);
    void DropOverlayCallback();
    void OverlayColorKeyArrived(COLORREF key);
    void OverlaySizeChanged();
    HWND FindRendererWindow() const;
    void FitPlainPicture();
    void ClipRendererWindow();
    void TryOverlay();
    void AttachVideoWindow();
    bool RendererConnected() const;
    void PlaceVideoWindow();
    void StopAndDisconnect(IBaseFilter* filter);
    void FillBackground(HDC dc, const RECT& client);
    bool CursorHidden();
    void ShowCursorAgain();

    TFilterGraph* filterGraph_ = nullptr;
    TRatioModes aspectRatio_ = TRatioModes::rmLetterBox;
    int digitalZoom_ = 0;
    COLORREF colorKey_ = 0x100010;
    platform::ComPtr<IBaseFilter> rendererFilter_;
    platform::ComPtr<IVideoWindow> videoWindow_;
    platform::ComPtr<IBaseFilter> graphRenderer_;  // the renderer found when the mixer was inserted
    platform::ComPtr<IBaseFilter> overlayMixer_;
    platform::ComPtr<IDDrawExclModeVideo> exclusiveMode_;
    // Handed to the mixer, which keeps it alive; detached before the mixer is
    // told to forget it, in case the mixer calls once more.
    platform::ComPtr<TOverlayCallback> overlayCallback_;
    RECT overlayRect_{0, 0, 0, 0};
    RECT pictureRect_{0, 0, 0, 0};
    HWND rendererWindow_ = nullptr;
    std::unique_ptr<TColorControl> colorControl_;
    std::unique_ptr<TDSVideoWindowEx2Caps> caps_;
    bool overlayTried_ = false;
    bool overlayActive_ = false;
    bool overlayVisible_ = false;
    LONG savedStyle_ = 0;
    LONG savedExStyle_ = 0;
    POINT lastMousePos_{0, 0};
    DWORD lastMouseTick_ = 0;
    HCURSOR savedCursor_ = nullptr;
    bool rendererCursorHidden_ = false;
    int idleHandlerId_ = 0;
};

}  // namespace media
