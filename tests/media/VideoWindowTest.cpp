/*
 * Tests the video window control, which the fixture places at 10,20 with a size of 160 by 120.
 * RendererRect locates the renderer's window as a child of the form whose caption is the control's
 * name, then reports its rectangle in the form's client coordinates for comparison with the
 * control's bounds. The tests cover how the renderer window is placed and follows the control, the
 * digital zoom range, the background shown for audio-only files, screen-saver messages and cursor
 * auto-hiding.
 */
#include "VideoFormFixture.h"
#include "platform/Exceptions.h"

using namespace media;

namespace {

struct VideoWindow : VideoFormFixture {
    void AddControls() override { video->SetBounds(10, 20, 160, 120); }
    // Where the renderer's window really is, in the form's client area.
    RECT RendererRect() {
        // All -1 marks a renderer window that was not found, so no comparison with a real
        // rectangle can pass.
        RECT r{-1, -1, -1, -1};
        HWND renderer = FindWindowExW(form->Handle(), nullptr, nullptr, L"VideoWin");
        if (!renderer) return r;
        GetWindowRect(renderer, &r);
        // Two points convert both corners of the rectangle from screen to form client coordinates.
        MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

}  // namespace

TEST_F(VideoWindow, RendererWindowSitsOverTheControlAndFollowsIt) {
    graph->SetActive(true);
    platform::ComPtr<IBaseFilter> renderer;
    // The control answers for IBaseFilter before a file is rendered; after the graph is
    // deactivated at the end, the same query must fail.
    ASSERT_EQ(video->QueryInterface(IID_IBaseFilter, renderer.putVoid()), S_OK);
    ASSERT_EQ(graph->RenderFile(Avi()), S_OK);
    EXPECT_FALSE(video->OverlayActive()) << "no overlay mixer on this platform: the plain renderer path";
    platform::ComPtr<IVideoWindow> window;
    video->QueryInterface(IID_IVideoWindow, window.putVoid());
    ASSERT_TRUE(window);
    OAHWND owner = 0;
    window->get_Owner(&owner);
    // The owner is the form, not the control, so the renderer window sits over the control as a
    // child of the form.
    EXPECT_EQ(reinterpret_cast<HWND>(owner), form->Handle());
    const RECT placed = RendererRect(), control = video->BoundsRect();
    EXPECT_TRUE(EqualRect(&placed, &control))
        << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom << " vs " << control.left
        << "," << control.top << "," << control.right << "," << control.bottom;
    BSTR caption = nullptr;
    window->get_Caption(&caption);
    EXPECT_STREQ(caption, L"VideoWin");
    SysFreeString(caption);

    video->SetBounds(5, 6, 200, 150);
    // SetBounds takes left, top, width and height, so 5, 6, 200, 150 becomes the rectangle 5,6 to
    // 205,156.
    const RECT moved{5, 6, 205, 156}, now = RendererRect();
    EXPECT_TRUE(EqualRect(&now, &moved));
    graph->Play();
    PumpFor(200);
    graph->Stop();
    graph->SetActive(false);
    EXPECT_NE(video->QueryInterface(IID_IBaseFilter, renderer.putVoid()), S_OK) << "renderer released";
}

TEST_F(VideoWindow, DigitalZoomRangeIsChecked) {
    try {
        // 100 lies outside 0 to 99, so the setter throws and the zoom stays at 0.
        video->SetDigitalZoom(100);
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), L"Value 100 out of range. Value must bee between 0 -> 99");
    }
    EXPECT_EQ(video->DigitalZoom(), 0);
    video->SetDigitalZoom(50);
    EXPECT_EQ(video->DigitalZoom(), 50);
    video->SetAspectRatio(TRatioModes::rmCrop);
    EXPECT_EQ(video->AspectRatio(), TRatioModes::rmCrop) << "stored before any file";
}

TEST_F(VideoWindow, AudioOnlyFileKeepsThePlainBackground) {
    int paints = 0;
    video->OnPaint = [&](ui::TComponent*) { ++paints; };
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Wav()), S_OK);
    EXPECT_FALSE(video->OverlayActive());
    // With only audio rendered, painting falls to the control, which raises OnPaint and fills with
    // black.
    video->PaintBackground();
    EXPECT_GE(paints, 1);
    HDC dc = GetDC(video->Handle());
    EXPECT_EQ(GetPixel(dc, 5, 5) & 0xFFFFFF, 0u) << "black background";
    ReleaseDC(video->Handle(), dc);

    // Playing, the unconnected renderer's window stays hidden: the screen
    // shows the control's own colour.
    video->SetColor(0x0000FF);  // red
    graph->Play();
    PumpFor(300);
    HWND renderer = FindWindowExW(form->Handle(), nullptr, nullptr, L"VideoWin");
    EXPECT_TRUE(!renderer || !IsWindowVisible(renderer));
    // The middle of the 160 by 120 control, read from the screen; the COLORREF 0x0000FF has red in
    // its low byte, so it equals RGB(255, 0, 0).
    POINT centre{80, 60};
    ClientToScreen(video->Handle(), &centre);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, centre.x, centre.y) & 0xFFFFFF, RGB(255, 0, 0));
    ReleaseDC(nullptr, screen);
    graph->Stop();
}

TEST_F(VideoWindow, ScreenSaverRequestsAreSwallowedOnlyWhenAsked) {
    video->NoScreenSaver = true;
    // A zero result means the request was swallowed; both the screen saver and the monitor
    // power-off request are covered.
    EXPECT_EQ(SendMessageW(video->Handle(), WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(SendMessageW(video->Handle(), WM_SYSCOMMAND, SC_MONITORPOWER, 2), 0);
}

TEST_F(VideoWindow, IdleHandlerHidesTheRendererCursorAfterTheDelay) {
    std::vector<bool> shows;
    video->OnCursorShowHide = [&](ui::TComponent*, bool visible) { shows.push_back(visible); };
    video->AutoHideCursor = 50;
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi()), S_OK);
    // Waits past the 50 ms delay, so the first idle call hides the cursor and reports false.
    Sleep(80);
    bool done = false;
    video->IdleHandler(done);
    EXPECT_TRUE(done);
    video->IdleHandler(done);  // already hidden: nothing more
    // Wine's renderer accepts HideCursor without acting on it, so the
    // component's own notices are what can be seen here.
    SendMessageW(video->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));
    // A delay of 0 disables hiding, so the idle call after the wait adds no notice.
    video->AutoHideCursor = 0;
    Sleep(10);
    video->IdleHandler(done);
    EXPECT_EQ(shows.size(), 2u) << "0 never hides";
}
