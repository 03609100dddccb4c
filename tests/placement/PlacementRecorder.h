#pragma once
// Records every placement record this program hands to SetWindowPlacement and
// passes it on to the platform: the maximised position is a value the
// platform may keep to itself (Wine neither reports nor uses it), so the test
// looks at what is handed over. Works by redirecting the exe's import slot.
#include <windows.h>

#include <cstring>
#include <vector>

namespace placement_test {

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

    void Redirect(void* target) {
        DWORD old = 0;
        VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
        *slot_ = target;
        VirtualProtect(slot_, sizeof(void*), old, &old);
    }

    static void** FindImportSlot(const char* dll, const char* function) {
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

    void** slot_;
    static inline SetPlacementFn real_ = nullptr;
    static inline std::vector<WINDOWPLACEMENT> calls_;
};

}  // namespace placement_test
