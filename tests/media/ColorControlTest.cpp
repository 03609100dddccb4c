/*
 * Tests the video form's colour control: the range and refusal message of each property, the
 * built-in values and caps before any hardware, and how values move between the form and a fake
 * overlay mixer during playback. The fixture supplies `video` and `graph`. Rendering a file while
 * a `fakemixer::Registration` is alive makes the overlay active. The fake mixer records each
 * `DDCOLORCONTROL` it is given in `Applied`, and its `Hardware` record is what live reads return.
 */
#include "FakeOverlayMixer.h"
#include "VideoFormFixture.h"
#include "platform/Exceptions.h"

using namespace media;

namespace {

using Setter = void (TColorControl::*)(int);
using Getter = int (TColorControl::*)();

// One row per property: setter and getter as member pointers, the inclusive range, and the exact
// text expected for `Highest + 1` (`Message`) and for `Lowest - 1` (`BelowMessage`).
struct RangeCase {
    const char* Name;
    Setter Set;
    Getter Get;
    int Lowest, Highest;
    const wchar_t* Message;  // with the offending value already in place of %d
    const wchar_t* BelowMessage;
};

const RangeCase kRanges[] = {
    {"Brightness", &TColorControl::SetBrightness, &TColorControl::Brightness, 0, 10000,
     L"Value 10001 out of range. Value must bee between 0 -> 10.000",
     L"Value -1 out of range. Value must bee between 0 -> 10.000"},
    {"Contrast", &TColorControl::SetContrast, &TColorControl::Contrast, 0, 20000,
     L"Value 20001 out of range. Value must bee between 0 -> 20.000",
     L"Value -1 out of range. Value must bee between 0 -> 20.000"},
    {"Hue", &TColorControl::SetHue, &TColorControl::Hue, -180, 180,
     L"Value 181 out of range. Value must bee between -180 -> 180",
     L"Value -181 out of range. Value must bee between -180 -> 180"},
    {"Saturation", &TColorControl::SetSaturation, &TColorControl::Saturation, 0, 20000,
     L"Value 20001 out of range. Value must bee between 0 -> 20.000",
     L"Value -1 out of range. Value must bee between 0 -> 20.000"},
    {"Sharpness", &TColorControl::SetSharpness, &TColorControl::Sharpness, 0, 10,
     L"Value 11 out of range. Value must bee between 0 -> 10",
     L"Value -1 out of range. Value must bee between 0 -> 10"},
    {"Gamma", &TColorControl::SetGamma, &TColorControl::Gamma, 1, 500,
     L"Value 501 out of range. Value must bee between 1 -> 500",
     L"Value 0 out of range. Value must bee between 1 -> 500"},
};

// Returns the message of a `platform::Exception` thrown by the action, or a marker text when
// nothing is thrown, so `EXPECT_EQ` can compare it. Exceptions of any other type pass straight
// through.
std::wstring RaisedBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::Exception& e) {
        return e.Message();
    }
    return L"(nothing raised)";
}

struct ColorControls : VideoFormFixture {
    // Deactivates the graph, when there is one, before the fixture's own teardown runs.
    void TearDown() override {
        if (graph) graph->SetActive(false);
        VideoFormFixture::TearDown();
    }
    TColorControl& colors() { return *video->ColorControl(); }
};

}  // namespace

// `Highest` is set last before the two refused calls, so the final check proves neither one
// replaced it. For Gamma, 1 and 500 are accepted, 501 and 0 are refused, and Gamma still reads
// 500.
TEST_F(ColorControls, EveryValueKeepsToItsRangeWithItsMessage) {
    for (const RangeCase& c : kRanges) {
        SCOPED_TRACE(c.Name);
        TColorControl& cc = colors();
        (cc.*c.Set)(c.Lowest);
        EXPECT_EQ((cc.*c.Get)(), c.Lowest);
        (cc.*c.Set)(c.Highest);
        EXPECT_EQ((cc.*c.Get)(), c.Highest);
        EXPECT_EQ(RaisedBy([&] { (cc.*c.Set)(c.Highest + 1); }), c.Message);
        EXPECT_EQ(RaisedBy([&] { (cc.*c.Set)(c.Lowest - 1); }), c.BelowMessage);
        EXPECT_EQ((cc.*c.Get)(), c.Highest) << "a refused value is not stored";
    }
}

TEST_F(ColorControls, BuiltInValuesAndCapsBeforeAnyHardware) {
    // These values hold before any graph is activated.
    EXPECT_EQ(colors().Brightness(), 750);
    EXPECT_EQ(colors().Contrast(), 10000);
    EXPECT_EQ(colors().Hue(), 0);
    EXPECT_EQ(colors().Saturation(), 10000);
    EXPECT_EQ(colors().Sharpness(), 5);
    EXPECT_EQ(colors().Gamma(), 1);
    EXPECT_TRUE(colors().ColorEnable());
    const TDSVideoWindowEx2Caps& caps = video->Caps();
    // With no mixer present, no overlay graphic is possible, yet every colour cap reads true.
    EXPECT_FALSE(caps.CanOverlayGraphic());
    EXPECT_TRUE(caps.CanControlBrigtness() && caps.CanControlContrast() && caps.CanControlHue() &&
                caps.CanControlSaturation() && caps.CanControlSharpness() && caps.CanControlGamma() &&
                caps.CanControlColorEnabled())
        << "all read true until the hardware tells";
}

