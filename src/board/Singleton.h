#pragma once
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>
#include <typeinfo>

#include <cxxabi.h>

// One instance of a manager component, found in the scene or made on first use.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* live = slot().Get()) return live;
        T* found = engine::Engine::Current().scene().template FindObjectOfType<T>(true);
        if (!found) {
            engine::GameObject* go = engine::GameObject::Create(TypeName());
            found = go->AddComponent<T>();
        }
        slot() = engine::Ref<T>(found);
        return found;
    }

private:
    static engine::Ref<T>& slot() {
        static engine::Ref<T> instance;
        return instance;
    }
    static std::string TypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        return name;
    }
};
