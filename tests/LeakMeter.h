#pragma once
// What a run leaves behind of the platform's handles, read two ways: the
// platform's own per-process figures, and the live counts the program's
// handle owners keep per kind. Some systems report 0 for the former
// whatever the process holds; a process with a window cannot truly hold no
// GDI or window-manager object, so a zero there is taken as "not measured
// here" and the owners' counts decide alone. They are checked to be alive:
// a probe handle must move them, and the run must be seen holding handles.
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "platform/Handles.h"

namespace zz::test {

struct ResourceReading {
    DWORD kernel = 0, gdi = 0, user = 0;
    std::array<long, platform::kHandleKinds> owned{};

    long OwnedTotal() const {
        long total = 0;
        for (long count : owned) total += count;
        return total;
    }
    // Zero GDI or window-manager objects while the process has windows is
    // no true figure.
    bool GuiFiguresKept() const { return gdi > 0 && user > 0; }
};

// Threads of this process, from a snapshot of the system's threads.
inline int ProcessThreads() {
    platform::UniqueKernelHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL ok = Thread32First(snap.get(), &entry); ok; ok = Thread32Next(snap.get(), &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    return count;
}

inline ResourceReading ReadResources() {
    ResourceReading r;
    GetProcessHandleCount(GetCurrentProcess(), &r.kernel);
    r.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    r.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    for (int kind = 0; kind < platform::kHandleKinds; ++kind)
        r.owned[size_t(kind)] = platform::LiveHandles(static_cast<platform::HandleKind>(kind));
    return r;
}

inline const char* HandleKindName(int kind) {
    static const char* const names[platform::kHandleKinds] = {"kernel", "bitmap", "brush",     "font",      "region",
                                                              "pen",    "icon",   "memory DC", "window DC", "menu"};
    return names[kind];
}

// Made before a run; Sample() while the run holds what it makes (a shown
// dialog, a rendering graph); NothingLeft() after it.
class LeakMeter {
public:
    LeakMeter() : probeMoved_(ProbeMovesTheCount()), before_(ReadResources()) {}

    void Sample() { peakOwned_ = std::max(peakOwned_, ReadResources().OwnedTotal()); }

    // kernel: whether the process's kernel handles are judged too (a run
    // that starts threads of the platform's own may keep some for good).
    ::testing::AssertionResult NothingLeft(bool kernel = true) const {
        return Judge(before_, ReadResources(), peakOwned_, probeMoved_, kernel);
    }

    // The verdict on two readings, the largest owners' total seen between
    // them and whether the probe moved the count.
    static ::testing::AssertionResult Judge(const ResourceReading& before, const ResourceReading& after, long peakOwned,
                                            bool probeMoved, bool kernel) {
        std::ostringstream fault;
        if (!probeMoved) fault << "a probe bitmap did not move the owners' count; ";
        if (peakOwned <= 0) fault << "no handle was seen held during the run: the count is not measuring it; ";
        for (int kind = 0; kind < platform::kHandleKinds; ++kind) {
            const long was = before.owned[size_t(kind)], now = after.owned[size_t(kind)];
            if (now < 0) fault << HandleKindName(kind) << " count " << now << " cannot be true; ";
            else if (now != was) fault << HandleKindName(kind) << " handles " << was << " -> " << now << "; ";
        }
        if (kernel && after.kernel != before.kernel)
            fault << "process handles " << before.kernel << " -> " << after.kernel << "; ";
        if (before.GuiFiguresKept() && after.GuiFiguresKept()) {
            if (after.gdi != before.gdi) fault << "GDI objects " << before.gdi << " -> " << after.gdi << "; ";
            if (after.user != before.user) fault << "USER objects " << before.user << " -> " << after.user << "; ";
        } else {
            ::testing::Test::RecordProperty("gui_resources", "not kept by this system: owners' counts only");
        }
        if (fault.str().empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << fault.str();
    }

private:
    static bool ProbeMovesTheCount() {
        const long was = platform::LiveHandles(platform::HandleKind::Bitmap);
        bool rose = false;
        {
            platform::UniqueBitmap probe(CreateBitmap(1, 1, 1, 1, nullptr));
            rose = probe && platform::LiveHandles(platform::HandleKind::Bitmap) == was + 1;
        }
        return rose && platform::LiveHandles(platform::HandleKind::Bitmap) == was;
    }

    bool probeMoved_;
    ResourceReading before_;
    long peakOwned_ = 0;
};

}  // namespace zz::test
