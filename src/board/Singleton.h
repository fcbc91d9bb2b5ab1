#pragma once
#include "board/Manager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <cstdlib>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

// A manager that is found in the scene or made on first use: reading Instance() with no T
// in the scene creates exactly one scene object, named after T, carrying a T. Live() is the
// plain read of Manager<T> for callers that must not create one (the board's per-frame checks).
template <class T>
class Singleton : public Manager<T> {
public:
    static T* Instance() {
        if (T* live = Live()) return live;
        T* found = engine::Engine::Current().scene().template FindObjectOfType<T>(true);
        if (!found) {
            engine::GameObject* go = engine::GameObject::Create(TypeName());
            found = go->template AddComponent<T>();
        }
        // A found manager that has not woken yet takes the slot now; one that woke already
        // holds it.
        if (!Live()) Manager<T>::slot() = engine::Ref<T>(found);
        return found;
    }
    static T* Live() { return Manager<T>::Instance(); }

private:
    static std::string TypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        return name;
    }
};
