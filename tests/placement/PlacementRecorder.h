#pragma once
// Records every placement record this program hands to SetWindowPlacement and
// passes it on to the platform: the maximised position is a value the
// platform may keep to itself (Wine neither reports nor uses it), so the test
// looks at what is handed over. Works by redirecting the exe's import slot.
#include <windows.h>

#include <cstring>
#include <vector>

namespace placement_test {

// The exe's import slot of a platform function, or null when the exe does not import it.
inline void** FindImportSlot(const char* dll, const char* function) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
        if (_stricmp(reinterpret_cast<char*>(base + d->Name), dll) != 0) continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

inline void RedirectImportSlot(void** slot, void* target) {
    DWORD old = 0;
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
    *slot = target;
    VirtualProtect(slot, sizeof(void*), old, &old);
}

class PlacementRecorder {
public:
    PlacementRecorder() : slot_(FindImportSlot("user32.dll", "SetWindowPlacement")) {
        if (!slot_) return;
        real_ = reinterpret_cast<SetPlacementFn>(*slot_);
        Redirect(reinterpret_cast<void*>(&Record));
        calls_.clear();
    }
    PlacementRecorder(const PlacementRecorder&) = delete;
    PlacementRecorder& operator=(const PlacementRecorder&) = delete;
    ~PlacementRecorder() {
        if (slot_) Redirect(reinterpret_cast<void*>(real_));
    }
    bool Installed() const { return slot_ != nullptr; }
    const std::vector<WINDOWPLACEMENT>& Calls() const { return calls_; }

private:
    using SetPlacementFn = BOOL(WINAPI*)(HWND, const WINDOWPLACEMENT*);

    static BOOL WINAPI Record(HWND wnd, const WINDOWPLACEMENT* placement) {
        calls_.push_back(*placement);
        return real_(wnd, placement);
    }

    void Redirect(void* target) { RedirectImportSlot(slot_, target); }

    void** slot_;
    static inline SetPlacementFn real_ = nullptr;
    static inline std::vector<WINDOWPLACEMENT> calls_;
};

}  // namespace placement_test

namespace placement_test {

// Makes every monitor report a work area that starts `left` and `top` pixels
// inside it, as a taskbar at the left or top would, by redirecting the exe's
// import slot: the platform under test may not let a program move the work
// area it reports.
class WorkAreaStandIn {
public:
    WorkAreaStandIn(int left, int top) : slot_(FindImportSlot("user32.dll", "GetMonitorInfoW")) {
        if (!slot_) return;
        real_ = reinterpret_cast<GetMonitorInfoFn>(*slot_);
        left_ = left;
        top_ = top;
        RedirectImportSlot(slot_, reinterpret_cast<void*>(&Answer));
    }
    WorkAreaStandIn(const WorkAreaStandIn&) = delete;
    WorkAreaStandIn& operator=(const WorkAreaStandIn&) = delete;
    ~WorkAreaStandIn() {
        if (slot_) RedirectImportSlot(slot_, reinterpret_cast<void*>(real_));
    }
    bool Installed() const { return slot_ != nullptr; }

private:
    using GetMonitorInfoFn = BOOL(WINAPI*)(HMONITOR, MONITORINFO*);

    static BOOL WINAPI Answer(HMONITOR monitor, MONITORINFO* info) {
        if (!real_(monitor, info)) return FALSE;
        info->rcWork = info->rcMonitor;
        info->rcWork.left += left_;
        info->rcWork.top += top_;
        return TRUE;
    }

    void** slot_;
    static inline GetMonitorInfoFn real_ = nullptr;
    static inline int left_ = 0, top_ = 0;
};

}  // namespace placement_test
