#pragma once
#include "engine/Log.h"

#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A multicast callback with the semantics of a C# delegate, and the lifetime rule of the
// engine's tweens and delayed calls. What callers may rely on:
// - Listeners are called in the order they were added; adding the same one twice calls it
//   twice. Remove drops the latest registration with the same key.
// - A raise works over a snapshot: listeners may add or remove others (or themselves)
//   meanwhile; one added during a raise is first called by the next raise, one removed
//   during a raise is still called by this one (as a C# delegate would) unless it died.
// - A listener whose target or owner is a scene object or component is tied to it: once
//   that object is destroyed the listener is never called again (not even by a raise that
//   is under way) and is dropped. Plain callables are not tied to anything: hold the
//   Subscription that Subscribe returns (it removes its listener when it goes), or name a
//   component owner, rather than capture a raw pointer that may die first.
// - An exception from a listener goes to its caller; the listeners after it are not called.
template <class... Args>
class Event;

namespace detail {
// What a subscription needs of its event, whatever the event's arguments.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void RemoveId(uint64_t id) = 0;
};

// Scene objects and components: they report being destroyed and are owned by shared
// pointers, so a weak one tells when they are gone.
template <class T>
concept SceneLife = requires(T* t) {
    t->weak_from_this();
    { t->IsDestroyed() } -> std::convertible_to<bool>;
};

struct ListenerLife {
    std::weak_ptr<const void> owner;
    const void* raw = nullptr;
    bool (*destroyed)(const void*) = nullptr;

    template <class T>
    static ListenerLife Of(const T* target) {
        ListenerLife life;
        if constexpr (SceneLife<T>) {
            if (!target) return life;
            auto weak = target->weak_from_this();
            if (weak.expired()) {
                // Not yet owned by its object (a constructor registering itself): nothing
                // can tell its death, so it must remove itself.
                LogWarning("Event: a listener added before its object owns it is not dropped when it dies");
                return life;
            }
            life.owner = weak;
            life.raw = target;
            life.destroyed = [](const void* p) { return static_cast<bool>(static_cast<const T*>(p)->IsDestroyed()); };
        }
        return life;
    }
    bool alive() const { return !destroyed || (!owner.expired() && !destroyed(raw)); }
};
} // namespace detail

// A registration that removes itself when it is destroyed or reset; move-only. It may
// outlive its event (it then does nothing).
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : core_(std::move(o.core_)), id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            core_ = std::move(o.core_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ != 0)
            if (auto core = core_.lock()) core->RemoveId(id_);
        core_.reset();
        id_ = 0;
    }
    explicit operator bool() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCore> core_;
    uint64_t id_ = 0;
};

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A member function of an object; removable by the same pair. A scene object or
    // component target ties the listener to its life.
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Push(Key(target, method), detail::ListenerLife::Of(target),
             [target, method](Args... a) { (target->*method)(a...); });
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        core_->RemoveKey(Key(target, method));
    }
    // A callable under an explicit key (an owner and a name). A scene object or component
    // owner ties the callable to its life; any other owner only names it.
    template <class T>
    void Add(const T* owner, const std::string& name, Fn fn) {
        Push(Key(static_cast<const void*>(owner), name), detail::ListenerLife::Of(owner), std::move(fn));
    }
    template <class T>
    void Remove(const T* owner, const std::string& name) {
        core_->RemoveKey(Key(static_cast<const void*>(owner), name));
    }
    // A callable that can only be removed by RemoveAll.
    void Add(Fn fn) { Push(std::string(), {}, std::move(fn)); }
    // A callable removed when the returned subscription goes.
    [[nodiscard]] Subscription Subscribe(Fn fn) {
        const uint64_t id = Push(std::string(), {}, std::move(fn));
        return Subscription(core_, id);
    }

    void RemoveAll() { core_->entries.clear(); }
    // Counts registrations whose target is still alive.
    bool empty() const { return size() == 0; }
    size_t size() const {
        size_t n = 0;
        for (const auto& e : core_->entries) n += e.life.alive() ? 1 : 0;
        return n;
    }
    explicit operator bool() const { return !empty(); }

    void Invoke(Args... args) const {
        if (core_->entries.empty()) return;
        // The core may die with the event during the raise (a listener destroying the
        // event's owner): keep it until the raise is over.
        const auto core = core_;
        const auto snapshot = core->entries;
        bool dead = false;
        for (const auto& e : snapshot) {
            if (!e.life.alive()) {
                dead = true;
                continue;
            }
            e.fn(args...);
        }
        if (dead) std::erase_if(core->entries, [](const Entry& e) { return !e.life.alive(); });
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        std::string key;
        detail::ListenerLife life;
        Fn fn;
        uint64_t id;
    };
    struct Core : detail::EventCore {
        std::vector<Entry> entries;
        uint64_t nextId = 1;
        void RemoveId(uint64_t id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        void RemoveKey(const std::string& key) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                if (it->key == key) {
                    entries.erase(std::next(it).base());
                    return;
                }
            }
        }
    };

    uint64_t Push(std::string key, detail::ListenerLife life, Fn fn) {
        const uint64_t id = core_->nextId++;
        core_->entries.push_back({std::move(key), std::move(life), std::move(fn), id});
        return id;
    }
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

    std::shared_ptr<Core> core_;
};

} // namespace engine
