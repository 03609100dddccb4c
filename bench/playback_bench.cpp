// Playing a full-HD H.264 clip of ten seconds through the player's windows
// (playback_probe): its CPU time against the host's ffmpeg decoding the same
// clip with a thread a core, and the built-in source (Wine's GStreamer
// switched off for that copy) against the platform's path; the time from
// opening the file to its first picture on the screen and the memory while
// playing, both paths. Rounds alternate the three, so a busy moment of the
// machine falls on all of them; medians are reported.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ConfigText.h"
#include "PlayerProcess.h"
#include "TempDir.h"
#include "media/decode/MediaDecoder.h"

using namespace bench;

namespace {

const wchar_t* const kNoGstProbe = L"PlaybackProbeNoGst.exe";
const wchar_t* const kSystemProbe = L"PlaybackProbe.exe";

using Figures = std::map<std::string, std::string>;

Figures ReadFigures(const std::wstring& file) {
    Figures figures;
    std::istringstream lines(ReadAllBytes(file));
    std::string key, value;
    while (lines >> key >> value) figures[key] = value;
    return figures;
}

std::wstring Wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

double Number(const Figures& figures, const std::string& key) {
    const auto it = figures.find(key);
    return it == figures.end() ? -1 : std::atof(it->second.c_str());
}

// A copy of the probe in a folder of its own, whose settings name the clip
// as the one playlist entry, played once.
class ProbeCopy {
public:
    ProbeCopy(const wchar_t* exeName, const wchar_t* mode) : exe_(dir_.Path() + L"\\" + exeName), mode_(mode) {
        CopyFileW(WindowsPath(ZZ_PROBE_EXE).c_str(), exe_.c_str(), FALSE);
    }

