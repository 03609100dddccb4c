/*
 * Each copy takes its own reference with AddRef, and each holder gives its reference back with
 * Release when it is reset, reassigned, destroyed or handed out as an out-parameter slot. Moves
 * and detach pass the reference on without counting it.
 */
#pragma once
// A COM interface pointer that owns one reference.
#include <windows.h>
#include <unknwn.h>

#include <cstddef>
#include <utility>

namespace platform {

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // With addRef false the pointer adopts a reference the caller already holds.
    explicit ComPtr(T* p, bool addRef = true) : p_(p) {
        if (p_ && addRef) p_->AddRef();
    }
    ComPtr(const ComPtr& o) : p_(o.p_) {
        if (p_) p_->AddRef();
    }
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(const ComPtr& o) {
        // Copy and swap: the new reference is taken before the old one is released, so assigning a
        // pointer to itself keeps the object alive.
        ComPtr(o).swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& o) noexcept {
        ComPtr(std::move(o)).swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~ComPtr() { reset(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (p_) {
            // The member is emptied before Release runs, so code reached from Release finds
            // nothing left to release.
            T* p = std::exchange(p_, nullptr);
            p->Release();
        }
    }
    // For out-parameters: releases what is held and hands out the slot.
    T** put() {
        reset();
        return &p_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    T* detach() { return std::exchange(p_, nullptr); }
    void swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }

    template <typename U>
    ComPtr<U> as() const {
        ComPtr<U> out;
        // COM's QueryInterface nulls its out-parameter on failure, so the result is empty when the
        // interface is not supported or nothing is held.
        if (p_) p_->QueryInterface(__uuidof(U), out.putVoid());
        return out;
    }
    template <typename U>
    ComPtr<U> as(REFIID iid) const {
        ComPtr<U> out;
        if (p_) p_->QueryInterface(iid, out.putVoid());
        return out;
    }

private:
    T* p_ = nullptr;
};

}  // namespace platform
