/*
 * Holds the eight limits and writes them into a platform WM_GETMINMAXINFO answer. A change to one
 * value raises OnChange only if the value really differs, while copying a whole set raises it
 * once, even when nothing differed.
 */
#include "placement/WinMinMaxInfo.h"

#include <windows.h>

#include <algorithm>

namespace placement {

namespace {
// A zero limit can never be forced into the answer: a MinTrackWidth of 0 keeps the platform's
// minimum, and 300 replaces it.
void Replace(LONG& field, int value) {
    if (value != 0) field = value;
}
}  // namespace

void TWinMinMaxInfo::Set(Field field, int value) {
    if (values_[field] == value) return;
    values_[field] = value;
    Changed();
}

void TWinMinMaxInfo::Assign(const TWinMinMaxInfo& source) {
    // Copying onto itself raises no change.
    if (&source == this) return;
    values_ = source.values_;
    Changed();
}

bool TWinMinMaxInfo::DefaultMinMaxInfo() const {
    return std::all_of(values_.begin(), values_.end(), [](int v) { return v == 0; });
}

void TWinMinMaxInfo::ApplyTo(MINMAXINFO& info) const {
    Replace(info.ptMinTrackSize.x, MinTrackWidth());
    Replace(info.ptMinTrackSize.y, MinTrackHeight());
    Replace(info.ptMaxTrackSize.x, MaxTrackWidth());
    Replace(info.ptMaxTrackSize.y, MaxTrackHeight());
    Replace(info.ptMaxSize.x, MaxSizeWidth());
    Replace(info.ptMaxSize.y, MaxSizeHeight());
    Replace(info.ptMaxPosition.x, MaxPosLeft());
    Replace(info.ptMaxPosition.y, MaxPosTop());
}

}  // namespace placement
