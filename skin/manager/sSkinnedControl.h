#pragma once
// What every skinned control offers: its common data and the whole handling
// of one skin message, so that controls without a window of their own can
// receive the skin message as a direct call (the manager's broadcasts, a
// child's background request).
#include <windows.h>

namespace zz::skin {

class TsCommonData;

class IacSkinnedControl {
public:
    virtual ~IacSkinnedControl() = default;
    virtual TsCommonData* SkinData() = 0;
    // The whole handling of one skin message (common part plus the control's own).
    virtual LRESULT SkinCommand(WPARAM wp, LPARAM lp) = 0;
};

}  // namespace zz::skin
