/*
 * Tests the DirectShow track bar on the fixture's shown form, linked to the form's filter graph.
 * Each test renders a 150-second, video-only clip, then plays, pauses or stops the graph while
 * pumping messages. The tests check the timer callback's values, when the bar tracks, which mouse
 * releases seek, that a held button suppresses ticks, and what a later clock change does to the
 * position.
 */
#include "VideoFormFixture.h"
#include "media/DSTrackBar.h"

using namespace media;

namespace {

struct TrackBar : VideoFormFixture {
    void AddControls() override {
        // Created with the form as owner and placed below the area the video window uses in the
        // 400 by 300 client.
        bar = new media::TDSTrackBar(form);
        bar->SetParent(form);
        bar->SetBounds(0, 250, 400, 40);
        bar->SetFilterGraph(graph);
    }
    // Two and a half minutes of a tiny picture, two frames a second.
    std::wstring LongClip() {
        // 300 frames at 2 fps make 150 seconds, the source of the 150000 ms stop and the maximum
        // of 150 checked below.
        return Avi({.width = 8, .height = 8, .framesPerSecond = 2, .frameCount = 300, .withAudio = false});
    }
    LONGLONG CurrentPosition() {
        LONGLONG pos = -1;
        graph->Query<IMediaSeeking>(IID_IMediaSeeking)->GetCurrentPosition(&pos);
        return pos;
    }
    media::TDSTrackBar* bar = nullptr;
};

}  // namespace

TEST_F(TrackBar, TicksGiveSecondsAndMillisecondsAndALeftReleaseSeeks) {
    DWORD current = 0, stop = 0;
    int ticks = 0;
    bar->SetOnTimer([&](ui::TComponent*, DWORD c, DWORD s) { current = c, stop = s, ++ticks; });
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(LongClip()), S_OK);
    graph->Play();
    EXPECT_TRUE(bar->Tracking());
    ASSERT_TRUE(PumpUntil([&] { return ticks > 0; }, 5000));
    // The callback reports milliseconds, while IMediaSeeking positions are in 100-nanosecond
    // units, so 75 seconds is 750000000.
    EXPECT_EQ(stop, 150000u);
    EXPECT_LT(current, 5000u);
    EXPECT_EQ(bar->Max(), 150);
    graph->Pause();
    EXPECT_FALSE(bar->Tracking());

    // The bar's positions are seconds because its maximum is 150; the right release must leave the
    // clip before 10 s, which is 100000000 units.
    bar->SetPosition(30);
    SendMessageW(bar->Handle(), WM_RBUTTONUP, 0, 0);
    EXPECT_LT(CurrentPosition(), 100000000LL) << "a right release does not seek";
    bar->SetPosition(75);
    SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(CurrentPosition(), 750000000LL);
    graph->Stop();
}

TEST_F(TrackBar, HeldButtonFreezesTheBar) {
    int ticks = 0;
    bar->SetOnTimer([&](ui::TComponent*, DWORD, DWORD) { ++ticks; });
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(LongClip()), S_OK);
    graph->Play();
    // With the button held, a direct TimerTick must not reach the callback; after the release the
    // next tick does.
    SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
    bar->TimerTick();
    EXPECT_EQ(ticks, 0);
    SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(0, 0));
    bar->TimerTick();
    EXPECT_EQ(ticks, 1);
    graph->Stop();
}

TEST_F(TrackBar, NoTimerWhenDisabledOrIntervalZero) {
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(LongClip()), S_OK);
    // A disabled bar does not start tracking when the graph plays.
    bar->SetEnabled(false);
    graph->Play();
    EXPECT_FALSE(bar->Tracking());
    graph->Stop();
    bar->SetEnabled(true);
    bar->SetTimerInterval(0);
    int ticks = 0;
    bar->SetOnTimer([&](ui::TComponent*, DWORD, DWORD) { ++ticks; });
    graph->Play();
    // 1300 ms is longer than a second, yet an interval of 0 must produce no tick.
    PumpFor(1300);
    EXPECT_EQ(ticks, 0);
    graph->Stop();
}

TEST_F(TrackBar, OnlyALaterChangeOfClockRestartsFromTheBeginning) {
    int clockChanges = 0;
    graph->OnGraphClockChanged = [&](ui::TComponent*) { ++clockChanges; };
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(LongClip()), S_OK);
    graph->Play();  // the new graph picks its first clock here
    ASSERT_TRUE(PumpUntil([&] { return clockChanges == 1; }, 5000));
    graph->Pause();
    LONGLONG position = 750000000LL, stop = 0;
    auto seeking = graph->Query<IMediaSeeking>(IID_IMediaSeeking);
    // Seeks to 75 s while paused; AM_SEEKING_NoPositioning leaves the stop time as it is.
    seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, &stop, AM_SEEKING_NoPositioning);
    ASSERT_EQ(CurrentPosition(), 750000000LL);

    auto sink = graph->Query<IMediaEventSink>(IID_IMediaEventSink);
    // Sends a second clock change through the graph's event sink, after which the position must
    // return to 0.
    ASSERT_EQ(sink->Notify(EC_CLOCK_CHANGED, 0, 0), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return clockChanges == 2; }, 5000));
    EXPECT_EQ(CurrentPosition(), 0);
    graph->Stop();
}
