/*
 * Keeps a cached copy of the overlay colour controls and moves it to and from the first input pin
 * of the graph's overlay mixer. Each access finds the mixer afresh through the owner's graph, and
 * the hardware is touched only while that graph is active; otherwise getters return and setters
 * only store the cached values. Defaults start as the built-in values and change only on a
 * successful ReadDefaults. The capability class reads its flags from those defaults.
 */
#include "media/ColorControl.h"

#include "media/DSUtil.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"
#include "platform/Exceptions.h"
#include "platform/Text.h"

namespace media {

namespace {

// Used when the hardware reports nothing; they are also the first defaults and the first cached
// values.
constexpr int kBrightness = 750, kContrast = 10000, kHue = 0, kSaturation = 10000, kSharpness = 5, kGamma = 1;

DDCOLORCONTROL BuiltInDefaults() {
    return DDCOLORCONTROL{
        sizeof(DDCOLORCONTROL), kAllColorControls, kBrightness, kContrast, kHue, kSaturation, kSharpness, kGamma, 1, 0};
}

// Every field is zero except dwSize, which DirectDraw structures carry so the receiver knows their
// size.
DDCOLORCONTROL EmptyQuery() {
    DDCOLORCONTROL query{};
    query.dwSize = sizeof(DDCOLORCONTROL);
    return query;
}

bool IsMixerClass(const CLSID& id) { return id == CLSID_OverlayMixer_ || id == CLSID_OverlayMixer2_; }

}  // namespace

// The loop does not stop at a match, so with two mixers the one met later in the enumeration is
// returned.
platform::ComPtr<IBaseFilter> FindOverlayMixer(IFilterGraph* graph) {
    platform::ComPtr<IBaseFilter> mixer;
    if (!graph) return mixer;
    TFilterList filters(graph);
    for (int i = 0; i < filters.Count(); ++i) {
        CLSID id{};
        if (SUCCEEDED(filters.Items(i)->GetClassID(&id)) && IsMixerClass(id))
            mixer = platform::ComPtr<IBaseFilter>(filters.Items(i));
    }
    return mixer;
}

// The first pin that is not an output decides: its configuration interface, or null if it has
// none. A pin whose direction cannot be read ends the search with null.
platform::ComPtr<IMixerPinConfig2> FirstMixerInputConfig(IBaseFilter* mixer) {
    if (!mixer) return nullptr;
    TPinList pins(mixer);
    for (int i = 0; i < pins.Count(); ++i) {
        PIN_DIRECTION direction;
        if (FAILED(pins.Items(i)->QueryDirection(&direction))) return nullptr;
        if (direction == PINDIR_OUTPUT) continue;
        platform::ComPtr<IMixerPinConfig2> config;
        pins.Items(i)->QueryInterface(IID_IMixerPinConfig2_, config.putVoid());
        return config;
    }
    return nullptr;
}

TColorControl::TColorControl(TDSVideoWindowEx2* owner) : owner_(owner), defaults_(BuiltInDefaults()) {
    TakeValues(BuiltInDefaults());
}

// Each link is checked in turn: no owner, no graph, or an inactive graph all count as not live.
bool TColorControl::Live() const { return owner_ && owner_->FilterGraph() && owner_->FilterGraph()->Active(); }

platform::ComPtr<IMixerPinConfig2> TColorControl::MixerPin() const {
    auto graph = owner_->FilterGraph()->Query<IFilterGraph>(IID_IFilterGraph);
    const auto mixer = FindOverlayMixer(graph.get());
    return FirstMixerInputConfig(mixer.get());
}

void TColorControl::TakeValues(const DDCOLORCONTROL& values) {
    brightness_ = values.lBrightness;
    contrast_ = values.lContrast;
    hue_ = values.lHue;
    saturation_ = values.lSaturation;
    sharpness_ = values.lSharpness;
    gamma_ = values.lGamma;
    colorEnable_ = values.lColorEnable != 0;
}

DDCOLORCONTROL TColorControl::CurrentValues() const {
    return DDCOLORCONTROL{sizeof(DDCOLORCONTROL),
                          kAllColorControls,
                          brightness_,
                          contrast_,
                          hue_,
                          saturation_,
                          sharpness_,
                          gamma_,
                          colorEnable_ ? 1 : 0,
                          0};
}

// Each getter refreshes the cache from the hardware first, so while live, a value stored earlier
// is replaced by what the mixer reports.
void TColorControl::ReadIfLive() {
    if (Live()) ReadColorControls();
}

int TColorControl::Brightness() {
    ReadIfLive();
    return brightness_;
}
int TColorControl::Contrast() {
    ReadIfLive();
    return contrast_;
}
int TColorControl::Hue() {
    ReadIfLive();
    return hue_;
}
int TColorControl::Saturation() {
    ReadIfLive();
    return saturation_;
}
int TColorControl::Sharpness() {
    ReadIfLive();
    return sharpness_;
}
int TColorControl::Gamma() {
    ReadIfLive();
    return gamma_;
}
bool TColorControl::ColorEnable() {
    ReadIfLive();
    return colorEnable_;
}

// The range is checked before the field is written, so a rejected value leaves the old one. For
// example, SetHue(200) throws with 200 in the message and hue_ keeps its value.
void TColorControl::SetChecked(int& field, int value, const TValueRange& range) {
    if (value < range.Min || value > range.Max) throw platform::Exception(platform::FormatW(range.Message, value));
    field = value;
    if (Live()) ApplyColorControls();
}

void TColorControl::SetBrightness(int value) {
    SetChecked(brightness_, value, {0, 10000, L"Value %d out of range. Value must bee between 0 -> 10.000"});
}
void TColorControl::SetContrast(int value) {
    SetChecked(contrast_, value, {0, 20000, L"Value %d out of range. Value must bee between 0 -> 20.000"});
}
void TColorControl::SetHue(int value) {
    SetChecked(hue_, value, {-180, 180, L"Value %d out of range. Value must bee between -180 -> 180"});
}
void TColorControl::SetSaturation(int value) {
    SetChecked(saturation_, value, {0, 20000, L"Value %d out of range. Value must bee between 0 -> 20.000"});
}
void TColorControl::SetSharpness(int value) {
    SetChecked(sharpness_, value, {0, 10, L"Value %d out of range. Value must bee between 0 -> 10"});
}
void TColorControl::SetGamma(int value) {
    SetChecked(gamma_, value, {1, 500, L"Value %d out of range. Value must bee between 1 -> 500"});
}
// Has no range to check, so it bypasses SetChecked but sends to the hardware under the same
// condition.
void TColorControl::SetColorEnable(bool value) {
    colorEnable_ = value;
    if (Live()) ApplyColorControls();
}

// Without a mixer pin nothing is sent. The mixer's result is not checked, so the cache keeps the
// new values whatever the hardware did.
void TColorControl::ApplyColorControls() {
    const auto pin = MixerPin();
    if (!pin) return;
    DDCOLORCONTROL values = CurrentValues();
    pin->SetOverlaySurfaceColorControls(&values);
}

void TColorControl::ReadColorControls() {
    const auto pin = MixerPin();
    if (!pin) return;
    DDCOLORCONTROL values = EmptyQuery();
    // A hardware that will not tell gets the built-in values, not the
    // defaults it reported earlier.
    TakeValues(SUCCEEDED(pin->GetOverlaySurfaceColorControls(&values)) ? values : BuiltInDefaults());
}

// A failed query keeps the previous defaults, which are the built-in ones if no read has
// succeeded.
void TColorControl::ReadDefaults() {
    const auto pin = MixerPin();
    if (!pin) return;
    DDCOLORCONTROL values = EmptyQuery();
    if (SUCCEEDED(pin->GetOverlaySurfaceColorControls(&values))) defaults_ = values;
}

// Unlike a failed ReadColorControls, this uses the last successfully read defaults and falls back
// to built-in values only if none were read.
void TColorControl::RestoreDefaults() {
    TakeValues(defaults_);
    if (Live()) ApplyColorControls();
}

bool TDSVideoWindowEx2Caps::CanOverlayGraphic() const { return owner_ && owner_->HasOverlayMixer(); }

// Flags come from the defaults, so before a successful ReadDefaults every flag that
// BuiltInDefaults sets reads as supported.
bool TDSVideoWindowEx2Caps::HasFlag(DWORD flag) const {
    if (!owner_ || !owner_->ColorControl()) return false;
    return (owner_->ColorControl()->Defaults().dwFlags & flag) != 0;
}

}  // namespace media
