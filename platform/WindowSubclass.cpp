#include "platform/WindowSubclass.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

struct WindowSubclass::Link {
    WindowSubclass* owner = nullptr;  // null once detached
    Handler handler;
    std::weak_ptr<struct SubclassChain> chain;
};

namespace {
// Marks a window as carrying the chain recorded for it: a window destroyed
// behind the chain's back leaves a record whose handle value may come back
// for a new window.
constexpr wchar_t kChainProp[] = L"ZiduzuzSubclassChain";
LRESULT CALLBACK ChainProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
}  // namespace

// The one replacement procedure of a window and the handlers it serves,
// oldest first. Handlers detached while a message runs stay in place until
// it is done, so that a handler further down still finds its neighbours.
struct SubclassChain {
    using Link = WindowSubclass::Link;

    HWND wnd = nullptr;
    WNDPROC original = nullptr;
    std::vector<std::shared_ptr<Link>> links;
    int running = 0;

    // The live handler just below `from` (null: the newest), else the
    // window's own procedure.
    LRESULT CallBelow(const Link* from, UINT msg, WPARAM wp, LPARAM lp) {
        auto it = links.end();
        if (from) it = std::find_if(links.begin(), links.end(), [&](const auto& l) { return l.get() == from; });
        while (it != links.begin()) {
            --it;
            if (!(*it)->owner) continue;
            const std::shared_ptr<Link> next = *it;  // the handler outlives its own detach
            return next->handler(msg, wp, lp);
        }
        return CallWindowProcW(original, wnd, msg, wp, lp);
    }

    bool AnyLive() const {
        return std::any_of(links.begin(), links.end(), [](const auto& l) { return l->owner != nullptr; });
    }

    void Compact() {
        if (running == 0) std::erase_if(links, [](const auto& l) { return l->owner == nullptr; });
    }

    // Only while the chain is the window's current procedure; otherwise
    // someone subclassed on top of it and the chain stays a pass-through.
    bool RestoreOriginal() const {
        if (GetWindowLongPtrW(wnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&ChainProc)) return false;
        SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        return true;
    }

    void DetachAll() {
        for (const auto& l : links)
            if (WindowSubclass* owner = std::exchange(l->owner, nullptr)) {
                owner->window_ = nullptr;
            }
    }
};

namespace {

class Chains {
public:
    static std::shared_ptr<SubclassChain> Find(HWND wnd) {
        AcquireSRWLockShared(&lock_);
        const auto it = map_.find(wnd);
        std::shared_ptr<SubclassChain> chain = it == map_.end() ? nullptr : it->second;
        ReleaseSRWLockShared(&lock_);
        return chain;
    }
    static void Put(HWND wnd, std::shared_ptr<SubclassChain> chain) {
        AcquireSRWLockExclusive(&lock_);
        map_[wnd] = std::move(chain);
        ReleaseSRWLockExclusive(&lock_);
    }
    static void Forget(const SubclassChain& chain) {
        AcquireSRWLockExclusive(&lock_);
        const auto it = map_.find(chain.wnd);
        if (it != map_.end() && it->second.get() == &chain) map_.erase(it);
        ReleaseSRWLockExclusive(&lock_);
        if (GetPropW(chain.wnd, kChainProp) == &chain) RemovePropW(chain.wnd, kChainProp);
    }

    // The chain the window carries now, dropping one left by a window that
    // went without its last message passing through the chain.
    static std::shared_ptr<SubclassChain> Current(HWND wnd) {
        std::shared_ptr<SubclassChain> chain = Find(wnd);
        if (!chain || GetPropW(wnd, kChainProp) == chain.get()) return chain;
        chain->DetachAll();
        Forget(*chain);
        return nullptr;
    }

    static std::shared_ptr<SubclassChain> Install(HWND wnd) {
        auto chain = std::make_shared<SubclassChain>();
        chain->wnd = wnd;
        SetPropW(wnd, kChainProp, chain.get());
        Put(wnd, chain);
        chain->original =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChainProc)));
        return chain;
    }

private:
    static inline SRWLOCK lock_ = SRWLOCK_INIT;
    static inline std::unordered_map<HWND, std::shared_ptr<SubclassChain>> map_;
};

LRESULT CALLBACK ChainProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    const std::shared_ptr<SubclassChain> chain = Chains::Find(wnd);
    if (!chain) {
        const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(wnd, GCLP_WNDPROC));
        return CallWindowProcW(classProc, wnd, msg, wp, lp);
    }
    ++chain->running;
    const LRESULT result = chain->CallBelow(nullptr, msg, wp, lp);
    --chain->running;
    if (msg == WM_NCDESTROY) {
        chain->DetachAll();
        chain->RestoreOriginal();
        Chains::Forget(*chain);
    }
    chain->Compact();
    return result;
}

}  // namespace

bool WindowSubclass::Attach(HWND wnd, Handler handler) {
    Detach();
    if (!wnd || !IsWindow(wnd)) return false;
    std::shared_ptr<SubclassChain> chain = Chains::Current(wnd);
    if (!chain) chain = Chains::Install(wnd);
    link_ = std::make_shared<Link>();
    link_->owner = this;
    link_->handler = std::move(handler);
    link_->chain = chain;
    chain->links.push_back(link_);
    window_ = wnd;
    return true;
}

void WindowSubclass::Detach() {
    if (!link_ || !link_->owner) return;
    // The link itself stays: the handler may still pass on the message it
    // is running.
    const std::shared_ptr<Link> link = link_;
    link->owner = nullptr;
    window_ = nullptr;
    const std::shared_ptr<SubclassChain> chain = link->chain.lock();
    if (!chain) return;
    chain->Compact();
    if (!chain->AnyLive() && chain->RestoreOriginal()) Chains::Forget(*chain);
}

LRESULT WindowSubclass::Onward::operator()(UINT msg, WPARAM wp, LPARAM lp) const {
    // Also after this handler detached itself during the message: the link
    // then still stands in its place until the message is done.
    const std::shared_ptr<SubclassChain> chain = link_ ? link_->chain.lock() : nullptr;
    if (!chain) return 0;
    return chain->CallBelow(link_.get(), msg, wp, lp);
}

}  // namespace platform