    Figures Play() const {
        const std::wstring clip = WindowsPath(ZZ_BENCH_CLIP);
        std::string config = e2e::WithValue(e2e::FirstRunConfig(), "MyrChkBox", "false");
        config = e2e::WithValue(config, "MyColor", "0");
        config = e2e::WithValue(config, "MyFull0", e2e::Narrow(clip));
        config = e2e::WithValue(config, "MyFile0", e2e::Narrow(clip.substr(clip.find_last_of(L'\\') + 1)));
        WriteAllBytes(dir_.Path() + L"\\Config.ini", config);
        const std::wstring result = dir_.Path() + L"\\figures.txt";
        DeleteFileW(result.c_str());
        std::wstring cmd = L"\"" + exe_ + L"\" \"" + result + L"\" " + mode_;
        STARTUPINFOW si{sizeof(si)};
        PROCESS_INFORMATION pi{};
        if (!CreateProcessW(exe_.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir_.Path().c_str(), &si,
                            &pi))
            return {};
        if (WaitForSingleObject(pi.hProcess, 90000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        return ReadFigures(result);
    }

private:
    TempDir dir_;
    std::wstring exe_;
    std::wstring mode_;
};

// The host's ffmpeg run through Wine's start of Unix programs, which gives
// no handle to wait on: the floor script's result file appears when it is
// done. Milliseconds of user and system CPU, -1 when it failed.
double FfmpegCpuMs(int& threads) {
    const std::wstring result = WindowsPath(ZZ_FLOOR_RESULT);
    DeleteFileW(result.c_str());
    const std::wstring cmd = L"/bin/bash " + Wide(ZZ_FLOOR_SCRIPT) + L" " + Wide(ZZ_HOST_FFMPEG) + L" " +
                             Wide(ZZ_BENCH_CLIP) + L" " + Wide(ZZ_FLOOR_RESULT);
    STARTUPINFOW si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    std::wstring line = cmd;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    const double start = NowMs();
    while (GetFileAttributesW(result.c_str()) == INVALID_FILE_ATTRIBUTES && NowMs() - start < 60000) Sleep(20);
    std::istringstream text(ReadAllBytes(result));
    double user = -1, system = -1;
    int status = 1;
    text >> user >> system >> threads >> status;
    if (status != 0 || user < 0) return -1;
    return 1000 * (user + system);
}

double ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// The player's decoding core on its own, in this process: every picture of
// the clip read as the renderer takes it, without a graph or a screen.
double CoreCpuMs() {
    std::string error;
    const double start = ProcessCpuMs();
    auto decoder = zz::decode::TMediaDecoder::Open(e2e::Narrow(WindowsPath(ZZ_BENCH_CLIP)), 10000, error);
    if (!decoder || !decoder->HasVideo()) return -1;
    decoder->SetStreamEnabled(zz::decode::TStream::Audio, false);
    zz::decode::TVideoFrame frame;
    int frames = 0;
    while (decoder->ReadVideo(frame)) ++frames;
    decoder.reset();
    return frames > 0 ? ProcessCpuMs() - start : -1;
}

struct Series {
    std::vector<double> values;
    void Add(double v) {
        if (v >= 0) values.push_back(v);
    }
    double Median() const { return values.empty() ? -1 : bench::Median(values); }
};

struct PathSeries {
    std::string path = "none";
    std::string pane = "?";
    Series cpu, wall, firstFrame, peakWorkingSet, peakPrivate, idleWorkingSet, idlePrivate;
    void Add(const Figures& f) {
        if (f.count("path")) path = f.at("path");
        if (f.count("pane")) pane = f.at("pane");
        cpu.Add(Number(f, "cpu_ms"));
        wall.Add(Number(f, "wall_ms"));
        firstFrame.Add(Number(f, "first_frame_ms"));
        peakWorkingSet.Add(Number(f, "peak_working_set_mb"));
        peakPrivate.Add(Number(f, "peak_private_mb"));
        idleWorkingSet.Add(Number(f, "idle_working_set_mb"));
        idlePrivate.Add(Number(f, "idle_private_mb"));
    }
};

double Ratio(double a, double b) { return a > 0 && b > 0 ? a / b : -1; }

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int rounds = 3;
    const e2e::DllsDisabledFor noGstreamer{kNoGstProbe, {L"winegstreamer"}};
    const ProbeCopy builtIn(kNoGstProbe, L"builtin");
    const ProbeCopy platformPath(kSystemProbe, L"system");
    Series floor, core;
    PathSeries viaBuiltIn, viaPlatform;
    int threads = 0;
    for (int round = 0; round < rounds; ++round) {
        floor.Add(FfmpegCpuMs(threads));
        core.Add(CoreCpuMs());
        viaBuiltIn.Add(builtIn.Play());
        viaPlatform.Add(platformPath.Play());
    }
    const double b = viaBuiltIn.cpu.Median(), p = viaPlatform.cpu.Median(), f = floor.Median();
    std::printf("clip: 1920x1080 H.264 (libx264), 30 fps, 10 s, shown in the player's %s pane; medians of %d rounds\n",
                viaBuiltIn.pane.c_str(), rounds);
    std::printf(
        "playing it, CPU: player on the built-in path (%s) %.0f ms; ffmpeg -threads %d decoding %.0f ms; "
        "ratio %.2f (goal <= 1.30)\n",
        viaBuiltIn.path.c_str(), b, threads, f, Ratio(b, f));
    const double c = core.Median();
    std::printf(
        "  the decoding core alone (demuxing, decoding, conversion to RGB24; no graph, no screen): "
        "%.0f ms; ratio to ffmpeg %.2f\n",
        c, Ratio(c, f));
    std::printf(
        "playing it, CPU: built-in path %.0f ms; Wine's GStreamer path (%s) %.0f ms; ratio %.2f (goal <= 1.00)\n", b,
        viaPlatform.path.c_str(), p, Ratio(b, p));
    std::printf("wall time of the play, 10 s when it keeps up: built-in %.0f ms; GStreamer %.0f ms\n",
                viaBuiltIn.wall.Median(), viaPlatform.wall.Median());
    const double bf = viaBuiltIn.firstFrame.Median(), pf = viaPlatform.firstFrame.Median();
    std::printf("open to first picture on the screen: built-in %.0f ms; GStreamer %.0f ms; ratio %.2f (no goal set)\n",
                bf, pf, Ratio(bf, pf));
    const double bw = viaBuiltIn.peakWorkingSet.Median(), pw = viaPlatform.peakWorkingSet.Median();
    std::printf(
        "peak working set while playing: built-in %.0f MB; GStreamer %.0f MB; ratio %.2f (no goal set); "
        "before playing %.0f MB / %.0f MB\n",
        bw, pw, Ratio(bw, pw), viaBuiltIn.idleWorkingSet.Median(), viaPlatform.idleWorkingSet.Median());
    const double bp = viaBuiltIn.peakPrivate.Median(), pp = viaPlatform.peakPrivate.Median();
    std::printf(
        "peak private bytes while playing: built-in %.0f MB; GStreamer %.0f MB; ratio %.2f (no goal set); "
        "before playing %.0f MB / %.0f MB\n",
        bp, pp, Ratio(bp, pp), viaBuiltIn.idlePrivate.Median(), viaPlatform.idlePrivate.Median());
    return 0;
}
