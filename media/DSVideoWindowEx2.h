#pragma once
// The control in which video plays: it puts the classic video renderer into
// its linked graph and makes the renderer's window a child of its own parent,
// placed exactly over the control. It also offers a digital zoom and hides
// the mouse cursor after a time without movement.
#include "media/DirectShowApi.h"

#include <functional>

#include "media/GraphLinks.h"
#include "ui/Control.h"
#include "platform/ComPtr.h"

namespace media {

class TFilterGraph;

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
    // Routing through the overlay mixer; the plain renderer path is kept
    // when it fails, which it does where the platform has no overlay mixer.
    virtual bool InsertOverlayMixer() { return false; }

private:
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
