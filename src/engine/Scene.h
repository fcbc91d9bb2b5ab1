#pragma once
#include "engine/GameObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The objects of the running scene, in creation order (which is also update order).
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }

    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    GameObject* Find(const std::string& name, bool includeInactive = false) const;
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const { return objects_.size(); }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->template GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->template GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // Frame passes, called by the engine.
    void UpdatePass();
    void LateUpdatePass();
    void ApplicationPause(bool paused);
    // Drops destroyed objects (kept alive until the end of the frame they died in).
    void FlushDestroyed();
    // Destroys every object that is not persistent; the scene then carries the new name.
    void Clear(const std::string& newName);
    void DestroyAll();

    // Dozing: a component whose updates, for a while, would only count the frames (a stopped
    // particle system whose particles play out) leaves the update pass and takes the frames it
    // missed when something asks. While the frame time stays the same those frames are all
    // alike; before the first update at another frame time the scene calls `catchUp` on every
    // dozer, which takes its frames at the old time. A dozer that wants its updates again, or
    // is cleared, calls Rouse. `catchUp` must not doze or rouse anything.
    using CatchUp = void (*)(Component&);
    void Doze(Component& c, CatchUp catchUp);
    void Rouse(Component& c);
    // The update passes begun so far.
    uint64_t updatePasses() const { return passes_; }
    // The update passes that have come to c's place so far: the passes begun, less the one
    // under way while its walk is still before c.
    uint64_t UpdatesPast(const Component& c) const;

private:
    friend class GameObject;
    friend class Component;
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    // While one is alive (an activation walk is under way), FlushDestroyed leaves destroyed
    // objects and components in place for the next one: the walk reads them.
    struct FlushHold {
        explicit FlushHold(Scene& scene) : scene_(scene) { ++scene_.flushHeld_; }
        ~FlushHold() { --scene_.flushHeld_; }
        FlushHold(const FlushHold&) = delete;
        FlushHold& operator=(const FlushHold&) = delete;
        Scene& scene_;
    };
    int flushHeld_ = 0;
    // Puts a component that has just become active and enabled (or may have) back on the
    // update pass's list, at its place by serial; a place already walked this pass shifts
    // the walk along, so it runs again next frame as before.
    void Wake(Component* c);
    // Components that may still need Start or Update and may be active and enabled, in the
    // order they were added (by serial). The update pass walks this instead of every object:
    // most components belong to pooled objects that wait inactive. A component leaves when
    // it needs neither Start nor Update, is destroyed, or is found inactive at a trim, and
    // comes back through Wake when it is activated or enabled again.
    std::vector<Component*> behaviours_;
    // The index of the component the update pass is at, while it runs.
    size_t walkAt_ = 0;
    bool walking_ = false;
    // Of those, the started ones not known to need no LateUpdate, in the same order (by
    // when they were added): few components have one, and most of the behaviours belong to
    // pooled objects that wait inactive. One found inactive at a trim leaves too, and Wake
    // puts it back at its place.
    std::vector<Component*> lateBehaviours_;
    // Puts a started component on the LateUpdate list unless it is there already; a place
    // the LateUpdate pass has walked shifts the walk along, one ahead of it runs in this pass.
    void KeepLate(Component* c);
    size_t lateAt_ = 0;
    size_t lateEnd_ = 0;
    bool lateWalking_ = false;
    uint64_t nextSerial_ = 0;
    // A component found to need neither pass, or deactivated, since the lists were last trimmed.
    bool trim_ = false;
    bool hasDestroyed_ = false;
    uint64_t passes_ = 0;
    // The frame time the last update pass began with.
    float passDelta_ = 0;
    float passUnscaled_ = 0;
    struct Dozer {
        Component* component;
        CatchUp catchUp;
    };
    std::vector<Dozer> dozers_;
};

} // namespace engine
