#pragma once
// Size limits a form answers to the platform's WM_GETMINMAXINFO: each
// non-zero value replaces its field of the answer, zero keeps the platform's.
#include <array>
#include <functional>

struct tagMINMAXINFO;

namespace placement {

class TWinMinMaxInfo {
public:
    int MinTrackWidth() const { return values_[kMinTrackWidth]; }
    int MinTrackHeight() const { return values_[kMinTrackHeight]; }
    int MaxTrackWidth() const { return values_[kMaxTrackWidth]; }
    int MaxTrackHeight() const { return values_[kMaxTrackHeight]; }
    int MaxSizeWidth() const { return values_[kMaxSizeWidth]; }
    int MaxSizeHeight() const { return values_[kMaxSizeHeight]; }
    int MaxPosLeft() const { return values_[kMaxPosLeft]; }
    int MaxPosTop() const { return values_[kMaxPosTop]; }

    void SetMinTrackWidth(int v) { Set(kMinTrackWidth, v); }
    void SetMinTrackHeight(int v) { Set(kMinTrackHeight, v); }
    void SetMaxTrackWidth(int v) { Set(kMaxTrackWidth, v); }
    void SetMaxTrackHeight(int v) { Set(kMaxTrackHeight, v); }
    void SetMaxSizeWidth(int v) { Set(kMaxSizeWidth, v); }
    void SetMaxSizeHeight(int v) { Set(kMaxSizeHeight, v); }
    void SetMaxPosLeft(int v) { Set(kMaxPosLeft, v); }
    void SetMaxPosTop(int v) { Set(kMaxPosTop, v); }

    // Copies every value; the owner is told once.
    void Assign(const TWinMinMaxInfo& source);
    // True while all values are zero: the platform's answer stays as it is.
    bool DefaultMinMaxInfo() const;
    // Replaces the fields of a platform answer whose value here is non-zero.
    void ApplyTo(tagMINMAXINFO& info) const;

    // Raised after a value changed; the owning placement re-evaluates its hook.
    std::function<void()> OnChange;

private:
    enum Field {
        kMinTrackWidth,
        kMinTrackHeight,
        kMaxTrackWidth,
        kMaxTrackHeight,
        kMaxSizeWidth,
        kMaxSizeHeight,
        kMaxPosLeft,
        kMaxPosTop,
        kFieldCount
    };
    void Set(Field field, int value);
    void Changed() {
        if (OnChange) OnChange();
    }

    std::array<int, kFieldCount> values_{};
};

}  // namespace placement
