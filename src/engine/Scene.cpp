/*
 * Owns the scene's objects and runs their components once a frame, through two lists of plain
 * pointers sorted by serial. UpdatePass starts and updates what is listed, LateUpdatePass runs the
 * started ones and then trims both lists, and FlushDestroyed releases what died. Callbacks may
 * wake, doze or destroy components in the middle of a walk, so insertions adjust the walk's
 * indexes, while removals wait for the trim or the flush. A flush therefore belongs after the
 * passes, not inside one.
 */
#include "engine/Scene.h"

#include "engine/Time.h"

#include <algorithm>

namespace engine {

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(const std::string& name, Transform* parent) {
    auto go = std::make_shared<GameObject>(GameObject::Token{}, *this, name);
    objects_.push_back(go);
    if (parent) go->transform().SetParent(parent, false);
    return go.get();
}

GameObject* Scene::Find(const std::string& name, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->IsDestroyed() || o->name() != name) continue;
        if (includeInactive || o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->IsDestroyed() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

namespace {
bool BySerial(const Component* a, uint64_t serial) { return a->serial() < serial; }
} // namespace

void Scene::Wake(Component* c) {
    if (c->destroyed_) return;
    // One not yet started joins the LateUpdate list later, when UpdatePass has run its Start.
    if (c->started_ && !c->noLateUpdate_) KeepLate(c);
    if (c->listed_ || (c->started_ && c->noUpdate_)) return;
    c->listed_ = true;
    const auto at = std::lower_bound(behaviours_.begin(), behaviours_.end(), c->serial_, BySerial);
    // With the walk at index 4, an insertion at 2 or 4 pushes the current component to 5; without
    // this step the loop would come to it again and update it twice.
    if (walking_ && static_cast<size_t>(at - behaviours_.begin()) <= walkAt_) ++walkAt_;
    behaviours_.insert(at, c);
}

void Scene::KeepLate(Component* c) {
    const auto at = std::lower_bound(lateBehaviours_.begin(), lateBehaviours_.end(), c->serial_, BySerial);
    if (at != lateBehaviours_.end() && *at == c) return;
    if (lateWalking_) {
        if (static_cast<size_t>(at - lateBehaviours_.begin()) <= lateAt_) ++lateAt_;
        // The pass stops at a fixed end, so an insertion moves that end by one; otherwise the last
        // component would drop out of this pass.
        ++lateEnd_;
    }
    lateBehaviours_.insert(at, c);
}

void Scene::Doze(Component& c, CatchUp catchUp) {
    c.noUpdate_ = true;
    trim_ = true;
    dozers_.push_back({&c, catchUp});
}

void Scene::Rouse(Component& c) {
    const auto it = std::find_if(dozers_.begin(), dozers_.end(), [&c](const Dozer& d) { return d.component == &c; });
    if (it != dozers_.end()) dozers_.erase(it);
    // Cleared before Wake, which turns away a started component that has the flag set.
    c.noUpdate_ = false;
    // An inactive one is listed again when it is activated or enabled.
    if (c.isActiveAndEnabled()) Wake(&c);
}

uint64_t Scene::UpdatesPast(const Component& c) const {
    // Say the fifth pass is at serial 7: serial 3 has had 5 passes, while 7, still in its own
    // update, and 9 have had 4.
    if (walking_ && walkAt_ < behaviours_.size() && c.serial_ >= behaviours_[walkAt_]->serial_) return passes_ - 1;
    return passes_;
}

// Components added during the walk (a serial past the walk's start) wait for the next frame;
// one activated during the walk further down the list runs in this one.
void Scene::UpdatePass() {
    if (Time::deltaTime != passDelta_ || Time::unscaledDeltaTime != passUnscaled_) {
        passDelta_ = Time::deltaTime;
        passUnscaled_ = Time::unscaledDeltaTime;
        // Runs before the count goes up and before the walk starts, so UpdatesPast gives a dozer
        // the passes already finished and nothing of the new one.
        for (const Dozer& d : dozers_) d.catchUp(*d.component);
    }
    ++passes_;
    const uint64_t limit = nextSerial_;
    walking_ = true;
    for (walkAt_ = 0; walkAt_ < behaviours_.size(); ++walkAt_) {
        // Components stay allocated until the end of the frame, so this pointer stays valid
        // even when a component destroys itself or another one.
        Component& c = *behaviours_[walkAt_];
        if (c.serial_ >= limit) break;
        if (!c.isActiveAndEnabled()) continue;
        if (!c.started_) {
            c.DoStart();
            KeepLate(&c);
            if (!c.isActiveAndEnabled()) continue;
        }
        if (!c.noUpdate_) {
            c.Update();
            if (c.noUpdate_) trim_ = true;
        }
    }
    walking_ = false;
}

// Walks the components in the order they were added; one activated by a LateUpdate further
// down the list runs in this pass, as it would had it stayed listed while inactive.
void Scene::LateUpdatePass() {
    lateWalking_ = true;
    lateEnd_ = lateBehaviours_.size();
    for (lateAt_ = 0; lateAt_ < lateEnd_; ++lateAt_) {
        Component& c = *lateBehaviours_[lateAt_];
        if (!c.isActiveAndEnabled() || !c.started_ || c.noLateUpdate_) continue;
        c.LateUpdate();
        if (c.noLateUpdate_) trim_ = true;
    }
    lateWalking_ = false;
    if (!trim_ && !hasDestroyed_) return;
    trim_ = false;
    std::erase_if(behaviours_, [](Component* c) {
        const bool off = c->destroyed_ || (c->started_ && c->noUpdate_) || !c->isActiveAndEnabled();
        // Without this, Wake would take the component for listed and not put it back.
        if (off) c->listed_ = false;
        return off;
    });
    std::erase_if(lateBehaviours_, [](const Component* c) {
        return c->destroyed_ || (c->started_ && c->noLateUpdate_) || !c->isActiveAndEnabled();
    });
}

void Scene::ApplicationPause(bool paused) {
    // Taken once and walked by index: objects created by a callback may move the vector's storage,
    // and they are not told of this pause.
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i].get();
        if (!o->activeInHierarchy()) continue;
        const auto comps = o->components_;
        for (const auto& c : comps)
            if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void Scene::FlushDestroyed() {
    if (!hasDestroyed_ || flushHeld_ > 0) return;
    hasDestroyed_ = false;
    // These lists hold plain pointers and the tests read the component, so they are cleaned before
    // the components themselves are released below.
    std::erase_if(behaviours_, [](const Component* c) { return c->IsDestroyed(); });
    std::erase_if(lateBehaviours_, [](const Component* c) { return c->IsDestroyed(); });
    std::erase_if(dozers_, [](const Dozer& d) { return d.component->IsDestroyed(); });
    // Objects die last, after their components, so a dying component's object stays valid.
    for (auto& o : objects_)
        if (!o->IsDestroyed()) {
            o->ForgetFoundIfDestroyed();
            std::erase_if(o->components_, [](const auto& c) { return c->IsDestroyed(); });
        }
    std::erase_if(objects_, [](const auto& o) { return o->IsDestroyed(); });
}

void Scene::Clear(const std::string& newName) {
    const auto snapshot = objects_;
    for (const auto& o : snapshot) {
        // Roots alone are asked whether they persist, so the flag on a child has no say here.
        if (o->IsDestroyed() || o->transform().parent()) continue;
        if (!o->persistent()) GameObject::Destroy(o.get());
    }
    FlushDestroyed();
    name_ = newName;
}

void Scene::DestroyAll() {
    const auto snapshot = objects_;
    for (const auto& o : snapshot)
        if (!o->IsDestroyed() && !o->transform().parent()) GameObject::Destroy(o.get());
    // A second round takes whatever the destruction of the roots left standing.
    for (const auto& o : snapshot)
        if (!o->IsDestroyed()) GameObject::Destroy(o.get());
    hasDestroyed_ = true;
    FlushDestroyed();
}

} // namespace engine
