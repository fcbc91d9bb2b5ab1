#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// Deep copy. C++ has no reflection to walk a class's fields, so a class is copied by its own
// copy constructor (each type decides what its copy shares); owning pointers and containers
// are walked, so that no pointer of the copy leads into the original:
// - values, texts and classes: their copy;
// - std::vector, std::array, std::map, std::optional: a new one holding copies;
// - std::unique_ptr and std::shared_ptr: a new object holding a copy, or none for none;
// - raw pointers and types that cannot be copied do not compile ("Unknown type").
struct Cloner {
    // None for no object.
    template <class T>
    static std::unique_ptr<T> Process(const T* obj) {
        if (!obj) return nullptr;
        return std::make_unique<T>(Copy(*obj));
    }

    template <class T>
    static T DeepCopy(const T* obj) {
        if (!obj) throw std::invalid_argument("Object cannot be null");
        return Copy(*obj);
    }

    template <class T>
        requires(!std::is_pointer_v<T>)
    static T DeepCopy(const T& obj) {
        return Copy(obj);
    }

private:
    template <class T>
    struct Walk {
        static T Copy(const T& v) {
            static_assert(!std::is_pointer_v<T>, "Unknown type");
            static_assert(std::is_copy_constructible_v<T>, "Unknown type");
            return v;
        }
    };
    template <class T, class A>
    struct Walk<std::vector<T, A>> {
        static std::vector<T, A> Copy(const std::vector<T, A>& v) {
            std::vector<T, A> out;
            out.reserve(v.size());
            for (const T& e : v) out.push_back(Cloner::Copy(e));
            return out;
        }
    };
    template <class T, size_t N>
    struct Walk<std::array<T, N>> {
        static std::array<T, N> Copy(const std::array<T, N>& v) {
            std::array<T, N> out{};
            for (size_t i = 0; i < N; ++i) out[i] = Cloner::Copy(v[i]);
            return out;
        }
    };
    template <class K, class V, class C, class A>
    struct Walk<std::map<K, V, C, A>> {
        static std::map<K, V, C, A> Copy(const std::map<K, V, C, A>& v) {
            std::map<K, V, C, A> out;
            for (const auto& [k, e] : v) out.emplace(Cloner::Copy(k), Cloner::Copy(e));
            return out;
        }
    };
    template <class T>
    struct Walk<std::optional<T>> {
        static std::optional<T> Copy(const std::optional<T>& v) {
            if (!v) return std::nullopt;
            return Cloner::Copy(*v);
        }
    };
    template <class T, class D>
    struct Walk<std::unique_ptr<T, D>> {
        static std::unique_ptr<T, D> Copy(const std::unique_ptr<T, D>& v) {
            if (!v) return nullptr;
            return std::unique_ptr<T, D>(new T(Cloner::Copy(*v)));
        }
    };
    template <class T>
    struct Walk<std::shared_ptr<T>> {
        static std::shared_ptr<T> Copy(const std::shared_ptr<T>& v) {
            if (!v) return nullptr;
            return std::make_shared<T>(Cloner::Copy(*v));
        }
    };

    template <class T>
    static T Copy(const T& v) {
        return Walk<T>::Copy(v);
    }
};
