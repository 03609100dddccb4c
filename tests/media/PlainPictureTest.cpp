// The picture on the plain renderer path (no overlay mixer): the aspect
// mode is kept through the renderer's own rectangles, the bars show the
// control's colour, and child controls stay visible over the video.
#include "VideoFormFixture.h"

using namespace media;

namespace {

constexpr COLORREF kBars = RGB(255, 0, 255);
constexpr COLORREF kSwatch = RGB(0, 255, 0);

// A windowless child, as the player's time label is.
class Swatch : public ui::TControl {
public:
    using ui::TControl::TControl;
    void Paint(HDC dc) override {
        RECT r{0, 0, Width(), Height()};
        platform::UniqueBrush brush(CreateSolidBrush(kSwatch));
        FillRect(dc, &r, brush.get());
    }
};

struct PlainPicture : VideoFormFixture {
    void AddControls() override {
        video->SetBounds(0, 0, 200, 100);
        video->SetColor(kBars);
        swatch = new Swatch(form);
        swatch->SetBounds(3, 3, 40, 10);
        swatch->SetParent(video);
    }
    void TearDown() override {
        // Stopped first, as the player does: switching off a graph that still
        // runs hangs now and then on this platform, with or without the
        // clipping of the renderer's window.
        if (graph) graph->Stop();
        if (graph) graph->SetActive(false);
        VideoFormFixture::TearDown();
    }
    // A 64 x 48 (4:3) clip, long enough to be still playing when read.
    void Play() {
        graph->SetActive(true);
        ASSERT_EQ(graph->RenderFile(Avi({.frameCount = 100})), S_OK);
        ASSERT_FALSE(video->OverlayActive());
        graph->Play();
        PumpFor(600);
    }
    COLORREF ScreenAt(int x, int y) {
        POINT p{x, y};
        ClientToScreen(video->Handle(), &p);
        HDC screen = GetDC(nullptr);
        const COLORREF c = GetPixel(screen, p.x, p.y) & 0xFFFFFF;
        ReleaseDC(nullptr, screen);
        return c;
    }
    // First and last column of the picture on row y, read from the screen.
    std::pair<int, int> PictureColumns(int y) {
        int first = -1, last = -1;
        for (int x = 0; x < video->Width(); ++x) {
            if (ScreenAt(x, y) == kBars) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first, last};
    }
    std::pair<int, int> PictureRows(int x) {
        int first = -1, last = -1;
        for (int y = 0; y < video->Height(); ++y) {
            if (ScreenAt(x, y) == kBars) continue;
            if (first < 0) first = y;
            last = y;
        }
        return {first, last};
    }
    platform::ComPtr<IBasicVideo> Renderer() {
        platform::ComPtr<IBasicVideo> basic;
        video->QueryInterface(IID_IBasicVideo, basic.putVoid());
        return basic;
    }
    Swatch* swatch = nullptr;
};

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

}  // namespace

// 64 x 48 in 200 x 100: 48 rows fill the height, 64 * 100 / 48 = 133.3 ->
// 133 columns, (200 - 133) / 2 = 33 columns of bar on the left.
TEST_F(PlainPicture, LetterBoxKeepsProportionsWithTheControlsColourInTheBars) {
    Play();
    const RECT expected{33, 0, 166, 100}, got = video->PictureRect();
    EXPECT_TRUE(EqualRect(&got, &expected)) << Text(got);
    const auto [first, last] = PictureColumns(60);
    EXPECT_NEAR(first, 33, 1);
    EXPECT_NEAR(last, 165, 1);
    long left = 0, top = 0, width = 0, height = 0;
    Renderer()->GetDestinationPosition(&left, &top, &width, &height);
    EXPECT_EQ(Text(RECT{left, top, left + width, top + height}), Text(expected))
        << "through the renderer's own rectangle";
}

