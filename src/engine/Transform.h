#pragma once
#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

// Position, scale and rotation of a scene object relative to its parent. The game is 2D:
// rotation turns about the z axis (degrees, unbounded so tweens may spin past 360); z of a
// position is depth (smaller z is drawn in front).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Reshaped();
        Moved();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        Reshaped();
        Moved();
    }
    float localRotationZ() const { return localEuler_.z; }
    void SetLocalRotationZ(float degrees) {
        localEuler_.z = degrees;
        Reshaped();
        Moved();
    }

    // Kept from the last read until this transform or one above it changes; the same value
    // the walk up the parents gives.
    Vec3 position() const {
        if (!worldKept_) KeepPosition();
        return world_;
    }
    void SetPosition(Vec3 world);
    // SetPosition, then position(), in one call: the world position as it reads back through
    // the parents, which may differ from `world` in the last bits.
    Vec3 SetPositionRead(Vec3 world);
    float rotationZ() const;      // world rotation about z, degrees
    void SetRotationZ(float degrees);
    Vec3 lossyScale() const;

    // World point of a local point and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Re-parents; by default the world position, rotation and scale stay as they are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* Find(const std::string& name) const; // direct child by name, or a/b/c path

private:
    friend class GameObject;
    void DetachFromParent();
    // This transform or one above it changed: every kept world position below goes.
    void Moved() {
        if (!keptBelow_) return;
        // Most transforms that keep a position have nothing below them: no walk to call.
        if (children_.empty()) {
            worldKept_ = false;
            keptBelow_ = false;
        } else {
            ForgetKept();
        }
    }
    void ForgetKept();
    void KeepPosition() const;
    // A point of this transform's space in its parent's space.
    Vec3 Place(Vec3 p) const { return plain_ ? p + localPosition_ : PlaceShaped(p); }
    Vec3 PlaceShaped(Vec3 p) const;
    // Most transforms neither scale nor turn: for those a point only moves by the local
    // position, which is exactly what the full sum gives (times one, a turn of zero).
    void Reshaped() {
        plain_ = localEuler_.z == 0 && localScale_.x == 1 && localScale_.y == 1 && localScale_.z == 1;
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    Vec3 localEuler_{};
    mutable Vec3 world_{};
    mutable bool worldKept_ = false;
    // This transform or one below it keeps a world position (never false while one does).
    mutable bool keptBelow_ = false;
    bool plain_ = true; // scale one, no turn about z
};

} // namespace engine
