// The player's windows, made as the player makes them, playing the first
// entry of the Config.ini beside this exe to its end under the player's own
// message loop; what the playback cost is written to the file named by the
// first argument. A second argument "system" leaves the file to the
// platform's parsers and decoders instead of the built-in source.
//
// Run by bench_playback, which gives each path a copy of this exe under a
// name of its own (so that Wine's per-program settings can switch its
// GStreamer off) in a folder of its own.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "app/About.h"
#include "app/PlayerCommands.h"
#include "app/RudedadMain.h"
#include "app/Snapshot.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"
#include "platform/ComPtr.h"
#include "skin/forms/acDials.h"
#include "skin/gdi/sGdiPaint.h"
#include "ui/Application.h"

using namespace bench;

namespace {

double Ms(const FILETIME& t) {
    return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
}

double ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return Ms(kernel) + Ms(user);
}

double ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return Ms(kernel) + Ms(user);
}

double Megabytes(SIZE_T bytes) { return bytes / (1024.0 * 1024.0); }

PROCESS_MEMORY_COUNTERS_EX MemoryNow() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    K32GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof(counters));
    return counters;
}

// Where Linux shows this process's memory. Wine opens files in its server
// process, so /proc/self would be the server's: the process is found by its
// command line, which holds the result file's unique path.
std::wstring StatusFileOfThisProcess(const std::wstring& marker) {
    const std::string wanted(marker.begin(), marker.end());
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(L"Z:\\proc\\*", &entry);
    if (find == INVALID_HANDLE_VALUE) return {};
    std::wstring found;
    do {
        const std::wstring pid = entry.cFileName;
        if (pid.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
        FILE* file = _wfopen((L"Z:\\proc\\" + pid + L"\\cmdline").c_str(), L"rb");
        if (!file) continue;
        std::string line(4096, '\0');
        line.resize(std::fread(line.data(), 1, line.size(), file));
        std::fclose(file);
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(wanted) != std::string::npos) found = L"Z:\\proc\\" + pid + L"\\status";
    } while (found.empty() && FindNextFileW(find, &entry));
    FindClose(find);
    return found;
}

// The process's private memory in use, in bytes: its resident anonymous
// memory, which counts the platform's Unix-side libraries too (Wine leaves
// the counters' private usage at zero).
SIZE_T PrivateBytes(const std::wstring& statusFile) {
    FILE* status = statusFile.empty() ? nullptr : _wfopen(statusFile.c_str(), L"r");
    if (!status) return 0;
    char line[256];
    unsigned long kilobytes = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "RssAnon: %lu", &kilobytes) == 1) break;
    std::fclose(status);
    return static_cast<SIZE_T>(kilobytes) * 1024;
}

// Whether the pane shows a picture: the clip's test pattern is bright nearly
// everywhere, the pane before it is black with a small time label.
class PaneOnScreen {
public:
    explicit PaneOnScreen(HWND pane) : pane_(pane) {}

    bool ShowsPicture() {
        RECT client;
        GetClientRect(pane_, &client);
        POINT origin{0, 0};
        ClientToScreen(pane_, &origin);
        const int w = client.right, h = client.bottom;
        if (w <= 0 || h <= 0) return false;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
        void* bits = nullptr;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, dib);
        BitBlt(memory, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint8_t*>(bits);
        long bright = 0;
        const long count = static_cast<long>(w) * h;
        for (long i = 0; i < count; ++i) {
            const std::uint8_t* p = pixels + 4 * i;
            if (std::max({p[0], p[1], p[2]}) > 48) ++bright;
        }
        SelectObject(memory, old);
        DeleteObject(dib);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return bright * 5 > count;
    }

private:
    HWND pane_;
};

struct Figures {
    std::string path = "none";
    double cpuMs = -1;
    double watcherCpuMs = -1;
    double wallMs = -1;
    double firstFrameMs = -1;
    double idleWorkingSetMb = -1;
    double idlePrivateMb = -1;
    double peakWorkingSetMb = -1;
    double peakPrivateMb = -1;
    SIZE pane{0, 0};
};

// Which way the file went into the graph.
void ReadGraph(media::TFilterGraph& graph, Figures& figures) {
    auto filters = graph.Query<IFilterGraph>(IID_IFilterGraph);
    if (!filters) return;
    platform::ComPtr<IBaseFilter> source;
    figures.path = SUCCEEDED(filters->FindFilterByName(L"Ziduzuz Source", source.put())) ? "built-in" : "platform";
}

// Watches the play from a thread of its own: the screen until the first
// picture, then the memory every tenth of a second until told to stop. Its
// own CPU time is the harness's, not the player's.
class Watcher {
public:
    explicit Watcher(std::wstring statusFile) : statusFile_(std::move(statusFile)) {}
    void Start(HWND pane, double startedMs) {
        thread_ = std::thread([this, pane, startedMs] {
            const double cpuStart = ThreadCpuMs();
            PaneOnScreen screen(pane);
            while (!stop_ && NowMs() - startedMs < 30000) {
                Sample();
                if (screen.ShowsPicture()) {
                    firstFrameMs_ = NowMs() - startedMs;
                    break;
                }
                Sleep(4);
            }
            while (!stop_) {
                Sample();
                Sleep(100);
            }
            ownCpuMs_ = ThreadCpuMs() - cpuStart;
        });
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        Sample();
    }
    double FirstFrameMs() const { return firstFrameMs_; }
    double PeakPrivateMb() const { return Megabytes(peakPrivate_); }
    double OwnCpuMs() const { return ownCpuMs_; }

private:
    void Sample() { peakPrivate_ = std::max(peakPrivate_.load(), PrivateBytes(statusFile_)); }

