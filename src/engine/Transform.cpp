#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// Out of line, so that the one step under a plain root needs no frame of its own.
[[gnu::noinline]] Vec3 SetAndRead(Transform& t, Vec3 world) {
    t.SetPosition(world);
    return t.position();
}
} // namespace

Vec3 Transform::PlaceShaped(Vec3 p) const {
    return Rotate(Vec3::Scale(p, localScale_), localEuler_.z) + localPosition_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent_) p = t->Place(p);
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    if (plain_) return p - localPosition_;
    p = Rotate(p - localPosition_, -localEuler_.z);
    auto div = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

// One walk up the parents both sums the point and marks them as keeping one below (a mark
// already set stays: the marks always run unbroken up to the root).
void Transform::KeepPosition() const {
    Vec3 p = localPosition_;
    keptBelow_ = true;
    for (const Transform* t = parent_; t; t = t->parent_) {
        p = t->Place(p);
        t->keptBelow_ = true;
    }
    world_ = p;
    worldKept_ = true;
}

[[gnu::noinline]] void Transform::ForgetKept() {
    worldKept_ = false;
    keptBelow_ = false;
    for (Transform* c : children_)
        if (c->keptBelow_) c->ForgetKept();
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Moved();
}

// Setting moved this transform, so nothing here is kept any more: the sum is walked at once.
Vec3 Transform::SetPositionRead(Vec3 world) {
    const Transform* p = parent_;
    if (!p || p->parent_ || !p->plain_) [[unlikely]]
        return SetAndRead(*this, world);
    // Right under a root that neither scales nor turns (where the board's pieces sit): the
    // walk down and the walk back up are one step each, the same sums they make.
    localPosition_ = world - p->localPosition_;
    // Moved: what is kept below goes (this transform's own marks are set again just after).
    for (Transform* c : children_)
        if (c->keptBelow_) c->ForgetKept();
    world_ = localPosition_ + p->localPosition_;
    worldKept_ = true;
    keptBelow_ = true;
    p->keptBelow_ = true;
    return world_;
}

float Transform::rotationZ() const { return localEuler_.z + (parent_ ? parent_->rotationZ() : 0.0f); }

void Transform::SetRotationZ(float degrees) {
    localEuler_.z = degrees - (parent_ ? parent_->rotationZ() : 0.0f);
    Reshaped();
    Moved();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    // A child is listed once; the ones made or moved here last are found first.
    auto& sib = parent_->children_;
    const auto it = std::find(sib.rbegin(), sib.rend(), this);
    if (it != sib.rend()) sib.erase(std::next(it).base());
    parent_ = nullptr;
    Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // One walk up the new parents looks for a cycle and for a scale or a turn among them.
    bool plainAbove = true;
    for (const Transform* t = parent; t; t = t->parent_) {
        if (t == this) return; // never make a cycle
        plainAbove = plainAbove && t->plain_;
    }
    if (worldPositionStays && plainAbove) {
        for (const Transform* t = parent_; t && plainAbove; t = t->parent_) plainAbove = t->plain_;
        if (plainAbove) {
            // Neither the old parents nor the new ones scale or turn: the world rotation is the
            // local one plus a turn of zero and the world scale is the local one, in both places;
            // only the position moves to the new parent's space. The same sums as below.
            const Vec3 worldPos = position();
            const bool wasActive = owner_->activeInHierarchy();
            DetachFromParent();
            parent_ = parent;
            if (parent_) parent_->children_.push_back(this);
            localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
            localEuler_.z = (localEuler_.z + 0.0f) - 0.0f;
            Moved();
            owner_->OnHierarchyChanged(wasActive);
            return;
        }
    }
    const Vec3 worldPos = position();
    const float worldRot = rotationZ();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        auto div = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Reshaped();
        Moved();
    }
    owner_->OnHierarchyChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(const std::string& name) const {
    const size_t slash = name.find('/');
    const std::string head = name.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name() == head) {
            if (slash == std::string::npos) return c;
            if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

} // namespace engine
