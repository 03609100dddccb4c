#pragma once
// A memory device context lent for a while, for drawing into or measuring
// with. Making a new one asks the display driver for its devices each time
// (under Wine a trip to the window server), which painting many small
// controls would pay on every repaint; released contexts are kept for the
// next borrower of the same thread.
#include <windows.h>

namespace platform {

class ScratchDc {
public:
    ScratchDc();
    ~ScratchDc();
    ScratchDc(const ScratchDc&) = delete;
    ScratchDc& operator=(const ScratchDc&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_ = nullptr;
    int saved_ = 0;
};

}  // namespace platform
