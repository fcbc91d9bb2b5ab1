#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

// The base of every manager component that the rest of the game reaches by its class:
// `T::Instance()` is the one way to reach it.
//
// What callers may rely on:
// - The first T to wake (its object first active) becomes the instance; a second T made
//   while the first lives is an ordinary component and never replaces it.
// - The instance reads as none from the moment it is destroyed (the slot is a weak handle,
//   so no one else clears it, and nothing keeps a dead manager reachable); the next T to wake
//   then takes the slot.
// - Reading the instance never creates one (Singleton<T> adds that).
//
// A manager puts what it does when created in OnCreate, which runs right after it took the
// slot; Awake itself belongs to this base so that no manager can forget the bookkeeping.
// `Base` is the component class the manager extends (a screen root derives from UI_Base).
template <class T, class Base = engine::Component>
class Manager : public Base {
public:
    static T* Instance() { return slot().Get(); }

protected:
    void Awake() final {
        if (!slot()) slot() = engine::Ref<T>(static_cast<T*>(this));
        Base::Awake();
        OnCreate();
    }
    virtual void OnCreate() {}

    static engine::Ref<T>& slot() {
        static engine::Ref<T> instance;
        return instance;
    }
};
