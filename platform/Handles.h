#pragma once
// Owners for the platform's handles: each closes its handle exactly once,
// and every kind keeps a count of the handles its owners hold right now.
// The platform's own per-process figures are not kept on every system the
// program meets (some report 0 whatever the process holds); these counts
// are, so a leak shows as a count that does not come back.
#include <windows.h>

#include <atomic>
#include <utility>

namespace platform {

enum class HandleKind { Kernel, Bitmap, Brush, Font, Region, Pen, Icon, MemoryDc, WindowDc, Menu, Window };
inline constexpr int kHandleKinds = 11;

namespace detail {
inline std::atomic<long> liveHandles[kHandleKinds];
inline void CountTaken(HandleKind kind) { liveHandles[static_cast<int>(kind)].fetch_add(1, std::memory_order_relaxed); }
inline void CountGone(HandleKind kind) { liveHandles[static_cast<int>(kind)].fetch_sub(1, std::memory_order_relaxed); }
}  // namespace detail

// How many handles of the kind the owners below hold at this moment.
inline long LiveHandles(HandleKind kind) {
    return detail::liveHandles[static_cast<int>(kind)].load(std::memory_order_relaxed);
}

template <typename H, typename Traits>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(H h) : h_(h) { Taken(h_); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : h_(o.release()) { Taken(h_); }
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        reset(o.release());
        return *this;
    }
    ~UniqueHandle() { reset(); }

    H get() const { return h_; }
    explicit operator bool() const { return Traits::valid(h_); }
    // The handle leaves the owners' care, and their count.
    H release() {
        H h = h_;
        if (Traits::valid(h)) detail::CountGone(Traits::kind);
        h_ = Traits::invalid();
        return h;
    }
    void reset(H h = Traits::invalid()) {
        if (Traits::valid(h_)) {
            Traits::close(h_);
            detail::CountGone(Traits::kind);
        }
        h_ = h;
        Taken(h_);
    }

private:
    static void Taken(H h) {
        if (Traits::valid(h)) detail::CountTaken(Traits::kind);
    }
    H h_ = Traits::invalid();
};

struct KernelHandleTraits {
    static constexpr HandleKind kind = HandleKind::Kernel;
    static HANDLE invalid() { return nullptr; }
    static bool valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { CloseHandle(h); }
};
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleTraits>;

template <typename T, HandleKind Kind>
struct GdiObjectTraits {
    static constexpr HandleKind kind = Kind;
    static T invalid() { return nullptr; }
    static bool valid(T h) { return h != nullptr; }
    static void close(T h) { DeleteObject(h); }
};
using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectTraits<HBITMAP, HandleKind::Bitmap>>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectTraits<HBRUSH, HandleKind::Brush>>;
using UniqueFont = UniqueHandle<HFONT, GdiObjectTraits<HFONT, HandleKind::Font>>;
using UniqueRegion = UniqueHandle<HRGN, GdiObjectTraits<HRGN, HandleKind::Region>>;
using UniquePen = UniqueHandle<HPEN, GdiObjectTraits<HPEN, HandleKind::Pen>>;

struct IconTraits {
    static constexpr HandleKind kind = HandleKind::Icon;
    static HICON invalid() { return nullptr; }
    static bool valid(HICON h) { return h != nullptr; }
    static void close(HICON h) { DestroyIcon(h); }
};
using UniqueIcon = UniqueHandle<HICON, IconTraits>;

struct MemoryDcTraits {
    static constexpr HandleKind kind = HandleKind::MemoryDc;
    static HDC invalid() { return nullptr; }
    static bool valid(HDC h) { return h != nullptr; }
    static void close(HDC h) { DeleteDC(h); }
};
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcTraits>;

struct MenuTraits {
    static constexpr HandleKind kind = HandleKind::Menu;
    static HMENU invalid() { return nullptr; }
    static bool valid(HMENU h) { return h != nullptr; }
    static void close(HMENU h) { DestroyMenu(h); }
};
using UniqueMenu = UniqueHandle<HMENU, MenuTraits>;

// A window of the program's own making that nothing else destroys.
struct WindowTraits {
    static constexpr HandleKind kind = HandleKind::Window;
    static HWND invalid() { return nullptr; }
    static bool valid(HWND h) { return h != nullptr; }
    static void close(HWND h) { DestroyWindow(h); }
};
using UniqueWindow = UniqueHandle<HWND, WindowTraits>;

// A window's DC from GetDC, given back with ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND wnd) : wnd_(wnd), dc_(GetDC(wnd)) {
        if (dc_) detail::CountTaken(HandleKind::WindowDc);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (!dc_) return;
        ReleaseDC(wnd_, dc_);
        detail::CountGone(HandleKind::WindowDc);
    }
    HDC get() const { return dc_; }

private:
    HWND wnd_;
    HDC dc_;
};

// The DC of a whole window, frame included, from GetWindowDC.
class WholeWindowDc {
public:
    explicit WholeWindowDc(HWND wnd) : wnd_(wnd), dc_(GetWindowDC(wnd)) {
        if (dc_) detail::CountTaken(HandleKind::WindowDc);
    }
    WholeWindowDc(const WholeWindowDc&) = delete;
    WholeWindowDc& operator=(const WholeWindowDc&) = delete;
    ~WholeWindowDc() {
        if (!dc_) return;
        ReleaseDC(wnd_, dc_);
        detail::CountGone(HandleKind::WindowDc);
    }
    HDC get() const { return dc_; }

private:
    HWND wnd_;
    HDC dc_;
};

// Selects a GDI object into a DC for the scope and puts the old one back.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ obj) : dc_(dc), old_(obj ? SelectObject(dc, obj) : nullptr) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect() {
        if (old_) SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace platform
