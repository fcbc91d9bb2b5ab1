#include "engine/Scene.h"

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

// Walks the components of active objects in update order; objects made during the walk wait
// for the next frame, and an object deactivated by one of its components skips the rest.
template <class Fn>
void Scene::ForEachActiveComponent(Fn&& fn) {
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i].get();
        if (!o->activeInHierarchy()) continue;
        // Components stay allocated until the end of the frame, so a raw pointer is safe here
        // even when one of them destroys itself.
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->isActiveAndEnabled()) fn(*c);
            if (!o->activeInHierarchy()) break;
        }
    }
}

void Scene::UpdatePass() {
    ForEachActiveComponent([](Component& c) {
        c.DoStart();
        if (!c.noUpdate_ && c.isActiveAndEnabled()) c.Update();
    });
}

void Scene::LateUpdatePass() {
    ForEachActiveComponent([](Component& c) {
        if (c.started_ && !c.noLateUpdate_) c.LateUpdate();
    });
}

void Scene::ApplicationPause(bool paused) {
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
    if (!hasDestroyed_) return;
    hasDestroyed_ = false;
    // Objects die last, after their components, so a dying component's object stays valid.
    for (auto& o : objects_)
        if (!o->IsDestroyed())
            std::erase_if(o->components_, [](const auto& c) { return c->IsDestroyed(); });
    std::erase_if(objects_, [](const auto& o) { return o->IsDestroyed(); });
}

void Scene::Clear(const std::string& newName) {
    const auto snapshot = objects_;
    for (const auto& o : snapshot) {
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
    for (const auto& o : snapshot)
        if (!o->IsDestroyed()) GameObject::Destroy(o.get());
    hasDestroyed_ = true;
    FlushDestroyed();
}

} // namespace engine
