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
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    template <class U>
    Ref(const Ref<U>& other) : p_(other.weak()) {}
    // From a live raw pointer of a scene object or component.
    Ref(T* raw) {
        if (raw) p_ = std::static_pointer_cast<T>(raw->SharedFromThis());
    }

    T* Get() const {
        auto s = p_.lock();
        if (!s || s->IsDestroyed()) return nullptr;
        return s.get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { p_.reset(); }
    const std::weak_ptr<T>& weak() const { return p_; }

private:
    std::weak_ptr<T> p_;
};

} // namespace engine
