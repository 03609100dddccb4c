#pragma once
// The overlay's colour adjustments (brightness, contrast, hue, saturation,
// sharpness, gamma, colour on or off) owned by the video window: they are
// sent to the overlay mixer, read back from it, and the hardware's own
// values are given back when playback ends. TDSVideoWindowEx2Caps tells
// which of them the hardware supports.
#include "media/OverlayApi.h"

#include "platform/ComPtr.h"

namespace media {

class TDSVideoWindowEx2;

class TColorControl {
public:
    // `owner` is borrowed: the video window owns this object.
    explicit TColorControl(TDSVideoWindowEx2* owner);

    // Getters read the mixer's values first while the owner's graph is active.
    int Brightness();
    int Contrast();
    int Hue();
    int Saturation();
    int Sharpness();
    int Gamma();
    bool ColorEnable();
    // Setters raise for values out of range and keep the stored one then.
    void SetBrightness(int value);
    void SetContrast(int value);
    void SetHue(int value);
    void SetSaturation(int value);
    void SetSharpness(int value);
    void SetGamma(int value);
    void SetColorEnable(bool value);

    // The hardware's values become the defaults (flags included).
    void ReadDefaults();
    void ApplyColorControls();
    void ReadColorControls();
    // The defaults go back into the properties and to the hardware.
    void RestoreDefaults();
    const DDCOLORCONTROL& Defaults() const { return defaults_; }

private:
    struct TValueRange {
        int Min;
        int Max;
        const wchar_t* Message;
    };
    void SetChecked(int& field, int value, const TValueRange& range);
    void ReadIfLive();
    bool Live() const;
    platform::ComPtr<IMixerPinConfig2> MixerPin() const;
    void TakeValues(const DDCOLORCONTROL& values);
    DDCOLORCONTROL CurrentValues() const;

    TDSVideoWindowEx2* owner_;
    int brightness_;
    int contrast_;
    int hue_;
    int saturation_;
    int sharpness_;
    int gamma_;
    bool colorEnable_;
    DDCOLORCONTROL defaults_;
};

// Which colour adjustments the hardware offers; read-only.
class TDSVideoWindowEx2Caps {
public:
    explicit TDSVideoWindowEx2Caps(TDSVideoWindowEx2* owner) : owner_(owner) {}
    bool CanOverlayGraphic() const;
    bool CanControlBrigtness() const { return HasFlag(DDCOLOR_BRIGHTNESS); }
    bool CanControlContrast() const { return HasFlag(DDCOLOR_CONTRAST); }
    bool CanControlHue() const { return HasFlag(DDCOLOR_HUE); }
    bool CanControlSaturation() const { return HasFlag(DDCOLOR_SATURATION); }
    bool CanControlSharpness() const { return HasFlag(DDCOLOR_SHARPNESS); }
    bool CanControlGamma() const { return HasFlag(DDCOLOR_GAMMA); }
    bool CanControlColorEnabled() const { return HasFlag(DDCOLOR_COLORENABLE); }

private:
    bool HasFlag(DWORD flag) const;
    TDSVideoWindowEx2* owner_;  // borrowed: the video window owns this object
};

// The last filter of the graph that is an overlay mixer, or none.
platform::ComPtr<IBaseFilter> FindOverlayMixer(IFilterGraph* graph);
// The mixer's first input pin, when it answers the pin configuration.
platform::ComPtr<IMixerPinConfig2> FirstMixerInputConfig(IBaseFilter* mixer);

}  // namespace media
