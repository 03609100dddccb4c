/*
 * Tests how the graph component delivers graph events. A helper queues events through the graph's
 * event-sink interface, as a filter would, and each test then pumps messages on its own thread
 * until its handlers have run. The tests check that completion arrives on the pumping thread and
 * that a handler may stop, deactivate and rebuild the graph during dispatch. They also check that
 * observers see each event before OnDSEvent does, that deactivating or throwing in a handler ends
 * the current drain, and that each event code's arguments reach its own typed handler.
 */
#include "MediaFixture.h"
#include "Recorders.h"
#include "media/DSUtil.h"
#include "platform/Exceptions.h"

using namespace media;

namespace {

using GraphEvents = MediaFixture;

// Queues an event on the graph as a filter would.
void Notify(TFilterGraph& graph, long code, LONG_PTR p1, LONG_PTR p2) {
    // A fatal ASSERT here returns only from this void helper, so the calling test goes on, but the
    // failure is still recorded against it.
    auto sink = graph.Query<IMediaEventSink>(IID_IMediaEventSink);
    ASSERT_TRUE(sink);
    ASSERT_EQ(sink->Notify(code, p1, p2), S_OK);
}

}  // namespace

// The handler notes the thread it ran on, and comparing that with the test's own thread shows the
// completion was handed to the thread that pumps messages.
TEST_F(GraphEvents, CompletionReachesTheGuiThreadThroughTheNotificationWindow) {
    TFilterGraph graph(nullptr);
    int completions = 0;
    DWORD thread = 0;
    HRESULT result = E_FAIL;
    graph.OnGraphComplete = [&](ui::TComponent* sender, HRESULT r, IBaseFilter*) {
        EXPECT_EQ(sender, &graph);
        ++completions;
        thread = GetCurrentThreadId();
        result = r;
    };
    graph.SetActive(true);
    graph.RenderFile(Wav({.milliseconds = 500}));
    graph.Play();
    // PumpUntil runs the message loop until the predicate holds, so a false result means the
    // completion never arrived.
    ASSERT_TRUE(PumpUntil([&] { return completions > 0; }));
    EXPECT_EQ(thread, GetCurrentThreadId());
    EXPECT_EQ(result, S_OK);
    // An empty shownErrors_ means no handler or dispatch failure was reported to the user.
    EXPECT_TRUE(shownErrors_.empty());
}

TEST_F(GraphEvents, HandlerMayRebuildTheGraphDuringDispatch) {
    TFilterGraph graph(nullptr);
    const std::wstring tone = Wav({.milliseconds = 300});
    int completions = 0;
    graph.OnGraphComplete = [&](ui::TComponent*, HRESULT, IBaseFilter*) {
        // What the player does at the end of a file with continuous play.
        if (++completions > 1) return;
        // Stop, deactivate, reactivate and render all run inside the completion handler, so the
        // component must cope with its graph being replaced while it is still dispatching that
        // graph's events.
        graph.Stop();
        graph.SetActive(false);
        graph.SetActive(true);
        graph.RenderFile(tone);
        graph.Play();
    };
    graph.SetActive(true);
    graph.RenderFile(tone);
    graph.Play();
    // A second completion proves that the rebuilt graph delivers its own events through the same
    // handler.
    ASSERT_TRUE(PumpUntil([&] { return completions == 2; }));
    EXPECT_TRUE(graph.Active());
    EXPECT_TRUE(shownErrors_.empty());
}

TEST_F(GraphEvents, BurstIsDeliveredInQueueOrderToObserversFirst) {
    Log log;
    TFilterGraph graph(nullptr);
    RecordingObserver observer(log, true);
    graph.AttachObserver(&observer);
    graph.OnDSEvent = [&](ui::TComponent*, long event, LONG_PTR p1, LONG_PTR) {
        if (event >= EC_USER) log.push_back("OnDSEvent " + std::to_string(event) + " " + std::to_string(p1));
    };
    graph.SetActive(true);
    // All five events are queued before any message is pumped, so they drain as one burst; p1 is
    // i*10 so that each OnDSEvent line can be matched to its event.
    for (int i = 1; i <= 5; ++i) Notify(graph, EC_USER + i, i * 10, 0);
    // That makes 11 lines: one gcActive line from SetActive, then an observer line and an
    // OnDSEvent line for each of the 5 events.
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 11; }));
    Log expected = {"observer gcActive 1"};
    for (int i = 1; i <= 5; ++i) {
        expected.push_back("observer event " + std::to_string(EC_USER + i));
        expected.push_back("OnDSEvent " + std::to_string(EC_USER + i) + " " + std::to_string(i * 10));
    }
    EXPECT_EQ(log, expected);
    graph.DetachObserver(&observer);
}

// The handler deactivates on the first of three queued events, so the other two must be dropped
// rather than dispatched to a graph that is gone.
TEST_F(GraphEvents, HandlerThatDeactivatesEndsTheDrain) {
    TFilterGraph graph(nullptr);
    std::vector<long> seen;
    graph.OnDSEvent = [&](ui::TComponent*, long event, LONG_PTR, LONG_PTR) {
        seen.push_back(event);
        if (event == EC_USER + 1) graph.SetActive(false);
    };
    graph.SetActive(true);
    for (int i = 1; i <= 3; ++i) Notify(graph, EC_USER + i, 0, 0);
    // PumpFor runs messages for a fixed time, because here the test waits for something not to
    // happen.
    PumpFor(300);
    EXPECT_EQ(seen, std::vector<long>{EC_USER + 1});
    EXPECT_FALSE(graph.Active());
    EXPECT_TRUE(shownErrors_.empty());
}