// Live without a mixer (the plain renderer path) a read leaves the stored
// value alone.
TEST_F(ColorControls, LiveReadWithoutAMixerKeepsTheStoredValue) {
    // The value is stored before activation. Without a mixer there is nothing to read back, so
    // 4321 survives.
    colors().SetBrightness(4321);
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi()), S_OK);
    EXPECT_FALSE(video->HasOverlayMixer());
    EXPECT_EQ(colors().Brightness(), 4321);
}

// Activation reads the hardware's defaults and sends the form's values;
// later changes go straight to the mixer; the end of playback gives the
// hardware its own values back, and the properties hold them.
TEST_F(ColorControls, ValuesReachTheMixerAndDefaultsComeBackAtTheEnd) {
    // Both values are set before activation, so they go out in the first `Applied` record.
    colors().SetContrast(12000);
    colors().SetColorEnable(false);
    fakemixer::Registration registration;
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi()), S_OK);
    ASSERT_TRUE(video->OverlayActive());
    const auto mixer = registration.LastMixer();
    ASSERT_FALSE(mixer->Applied.empty());
    const DDCOLORCONTROL sent = mixer->Applied.front();
    EXPECT_EQ(sent.dwSize, 40u);
    EXPECT_EQ(sent.dwFlags, 0x7Fu);
    // 750 is the built-in brightness the form never changed, so the first record mixes built-in
    // values with the ones set above.
    EXPECT_EQ(sent.lBrightness, 750);
    EXPECT_EQ(sent.lContrast, 12000);
    EXPECT_EQ(sent.lColorEnable, 0);
    // The fake's hardware started at 700, 9000, 3, 9500, 4, 2, on.
    EXPECT_EQ(colors().Defaults().lBrightness, 700);
    // `Defaults` holds what the hardware reported at activation, not what was sent to it.
    EXPECT_EQ(colors().Defaults().lGamma, 2);

    // Once live, a set goes straight to the mixer, and a read returns the hardware's current
    // value.
    colors().SetHue(-90);
    EXPECT_EQ(mixer->Applied.back().lHue, -90);
    mixer->Hardware.lSharpness = 7;  // the hardware changed it by itself
    EXPECT_EQ(colors().Sharpness(), 7) << "read back while live";

    // Deactivation sends the defaults back and also stores them in the properties. Brightness now
    // reads 700, not 750, and contrast reads 9000, not 12000.
    graph->SetActive(false);
    EXPECT_EQ(mixer->Applied.back().lBrightness, 700) << "the hardware's own values went back";
    EXPECT_EQ(mixer->Applied.back().lContrast, 9000);
    EXPECT_EQ(mixer->Applied.back().lColorEnable, 1);
    EXPECT_EQ(colors().Brightness(), 700);
    EXPECT_EQ(colors().Contrast(), 9000);
    EXPECT_EQ(colors().Hue(), 3);
    EXPECT_TRUE(colors().ColorEnable());
}

TEST_F(ColorControls, CapsFollowTheFlagsTheHardwareReported) {
    fakemixer::Registration registration;
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi()), S_OK);
    const auto mixer = registration.LastMixer();
    // The flags change after activation, so they only count once `ReadDefaults` queries the
    // hardware again. Brightness, hue and gamma are reported and the rest are not.
    mixer->Hardware.dwFlags = DDCOLOR_BRIGHTNESS | DDCOLOR_HUE | DDCOLOR_GAMMA;
    colors().ReadDefaults();
    const TDSVideoWindowEx2Caps& caps = video->Caps();
    EXPECT_TRUE(caps.CanOverlayGraphic());
    EXPECT_TRUE(caps.CanControlBrigtness());
    EXPECT_FALSE(caps.CanControlContrast());
    EXPECT_TRUE(caps.CanControlHue());
    EXPECT_FALSE(caps.CanControlSaturation());
    EXPECT_FALSE(caps.CanControlSharpness());
    EXPECT_TRUE(caps.CanControlGamma());
    EXPECT_FALSE(caps.CanControlColorEnabled());
}

// The mixer refuses the colour query. Sets still reach it (5000 is applied), but reads give the
// built-in 750 and 1, and `Defaults` keeps its built-in record.
TEST_F(ColorControls, HardwareThatWillNotTellResetsToTheBuiltInValues) {
    fakemixer::Registration registration({.RefuseColorQuery = true});
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi()), S_OK);
    ASSERT_TRUE(video->OverlayActive());
    colors().SetBrightness(5000);
    EXPECT_EQ(registration.LastMixer()->Applied.back().lBrightness, 5000);
    colors().SetGamma(300);
    EXPECT_EQ(colors().Brightness(), 750);
    EXPECT_EQ(colors().Gamma(), 1);
    EXPECT_EQ(colors().Defaults().lBrightness, 750) << "the defaults record was never replaced";
}