    const std::wstring statusFile_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<double> firstFrameMs_{-1};
    std::atomic<SIZE_T> peakPrivate_{0};
    double ownCpuMs_ = 0;
};

// Plays the first entry once the windows have settled, and ends the loop
// once the player has taken the end of the media.
class Session {
public:
    Session(ui::TApplication& application, app::TRudedadMainForm& form, const std::wstring& statusFile)
        : application_(application), form_(form), statusFile_(statusFile), watcher_(statusFile) {
        auto playersOwn = form_.tvGraph->OnGraphComplete;
        form_.tvGraph->OnGraphComplete = [this, playersOwn](ui::TComponent* sender, HRESULT result,
                                                            IBaseFilter* renderer) {
            Completed();
            if (playersOwn) playersOwn(sender, result, renderer);
        };
    }

    void Begin() {
        current_ = this;
        // Start-up's own work (the stored playlist, the first activation)
        // is done and painted by then.
        SetTimer(nullptr, 0, 1500, &Session::Tick);
    }

    const Figures& Result() const { return figures_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) { current_->OnTick(id); }
    static void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) { current_->application_.Terminate(); }

    void OnTick(UINT_PTR id) {
        if (!started_) {
            if (form_.Model().Playlist.empty()) return;
            KillTimer(nullptr, id);
            Play();
            return;
        }
        if (form_.Model().State == app::PlayState::Idle) {
            KillTimer(nullptr, id);
            application_.Terminate();
        }
    }

    void Play() {
        started_ = true;
        const PROCESS_MEMORY_COUNTERS_EX idle = MemoryNow();
        figures_.idleWorkingSetMb = Megabytes(idle.WorkingSetSize);
        figures_.idlePrivateMb = Megabytes(PrivateBytes(statusFile_));
        startedMs_ = NowMs();
        startCpuMs_ = ProcessCpuMs();
        watcher_.Start(form_.VideoWin->Handle(), startedMs_);
        form_.RunCommand(app::PlayerCommand::Play);
        // Fails safe: a file that never completes still ends the run.
        SetTimer(nullptr, 0, 60000, &Session::GiveUp);
    }

    void Completed() {
        if (completed_) return;
        completed_ = true;
        const double cpu = ProcessCpuMs() - startCpuMs_;
        figures_.wallMs = NowMs() - startedMs_;
        watcher_.Stop();
        figures_.cpuMs = cpu - watcher_.OwnCpuMs();
        figures_.watcherCpuMs = watcher_.OwnCpuMs();
        figures_.firstFrameMs = watcher_.FirstFrameMs();
        figures_.peakPrivateMb = watcher_.PeakPrivateMb();
        figures_.peakWorkingSetMb = Megabytes(MemoryNow().PeakWorkingSetSize);
        ReadGraph(*form_.tvGraph, figures_);
        RECT pane;
        GetClientRect(form_.VideoWin->Handle(), &pane);
        figures_.pane = {pane.right, pane.bottom};
        // The player takes the end once this delivery has returned; the
        // loop ends after that.
        SetTimer(nullptr, 0, 100, &Session::Tick);
    }

    static inline Session* current_ = nullptr;
    ui::TApplication& application_;
    app::TRudedadMainForm& form_;
    const std::wstring statusFile_;
    Watcher watcher_;
    Figures figures_;
    bool started_ = false;
    bool completed_ = false;
    double startedMs_ = 0;
    double startCpuMs_ = 0;
};

void WriteFigures(const wchar_t* file, const Figures& f) {
    FILE* out = _wfopen(file, L"w");
    if (!out) return;
    std::fprintf(
        out,
        "path %s\ncpu_ms %.1f\nwatcher_cpu_ms %.1f\nwall_ms %.1f\nfirst_frame_ms %.1f\nidle_working_set_mb %.1f\n"
        "idle_private_mb %.1f\npeak_working_set_mb %.1f\npeak_private_mb %.1f\npane %ldx%ld\n",
        f.path.c_str(), f.cpuMs, f.watcherCpuMs, f.wallMs, f.firstFrameMs, f.idleWorkingSetMb, f.idlePrivateMb,
        f.peakWorkingSetMb, f.peakPrivateMb, f.pane.cx, f.pane.cy);
    std::fclose(out);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    Figures figures;
    {
        ui::TApplication application;
        application.Initialize();
        zz::skin::EnableAutomaticSkinning();
        zz::skin::InstallPlatformPainting();
        auto* form = application.CreateForm<app::TRudedadMainForm>();
        application.CreateForm<app::TAboutForm>();
        application.CreateForm<app::TSnapshotForm>();
        application.HintPause = 100;
        if (argc > 2 && std::wcscmp(argv[2], L"system") == 0) form->tvGraph->DecoderOpener = {};
        Session session(application, *form, StatusFileOfThisProcess(argv[1]));
        session.Begin();
        application.Run();
        figures = session.Result();
    }
    WriteFigures(argv[1], figures);
    return figures.cpuMs >= 0 ? 0 : 1;
}
