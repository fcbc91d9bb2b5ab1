#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A multicast callback with the semantics of a C# delegate: listeners are called in the
// order they were added; Remove drops the latest registration with the same key; a raise
// works over a snapshot, so listeners may add or remove others (or themselves) meanwhile.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    // A member function of an object; removable by the same pair.
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        entries_.push_back({Key(target, method), [target, method](Args... a) { (target->*method)(a...); }});
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        RemoveKey(Key(target, method));
    }
    // A callable under an explicit key (an owner pointer and a name).
    void Add(const void* owner, const std::string& name, Fn fn) {
        entries_.push_back({Key(owner, name), std::move(fn)});
    }
    void Remove(const void* owner, const std::string& name) { RemoveKey(Key(owner, name)); }
    // A callable that can only be removed by RemoveAll.
    void Add(Fn fn) { entries_.push_back({std::string(), std::move(fn)}); }

    void RemoveAll() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    explicit operator bool() const { return !entries_.empty(); }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot) e.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        std::string key;
        Fn fn;
    };
    template <class T, class M>
    static std::string Key(T* target, M method) {
        std::string k(sizeof(target) + sizeof(method), '\0');
        std::memcpy(k.data(), &target, sizeof(target));
        std::memcpy(k.data() + sizeof(target), &method, sizeof(method));
        return "m" + k;
    }
    static std::string Key(const void* owner, const std::string& name) {
        std::string k(sizeof(owner), '\0');
        std::memcpy(k.data(), &owner, sizeof(owner));
        return "n" + k + name;
    }
    void RemoveKey(const std::string& key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->key == key) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    std::vector<Entry> entries_;
};

} // namespace engine