// A clip of 320 x 240 coded pixels shown at 16:9, through the built-in
// source: 427 x 240 square pixels, so in 200 x 100 it is 100 rows high and
// 427 * 100 / 240 = 177.9 -> 178 columns wide, (200 - 178) / 2 = 11 columns
// of bar on the left. At the coded 4:3 it would be 133 columns.
TEST_F(PlainPicture, LetterBoxUsesTheDisplayAspectOfNonSquarePixels) {
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(ZZ_DECODE_CLIPS L"/core/anamorphic.mp4"), S_OK);
    ASSERT_FALSE(video->OverlayActive());
    graph->Play();
    PumpFor(600);
    const RECT expected{11, 0, 189, 100}, got = video->PictureRect();
    EXPECT_TRUE(EqualRect(&got, &expected)) << Text(got);
    const auto [first, last] = PictureColumns(60);
    EXPECT_NEAR(first, 11, 1);
    EXPECT_NEAR(last, 188, 1);
}

// The pane grows tall: 64 x 48 in 100 x 200 is 100 x 75 (48 * 100 / 64),
// with (200 - 75) / 2 = 62 rows of bar above.
TEST_F(PlainPicture, ResizingKeepsTheProportions) {
    Play();
    video->SetBounds(0, 0, 100, 200);
    PumpFor(400);
    const RECT expected{0, 62, 100, 137}, got = video->PictureRect();
    EXPECT_TRUE(EqualRect(&got, &expected)) << Text(got);
    const auto [first, last] = PictureRows(60);
    EXPECT_NEAR(first, 62, 1);
    EXPECT_NEAR(last, 136, 1);
}

// Crop fills the pane with the middle of the picture: 200 x 100 is 2:1, so
// 64 * 100 / 200 = 32 of the 48 rows are shown, from row (48 - 32) / 2 = 8.
TEST_F(PlainPicture, CropFillsThePaneWithTheMiddleOfThePicture) {
    video->SetAspectRatio(TRatioModes::rmCrop);
    Play();
    long left = 0, top = 0, width = 0, height = 0;
    Renderer()->GetSourcePosition(&left, &top, &width, &height);
    EXPECT_EQ(Text(RECT{left, top, left + width, top + height}), "0,8,64,40");
    const auto [first, last] = PictureColumns(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 199);
}

TEST_F(PlainPicture, StretchFillsThePaneWithTheWholePicture) {
    video->SetAspectRatio(TRatioModes::rmStretched);
    Play();
    long left = 0, top = 0, width = 0, height = 0;
    Renderer()->GetSourcePosition(&left, &top, &width, &height);
    EXPECT_EQ(Text(RECT{left, top, left + width, top + height}), "0,0,64,48");
    const RECT whole{0, 0, 200, 100}, got = video->PictureRect();
    EXPECT_TRUE(EqualRect(&got, &whole)) << Text(got);
    // Switching back while playing letter-boxes again at once.
    video->SetAspectRatio(TRatioModes::rmLetterBox);
    const RECT boxed{33, 0, 166, 100}, now = video->PictureRect();
    EXPECT_TRUE(EqualRect(&now, &boxed)) << Text(now);
}

// The child lies over the picture's left bar and top rows; the renderer's
// window leaves its place free, so the child is seen, also after it moved
// into the middle of the picture.
TEST_F(PlainPicture, ChildControlsStayVisibleOverThePlayingVideo) {
    Play();
    EXPECT_EQ(ScreenAt(20, 8), kSwatch);
    swatch->SetBounds(80, 40, 30, 10);
    PumpFor(400);
    EXPECT_EQ(ScreenAt(95, 45), kSwatch) << "moved over the picture";
    EXPECT_NE(ScreenAt(20, 8), kSwatch) << "its old place is the picture's again";
    swatch->SetVisible(false);
    PumpFor(400);
    EXPECT_NE(ScreenAt(95, 45), kSwatch);
}

TEST_F(PlainPicture, ZeroHeightPaneGivesNoNegativeRectangle) {
    Play();
    video->SetBounds(0, 0, 200, 0);
    PumpFor(200);
    const RECT got = video->PictureRect();
    EXPECT_GE(got.right - got.left, 0);
    EXPECT_GE(got.bottom - got.top, 0);
    EXPECT_GE(got.left, 0);
    EXPECT_GE(got.top, 0);
    video->SetBounds(0, 0, 200, 100);
    PumpFor(200);
    const RECT back{33, 0, 166, 100}, now = video->PictureRect();
    EXPECT_TRUE(EqualRect(&now, &back)) << Text(now);
}
