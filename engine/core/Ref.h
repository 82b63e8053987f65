#pragma once
#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
/// While an object tree is cloned, every Ref copied into the clone is recorded so that references into the
/// original tree can be pointed at the matching clones afterwards.
struct CloneContext;
CloneContext* activeCloneContext();
void recordClonedRef(CloneContext* ctx, void* ref, void (*remap)(void* ref, CloneContext* ctx));
void forgetClonedRef(CloneContext* ctx, void* ref);
Object* remapClonedTarget(CloneContext* ctx, Object* original);
}  // namespace detail

/// A weak handle to an engine object. Reads as absent (null) once its target has been destroyed, so a stored
/// reference can never reach freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { reset(other.get()); }

    Ref(const Ref& other) : weak_(other.weak_), ptr_(other.ptr_) { onCopied(); }
    Ref& operator=(const Ref& other) {
        weak_ = other.weak_;
        ptr_ = other.ptr_;
        onCopied();
        return *this;
    }
    Ref(Ref&& other) noexcept : weak_(std::move(other.weak_)), ptr_(other.ptr_) { other.ptr_ = nullptr; }
    Ref& operator=(Ref&& other) noexcept {
        weak_ = std::move(other.weak_);
        ptr_ = other.ptr_;
        other.ptr_ = nullptr;
        return *this;
    }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    ~Ref() {
        if (auto* ctx = detail::activeCloneContext()) detail::forgetClonedRef(ctx, this);
    }

    /// The target, or null when there is none or it has been destroyed.
    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset(T* p = nullptr);

private:
    void onCopied() {
        if (ptr_ == nullptr) return;
        if (auto* ctx = detail::activeCloneContext()) detail::recordClonedRef(ctx, this, &Ref::remapThunk);
    }
    static void remapThunk(void* self, detail::CloneContext* ctx);

    std::weak_ptr<Object> weak_;
    T* ptr_ = nullptr;
};

}  // namespace engine

#include "engine/core/Object.h"
