/*
 * Tests the playback controls of the graph component. It covers how an inactive graph answers, how
 * volume and balance are clamped and what reaches the audio renderer, mode changes that rebuild
 * the graph, and failure to create the graph manager. It also covers registration in the running
 * object table for GraphEdit, the log file setting, and readable errors for damaged files. Small
 * helpers read the renderer's volume and balance through IBasicAudio and search the running object
 * table for a name. The damaged files are rendered in a child run with a time limit and retries.
 */
#include <thread>

#include "IsolatedRun.h"
#include "MediaFixture.h"
#include "Recorders.h"
#include "media/DSUtil.h"
#include "platform/Text.h"

using namespace media;

namespace {

using GraphPlayback = MediaFixture;

// Returns 1 when there is no IBasicAudio or the read fails; no expected value in these tests is 1,
// so such a failure shows up as a mismatch.
long RendererVolume(TFilterGraph& graph) {
    long v = 1;
    auto audio = graph.Query<IBasicAudio>(IID_IBasicAudio);
    return audio && SUCCEEDED(audio->get_Volume(&v)) ? v : 1;
}

long RendererBalance(TFilterGraph& graph) {
    long v = 1;
    auto audio = graph.Query<IBasicAudio>(IID_IBasicAudio);
    return audio && SUCCEEDED(audio->get_Balance(&v)) ? v : 1;
}

// Walks every moniker in the running object table and matches the given name as a substring of
// each display name. A failure to reach the table reads as not registered.
bool RotHolds(const std::wstring& name) {
    platform::ComPtr<IRunningObjectTable> rot;
    platform::ComPtr<IEnumMoniker> monikers;
    if (FAILED(GetRunningObjectTable(0, rot.put())) || FAILED(rot->EnumRunning(monikers.put()))) return false;
    platform::ComPtr<IBindCtx> ctx;
    CreateBindCtx(0, ctx.put());
    platform::ComPtr<IMoniker> moniker;
    while (monikers->Next(1, moniker.put(), nullptr) == S_OK) {
        LPOLESTR text = nullptr;
        if (SUCCEEDED(moniker->GetDisplayName(ctx.get(), nullptr, &text)) && text) {
            const bool match = std::wstring(text).find(name) != std::wstring::npos;
            // The display name is freed before the early return, so a match does not leak it.
            CoTaskMemFree(text);
            if (match) return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(GraphPlayback, InactiveGraphAnswersQuietly) {
    Log log;
    TFilterGraph graph(nullptr);
    RecordingObserver observer(log);
    graph.AttachObserver(&observer);
    // While inactive, RenderFile answers S_FALSE, the transport calls return false, no interface
    // can be queried, and observers are told nothing.
    EXPECT_EQ(graph.RenderFile(Wav()), S_FALSE);
    EXPECT_FALSE(graph.Play());
    EXPECT_FALSE(graph.Pause());
    EXPECT_FALSE(graph.Stop());
    EXPECT_FALSE(graph.Query<IMediaSeeking>(IID_IMediaSeeking));
    EXPECT_TRUE(log.empty());
    graph.DetachObserver(&observer);
}

TEST_F(GraphPlayback, VolumeAndBalanceAreClampedAndStored) {
    TFilterGraph graph(nullptr);
    // Volume is held in 0..10000 and balance in -10000..10000, and both are stored even without an
    // active graph.
    graph.SetVolume(20000);
    EXPECT_EQ(graph.Volume(), 10000);
    graph.SetVolume(-5);
    EXPECT_EQ(graph.Volume(), 0);
    graph.SetBalance(-20000);
    EXPECT_EQ(graph.Balance(), -10000);
}

TEST_F(GraphPlayback, AudioRendererReceivesTheMappedValues) {
    TFilterGraph graph(nullptr);
    graph.SetVolume(1000);  // before any file: applied to the next one
    graph.SetBalance(1);
    graph.SetActive(true);
    ASSERT_EQ(graph.RenderFile(Wav()), S_OK);
    // Values set while inactive are applied when the file is rendered: volume 1000 reaches the
    // renderer as -2499, and balance 1 as -753.
    EXPECT_EQ(RendererVolume(graph), -2499);
    EXPECT_EQ(RendererBalance(graph), -753);

    const struct {
        int volume, balance;
        long expectedVolume, expectedBalance;
    } linear[] = {
        {10000, 10000, 0, -10000},
        {5000, -5000, -752, 9248},
        {9000, -10000, -114, 10000},
        {0, 0, -10000, 0},
    };
    // Each pair is set on the rendered graph and read back from the renderer at once. In this
    // table, full volume gives 0, zero volume gives -10000, and the balance comes out with the
    // opposite sign to the one set.
    for (const auto& c : linear) {
        graph.SetVolume(c.volume);
        graph.SetBalance(c.balance);
        EXPECT_EQ(RendererVolume(graph), c.expectedVolume) << c.volume;
        EXPECT_EQ(RendererBalance(graph), c.expectedBalance) << c.balance;
    }
    graph.SetVolume(1000);
    graph.SetBalance(10000);
    graph.SetLinearVolume(false);  // re-sends both in the other mapping
    // In the other mapping, volume 1000 gives -9000 and balance 10000 goes through unchanged.
    EXPECT_EQ(RendererVolume(graph), -9000);
    EXPECT_EQ(RendererBalance(graph), 10000);
}

TEST_F(GraphPlayback, ModeChangeRebuildsAndEveryModeActivates) {
    Log log;
    TFilterGraph graph(nullptr);
    RecordingObserver observer(log);
    graph.AttachObserver(&observer);
    graph.SetActive(true);
    // Setting the mode already in use sends nothing, while a new mode deactivates and then
    // reactivates the graph.
    graph.SetMode(TGraphMode::gmNormal);
    EXPECT_EQ(log, Log{"observer gcActive 1"});
    graph.SetMode(TGraphMode::gmCapture);
    EXPECT_EQ(log, (Log{"observer gcActive 1", "observer gcActive 0", "observer gcActive 1"}));
    EXPECT_TRUE(graph.Active());
    // In capture mode, the component answers both for the capture graph builder and for the graph
    // manager behind it.
    EXPECT_TRUE(graph.Query<ICaptureGraphBuilder2>(IID_ICaptureGraphBuilder2));
    EXPECT_TRUE(graph.Query<IMediaControl>(IID_IMediaControl)) << "the graph behind the builder";
    // Building a DVD graph throws here, yet the mode is still stored and the component is left
    // inactive.
    try {
        graph.SetMode(TGraphMode::gmDVD);
        ADD_FAILURE() << "DVD graph built";
    } catch (const EDirectShowException& e) {
        RecordProperty("dvd_refused", platform::WideToAnsi(e.Message()));
    }
    EXPECT_EQ(graph.Mode(), TGraphMode::gmDVD);
    EXPECT_FALSE(graph.Active());
    graph.DetachObserver(&observer);
}

TEST_F(GraphPlayback, GraphManagerRefusedLeavesTheComponentInactive) {
    TFilterGraph graph(nullptr);
    HRESULT code = S_OK;
    bool activeAfter = true;
    // A thread without COM cannot create the graph manager.
    std::thread worker([&] {
        try {
            graph.SetActive(true);
        } catch (const EDirectShowException& e) {
            code = e.ResultCode();
        }
        activeAfter = graph.Active();
    });
    worker.join();
    EXPECT_EQ(code, CO_E_NOTINITIALIZED);
    EXPECT_FALSE(activeAfter);
    EXPECT_FALSE(graph.Query<IMediaControl>(IID_IMediaControl));
    // Back on the test thread, which has COM, activation succeeds, so the failed attempt left
    // nothing behind that blocks it.
    graph.SetActive(true);
    EXPECT_TRUE(graph.Active());
}

TEST_F(GraphPlayback, GraphEditRegistersOnlyWhileActive) {
    TFilterGraph graph(nullptr);
    graph.SetGraphEdit(true);
    graph.SetActive(true);
    auto manager = graph.Query<IGraphBuilder>(IID_IGraphBuilder);
    const std::wstring name = RotItemName(manager.get(), GetCurrentProcessId());
    // The manager reference is dropped before the checks, so the test holds none of its own while
    // the entry comes and goes.
    manager = nullptr;
    EXPECT_TRUE(RotHolds(name));
    // While the graph is active, toggling GraphEdit adds and removes the table entry at once, and
    // deactivating removes it too.
    graph.SetGraphEdit(false);
    EXPECT_FALSE(RotHolds(name));
    graph.SetGraphEdit(true);
    EXPECT_TRUE(RotHolds(name));
    graph.SetActive(false);
    EXPECT_FALSE(RotHolds(name));
}

TEST_F(GraphPlayback, LogFileIsCreatedAndABadNameIsNotKept) {
    TFilterGraph graph(nullptr);
    const std::wstring log = dir_.Path() + L"\\graph.log";
    graph.SetLogFile(log);
    graph.SetActive(true);
    EXPECT_NE(GetFileAttributesW(log.c_str()), INVALID_FILE_ATTRIBUTES);
    // A path in a folder that does not exist is refused and the previous name is kept; an empty
    // name is accepted, and rendering still works.
    graph.SetLogFile(dir_.Path() + L"\\missing\\graph.log");
    EXPECT_EQ(graph.LogFile(), log);
    graph.SetLogFile(L"");
    EXPECT_EQ(graph.LogFile(), L"");
    EXPECT_EQ(graph.RenderFile(Wav()), S_OK);
}

// Wine's stream parser now and then never reports a damaged stream: it waits
// in its connect step for ever. The damaged files are rendered in a child run
// that gets a time limit and is tried again when it hangs; a child that ends
// reports its own result.
TEST_F(GraphPlayback, BadFilesRaiseReadableErrors) {
    // Runs the disabled test below in a child run with a 30000 ms limit and up to 3 attempts; it
    // fails here only if every attempt hung or the child reported a failure.
    const IsolatedRun run = RunIsolated(L"GraphPlayback.DISABLED_BadFilesInAChildRun", 30000, 3);
    ASSERT_TRUE(run.finished) << "hung in all " << run.attempts << " attempts";
    EXPECT_EQ(run.exitCode, 0u) << "the child run failed (its output is above)";
}

// The DISABLED_ prefix keeps gtest from running this test directly, so it runs only when the child
// run names it.
TEST_F(GraphPlayback, DISABLED_BadFilesInAChildRun) {
    const std::string avi = testmedia::AviBytes({});
    std::string noise(5000, '\0');
    // The bytes follow a fixed pattern taken from each byte's position, so every run writes the
    // same noise file.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919 + 13);
    // Three kinds of failure: a path that does not exist, a file of noise, and a valid AVI cut
    // down to its first 100 bytes.
    const std::wstring files[] = {
        dir_.Path() + L"\\missing.avi",
        WriteFile(L"noise.avi", noise),
        WriteFile(L"truncated.avi", avi.substr(0, 100)),
    };
    Log log;
    RecordingProvider renderer(log, L"VideoWin");
    for (const std::wstring& file : files) {
        TFilterGraph graph(nullptr);
        graph.AttachProvider(&renderer);
        graph.SetActive(true);
        try {
            graph.RenderFile(file);
            ADD_FAILURE() << "rendered " << platform::WideToAnsi(file);
        } catch (const EDirectShowException& e) {
            const std::wstring& message = e.Message();
            // The message must end with " ($<hex code>)." after some text, must not use the
            // "Error: 0x" form, and its hex must be the exception's own result code.
            const size_t code = message.rfind(L" ($");
            ASSERT_NE(code, std::wstring::npos);
            EXPECT_GT(code, 0u) << "a text before the code";
            EXPECT_EQ(message.find(L"Error: 0x"), std::wstring::npos) << platform::WideToAnsi(message);
            EXPECT_EQ(message.substr(code), platform::FormatW(L" ($%lX).", static_cast<unsigned long>(e.ResultCode())));
        }
        // A failed render must still leave the graph active, so that it can be deactivated and
        // reused for the next file.
        EXPECT_TRUE(graph.Active()) << "the graph stays usable";
        graph.SetActive(false);
        graph.DetachProvider(&renderer);
    }
}