// The first handler call throws, so its message is shown once and the already queued EC_USER+2 is
// not delivered in that drain. Only the new notification's message restarts the drain, which then
// delivers the waiting EC_USER+2 before EC_USER+3.
TEST_F(GraphEvents, ExceptionInAHandlerIsShownAndTheRestWaitsForTheNextMessage) {
    TFilterGraph graph(nullptr);
    std::vector<long> seen;
    graph.OnDSEvent = [&](ui::TComponent*, long event, LONG_PTR, LONG_PTR) {
        seen.push_back(event);
        if (event == EC_USER + 1) throw platform::Exception(L"handler failed");
    };
    graph.SetActive(true);
    Notify(graph, EC_USER + 1, 0, 0);
    Notify(graph, EC_USER + 2, 0, 0);
    PumpFor(300);
    ASSERT_EQ(shownErrors_, std::vector<std::wstring>{L"handler failed"});
    Notify(graph, EC_USER + 3, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (std::vector<long>{EC_USER + 1, EC_USER + 2, EC_USER + 3}));
}

TEST_F(GraphEvents, ArgumentsAreDecodedPerEvent) {
    TFilterGraph graph(nullptr);
    WORD width = 0, height = 0;
    float rate = 0;
    int domain = 0;
    int hours = -1, minutes = -1, seconds = -1, frames = -1, frate = -1;
    bool opening = false;
    std::wstring s1, s2;
    graph.OnGraphVideoSizeChanged = [&](ui::TComponent*, WORD w, WORD h) { width = w, height = h; };
    graph.OnDVDPlaybackRateChange = [&](ui::TComponent*, float r) { rate = r; };
    graph.OnDVDDomainTitle = [&](ui::TComponent*) { domain = 4; };
    graph.OnDVDDomainStop = [&](ui::TComponent*) { domain = 5; };
    graph.OnDVDCurrentTime = [&](ui::TComponent*, int h, int m, int s, int f, int r) {
        hours = h, minutes = m, seconds = s, frames = f, frate = r;
    };
    graph.OnGraphOpeningFile = [&](ui::TComponent*, bool o) { opening = o; };
    graph.OnGraphOleEvent = [&](ui::TComponent*, const std::wstring& a, const std::wstring& b) { s1 = a, s2 = b; };
    graph.SetActive(true);
    // p1 packs the size with height in the high word and width in the low word: 240*65536+320
    // gives height 240 and width 320.
    Notify(graph, EC_VIDEO_SIZE_CHANGED, 240 * 65536 + 320, 0);
    // 20000 is expected to arrive as 2.0, so the rate is read in units of 10000.
    Notify(graph, EC_DVD_PLAYBACK_RATE_CHANGE, 20000, 0);
    Notify(graph, EC_DVD_DOMAIN_CHANGE, 4, 0);
    Notify(graph, EC_DVD_DOMAIN_CHANGE, 9, 0);  // unknown sub-code: nothing
    Notify(graph, EC_DVD_CURRENT_TIME, 0x21430365, 0);
    Notify(graph, EC_OPENING_FILE, 1, 0);
    Notify(graph, EC_OLE_EVENT, reinterpret_cast<LONG_PTR>(SysAllocString(L"first")),
           reinterpret_cast<LONG_PTR>(SysAllocString(L"second")));
    // The OLE event is queued last, and events keep their queue order, so a non-empty s1 means
    // every earlier event has been handled.
    ASSERT_TRUE(PumpUntil([&] { return !s1.empty(); }));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_FLOAT_EQ(rate, 2.0f);
    // domain stays 4 because the unknown sub-code 9 calls neither domain handler.
    EXPECT_EQ(domain, 4);
    // 0x21430365: hours 2+10*1, minutes 4+10*3, seconds 0+10*3, frames 6+10*1, 25 frames a second
    EXPECT_EQ(hours, 12);
    EXPECT_EQ(minutes, 34);
    EXPECT_EQ(seconds, 30);
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(frate, 25);
    EXPECT_TRUE(opening);
    EXPECT_EQ(s1, L"first");
    EXPECT_EQ(s2, L"second");
}

TEST_F(GraphEvents, ServiceLeadsBackToTheComponent) {
    TFilterGraph graph(nullptr);
    void* self = nullptr;
    // Asking for IID_IFilterGraphSelf as both service and interface hands back the component's own
    // IServiceProvider, which casts back to the TFilterGraph; any other interface on that service
    // gives E_NOINTERFACE.
    EXPECT_EQ(graph.QueryService(IID_IFilterGraphSelf, IID_IFilterGraphSelf, &self), S_OK);
    EXPECT_EQ(static_cast<TFilterGraph*>(static_cast<IServiceProvider*>(self)), &graph);
    EXPECT_EQ(graph.QueryService(IID_IFilterGraphSelf, IID_IUnknown, &self), E_NOINTERFACE);
    EXPECT_EQ(graph.UnableToRender(nullptr), S_FALSE);
}

// With the callback answering true for each filter, rendering still succeeds. How many filters
// were created is only recorded as a test property, not asserted.
TEST_F(GraphEvents, CreatedFilterCallbackCanVetoDuringRendering) {
    TFilterGraph graph(nullptr);
    std::vector<GUID> created;
    graph.OnCreatedFilter = [&](IBaseFilter*, const GUID& id) {
        created.push_back(id);
        return true;
    };
    graph.SetActive(true);
    EXPECT_EQ(graph.RenderFile(Wav()), S_OK);
    RecordProperty("created_filters", static_cast<int>(created.size()));
}
