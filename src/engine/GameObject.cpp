#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/StackCopy.h"
#include "engine/tween/TweenManager.h"

namespace engine {

GameObject::GameObject(Token, Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Engine::Current().scene().CreateObject(name, parent);
}

GameObject* GameObject::CreateTemplate(const std::string& name, Builder builder) {
    GameObject* go = Create(name);
    go->SetActive(false);
    go->builder_ = std::move(builder);
    if (go->builder_) go->builder_(*go);
    return go;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    // Built inactive, so its components wake with their template values in place.
    GameObject* go = Create(original.name_);
    go->activeSelf_ = false;
    go->activeInHierarchy_ = false;
    go->tag_ = original.tag_;
    go->builder_ = original.builder_;
    if (go->builder_) go->builder_(*go);
    go->transform_.SetLocalScale(original.transform_.localScale());
    go->transform_.SetLocalEulerAngles(original.transform_.localEulerAngles());
    go->transform_.SetParent(parent, false);
    go->transform_.SetLocalPosition({0, 0, 0});
    go->SetActive(original.activeSelf_);
    return go;
}

GameObject* GameObject::Find(const std::string& name) { return Engine::Current().scene().Find(name); }


void GameObject::Attach(std::shared_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(component);
    component->serial_ = scene_->nextSerial_++;
    if (activeInHierarchy()) {
        scene_->Wake(component.get());
        component->DoAwake();
        if (component->enabled_ && !component->destroyed_) component->DoEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    if (!active && idleMark_ && idleIndex_ < idleMark_->firstIdle) idleMark_->firstIdle = idleIndex_;
    OnHierarchyChanged(was);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != wasActiveInHierarchy) PropagateActivation(now);
    else activeInHierarchy_ = now;
}

void GameObject::PropagateActivation(bool nowActive) {
    activeInHierarchy_ = nowActive;
    if (nowActive) {
        for (const auto& c : components_) scene_->Wake(c.get());
    } else {
        scene_->trim_ = true;
    }
    // Components added by a callback below are handled by Attach itself, so the walk stops
    // at the ones there now; nothing leaves the list while the scene holds back dropping
    // destroyed ones, which also keeps this object and its children allocated.
    const Scene::FlushHold hold(*scene_);
    const size_t count = components_.size();
    // The calls are asked first whether they have anything to do: most have not.
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) c->DoAwake();
            if (!activeInHierarchy_) return; // a callback deactivated us again
            if (c->enabled_ && !c->enabledCalled_) c->DoEnable();
        } else {
            if (c->enabledCalled_) c->DoDisable();
            if (!c->routines_.empty()) c->StopAllRoutines();
        }
    }
    const auto& children = transform_.children_;
    if (children.empty()) return;
    auto visit = [this](Transform* child) {
        GameObject& go = child->gameObject();
        if (go.destroyed_ || !go.activeSelf_ || child->parent() != &transform_) return;
        if (go.activeInHierarchy_ != activeInHierarchy_) go.PropagateActivation(activeInHierarchy_);
    };
    // A piece has its sprite alone below it: one child needs no copy of the list.
    if (children.size() == 1) return visit(children.front());
    const StackCopy kids(children);
    for (Transform* child : kids) visit(child);
}

void GameObject::MarkDestroyed() {
    if (destroyed_) return;
    const StackCopy kids(transform_.children());
    for (Transform* child : kids) child->gameObject().MarkDestroyed();
    const StackCopy comps(components_);
    for (const auto& c : comps) c->DoDestroy();
    destroyed_ = true;
    TweenManager::TargetDestroyed(this);
    TweenManager::TargetDestroyed(&transform_);
    activeInHierarchy_ = false;
    transform_.DetachFromParent();
    // Children are destroyed with us; forget them so nothing walks dead links.
    for (Transform* child : transform_.children_) {
        child->parent_ = nullptr;
        child->Moved();
    }
    transform_.children_.clear();
    scene_->hasDestroyed_ = true;
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->MarkDestroyed();
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->DoDestroy();
    component->owner_->scene_->hasDestroyed_ = true;
}

} // namespace engine
