#pragma once
// The non-visual component that owns one DirectShow filter graph manager:
// builds and tears it down, renders a file, runs, pauses and stops it, sets
// volume, balance and rate, answers interface queries on the graph's behalf
// and turns the graph's events into component events on the GUI thread.
#include "media/DirectShowApi.h"

#include <memory>
#include <string>
#include <vector>

#include "media/BuiltInSource.h"
#include "media/GraphBuildSite.h"
#include "media/GraphEvents.h"
#include "media/GraphLinks.h"
#include "media/MessageWindow.h"
#include "ui/Component.h"
#include "platform/ComPtr.h"
#include "platform/Handles.h"

namespace media {

enum class TGraphMode { gmNormal = 0, gmCapture = 1, gmDVD = 2 };

// Posted by the graph manager to the notification window when events wait.
constexpr UINT WM_GRAPHNOTIFY = WM_APP + 1;

// The private service by which the component finds itself through a graph.
// {C7CAA944-C191-4AB1-ABA7-D8B40EF4D5B2}
inline constexpr GUID IID_IFilterGraphSelf = {
    0xC7CAA944, 0xC191, 0x4AB1, {0xAB, 0xA7, 0xD8, 0xB4, 0x0E, 0xF4, 0xD5, 0xB2}};

// The component's own COM interfaces are not reference counted: its owner
// governs its lifetime, and the graph (which holds it as its site) dies first.
class TFilterGraph : public ui::TComponent,
                     public TGraphEvents,
                     public IAMGraphBuilderCallback,
                     public IAMFilterGraphCallback,
                     public IServiceProvider {
public:
    explicit TFilterGraph(ui::TComponent* owner);
    ~TFilterGraph() override;

    bool Active() const { return active_; }
    // Switching on raises EDirectShowException when the platform cannot
    // create the graph; the component then stays inactive.
    void SetActive(bool value);
    bool AutoCreate = false;
    TGraphMode Mode() const { return mode_; }
    void SetMode(TGraphMode mode);
    bool GraphEdit() const { return graphEdit_; }
    void SetGraphEdit(bool value);
    const std::wstring& LogFile() const { return logFile_; }
    void SetLogFile(const std::wstring& name);
    bool LinearVolume() const { return linearVolume_; }
    void SetLinearVolume(bool value);
    // How long RenderFile waits for the platform to open a file. Some damaged
    // files make the platform's parser wait for ever; past this limit the
    // component gives up on the file and on its graph.
    DWORD RenderTimeoutMs = 10000;
    // Opens files for the built-in source filter, which RenderFile tries
    // before the platform's parsers; empty leaves every file to the platform.
    TDecoderOpener DecoderOpener = DefaultDecoderOpener();
    TNotifyEvent OnActivate;

    bool Play();
    bool Pause();
    bool Stop();
    // Builds the graph for the file on a thread of its own while this thread
    // serves only the messages other threads send it (the graph-building
    // callbacks among them), so no command starts meanwhile. A file not
    // opened within RenderTimeoutMs is given up: the graph is left to that
    // thread, the component switches off and VFW_E_TIMEOUT is returned, not
    // raised (a failure the platform reports is raised as before). That
    // thread takes no further step once its stuck call returns and releases
    // the graph itself; nobody waits for it, so opening another file or
    // destroying the component meanwhile is safe, and a program that exits
    // first ends the thread with the process. A file the built-in source
    // opens is played through it; any other goes to the platform's
    // RenderFile. The core's opening gets the same limit.
    HRESULT RenderFile(const std::wstring& fileName);
    void SetVolume(int value);
    void SetBalance(int value);
    void SetRate(double value);
    int Volume() const { return volume_; }
    int Balance() const { return balance_; }
    double Rate() const { return rate_; }

    // The component's own interfaces first, then the active graph's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    template <typename T>
    platform::ComPtr<T> Query(REFIID iid) {
        platform::ComPtr<T> out;
        QueryInterface(iid, out.putVoid());
        return out;
    }

    // Used only by linked components.
    void AttachProvider(IFilterProvider* provider);
    void DetachProvider(IFilterProvider* provider);
    void AttachObserver(IGraphObserver* observer);
    void DetachObserver(IGraphObserver* observer);

    HWND NotifyWindow() const { return notifyWindow_.Handle(); }
    // Fetches and dispatches every queued event; handlers may switch the
    // graph off or build a new one meanwhile.
    void DrainGraphEvents();
    virtual void DispatchGraphEvent(long event, LONG_PTR param1, LONG_PTR param2);

    // Graph-building callbacks, called on this component's thread during
    // RenderFile through the site set at activation.
    HRESULT STDMETHODCALLTYPE SelectedFilter(IMoniker* moniker) override;
    HRESULT STDMETHODCALLTYPE CreatedFilter(IBaseFilter* filter) override;
    HRESULT STDMETHODCALLTYPE UnableToRender(IPin* pin) override;
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** object) override;

protected:
    void Loaded() override;

private:
    struct RenderJob;

    void Activate();
    void Deactivate();
    void HaltBeforeRelease();
    void CreateGraphObjects();
    void ConnectEventWindow();
    void SetGraphSite();
    static DWORD WINAPI RenderThread(void* job);
    void AbandonGraph(RenderJob& job);
    void OpenLog();
    void CloseLog();
    void InsertProviderFilters();
    void RemoveProviderFilters();
    void InsertProviderFilter(IFilterProvider* provider);
    void RemoveProviderFilter(IFilterProvider* provider);
    void BroadcastGraphEvent(long event, LONG_PTR param1, LONG_PTR param2);
    void BroadcastControl(TGraphControl code, int param);
    void ReapplyPlaybackSettings();
    HRESULT ForwardQuery(REFIID iid, void** object);
    void RaiseTableEvent(long event, LONG_PTR param1, LONG_PTR param2);
    void RaiseDvdEvent(long event, LONG_PTR param1, LONG_PTR param2);
    void RaiseDvdLanguage(long event, LONG_PTR param1);
    bool HandleNotifyMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    bool HandleBuildCall(UINT msg, LPARAM lp, LRESULT& result);

    bool active_ = false;
    TGraphMode mode_ = TGraphMode::gmNormal;
    bool graphEdit_ = false;
    bool linearVolume_ = true;
    std::wstring logFile_;
    int volume_ = 10000;
    int balance_ = 0;
    double rate_ = 1.0;

    std::unique_ptr<std::vector<IFilterProvider*>> providers_;  // borrowed entries
    std::unique_ptr<std::vector<IGraphObserver*>> observers_;   // borrowed entries
    platform::ComPtr<IGraphBuilder> graphManager_;
    platform::ComPtr<ICaptureGraphBuilder2> captureBuilder_;
    platform::ComPtr<IDvdGraphBuilder> dvdBuilder_;
    platform::ComPtr<IMediaEventEx> mediaEvents_;
    platform::ComPtr<GraphBuildSite> site_;
    DWORD rotCookie_ = 0;
    platform::UniqueKernelHandle logStream_;
    MessageWindow notifyWindow_;
};

}  // namespace media
