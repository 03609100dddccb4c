#include "platform/ScratchDc.h"

#include <vector>

namespace platform {
namespace {

// Contexts belong to the thread that made them; each thread keeps its own
// and frees them when it ends.
class FreeContexts {
public:
    ~FreeContexts() {
        for (HDC dc : free_) DeleteDC(dc);
    }
    HDC Take() {
        if (free_.empty()) return CreateCompatibleDC(nullptr);
        HDC dc = free_.back();
        free_.pop_back();
        return dc;
    }
    void Give(HDC dc) {
        // A few are enough for nested borrowing; more would only hold GDI
        // objects.
        if (free_.size() < 4) free_.push_back(dc);
        else DeleteDC(dc);
    }

private:
    std::vector<HDC> free_;
};

thread_local FreeContexts freeContexts;

}  // namespace

// A borrower's drawing state (colours, modes, selections) must not reach
// the next one: the state at lending is saved and restored on return.
ScratchDc::ScratchDc() : dc_(freeContexts.Take()) {
    if (dc_) saved_ = SaveDC(dc_);
}

ScratchDc::~ScratchDc() {
    if (!dc_) return;
    if (saved_) RestoreDC(dc_, saved_);
    freeContexts.Give(dc_);
}

}  // namespace platform
