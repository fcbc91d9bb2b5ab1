#pragma once
#include "engine/Component.h"
#include "engine/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A scene object: a name, a transform in the hierarchy, an active flag and its components.
// The scene owns it; hold it across frames through Ref<GameObject>.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Fills a new object the way a template would (prefab-like); kept so that Instantiate and
    // the object pool can make more objects of the same kind.
    using Builder = std::function<void(GameObject&)>;

    // Creates an object in the current scene (active), optionally under a parent.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // A template: an inactive object whose builder has run; Instantiate copies it.
    static GameObject* CreateTemplate(const std::string& name, Builder builder);
    // A new object made like the original (its builder runs again), named like the original.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject* Find(const std::string& name); // active objects only
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        madeBy_ = {};
    }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    std::shared_ptr<GameObject> SharedFromThis() { return shared_from_this(); }
    // Survives LoadScene.
    void DontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const { return persistent_; }
    const Builder& builder() const { return builder_; }

    // A list that hands out the first inactive object it holds (the object pool) keeps where
    // that one may be: every live object it lists before `firstIdle` is active. An object
    // watched by such a list moves the mark back to its own place as it is switched off.
    struct IdleMark {
        size_t firstIdle = 0;
    };
    void WatchIdle(IdleMark* mark, size_t index) {
        idleMark_ = mark;
        idleIndex_ = index;
    }
    IdleMark* idleMark() const { return idleMark_; }
    // A list that makes objects like this one (the object pool, keyed by name) may note itself
    // here, with a stamp of its own that tells whether the note is still its: the list need not
    // be looked up on every take. A new name drops the note.
    struct MakerNote {
        void* list = nullptr;
        uint64_t stamp = 0;
    };
    const MakerNote& madeBy() const { return madeBy_; }
    void NoteMadeBy(void* list, uint64_t stamp) { madeBy_ = {list, stamp}; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(c);
        return raw;
    }
    // The first live component that is a T. The last answer is kept: components only join at
    // the end of the list and never come back from destruction, so it stays the first one for
    // as long as it lives.
    template <class T>
    T* GetComponent() const {
        if (foundKind_ == &kKindTag<T> && !foundComponent_->destroyed_) return static_cast<T*>(found_);
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    foundKind_ = &kKindTag<T>;
                    foundComponent_ = c.get();
                    found_ = t;
                    return t;
                }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    struct Token {};

public:
    GameObject(Token, Scene& scene, std::string name);

private:
    void Attach(std::shared_ptr<Component> component);
    // Raises Awake/OnEnable or OnDisable down the subtree whose activity changed.
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    void PropagateActivation(bool nowActive);
    void MarkDestroyed();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    Builder builder_;
    std::vector<std::shared_ptr<Component>> components_;
    IdleMark* idleMark_ = nullptr;
    size_t idleIndex_ = 0;
    MakerNote madeBy_;
    // GetComponent's last answer: the kind asked for, the component found and the found
    // component as that kind. The scene forgets it before dropping a destroyed component.
    template <class T>
    static constexpr char kKindTag = 0;
    mutable const char* foundKind_ = nullptr;
    mutable Component* foundComponent_ = nullptr;
    mutable void* found_ = nullptr;
    void ForgetFoundIfDestroyed() {
        if (foundComponent_ && foundComponent_->destroyed_) foundKind_ = nullptr, foundComponent_ = nullptr;
    }
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

inline bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && owner_ && owner_->activeInHierarchy();
}

} // namespace engine
