#pragma once
#include <memory>

namespace engine {

// A weak handle to a scene object or component: reads as empty once the target is destroyed
// (the phone engine's "destroyed objects compare equal to null"). Hold these, never raw
// pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p), raw_(p.get()) {}
    // From the weak handle of a live scene object or component (raw: what it points to),
    // without taking a strong one on the way.
    Ref(std::weak_ptr<T> weak, T* raw) : p_(std::move(weak)), raw_(raw) {}
    template <class U>
    Ref(const Ref<U>& other) : p_(other.weak()), raw_(other.raw()) {}
    // From a live raw pointer of a scene object or component.
    Ref(T* raw) {
        if (raw) {
            p_ = std::static_pointer_cast<T>(raw->SharedFromThis());
            raw_ = raw;
        }
    }

    // Everything runs on the main thread, so an unexpired weak count means the object is
    // still allocated; this avoids locking on every read (reads are on every hot path).
    T* Get() const {
        if (!raw_ || p_.expired() || raw_->IsDestroyed()) return nullptr;
        return raw_;
    }
    T* raw() const { return raw_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        p_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return p_; }

private:
    std::weak_ptr<T> p_;
    T* raw_ = nullptr;
};

} // namespace engine
