/*
 * Builds tweens of a transform's position, scale and angles. Each public function picks a getter
 * and setter pair and goes through VectorTween for a whole vector or AxisTween for one component.
 * Both wrap the pair in lambdas over packed values and give them to TransformTween, which creates
 * the tween in the running manager and attaches it to the transform. Rotations then pass through
 * RotateTween, which sets their mode on the new tween.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// A tween of a transform's value, made straight in the pool with its axes packed here (not
// through Tweens::To, whose wrapper would add a call to every write), the transform its target.
template <class Getter, class Setter>
TweenHandle TransformTween(Transform& t, int dims, Getter get, Setter set, TweenValue end, float duration) {
    // With no manager running the caller gets an empty handle, and nothing is animated.
    TweenManager* m = TweenManager::Running();
    if (!m) return {};
    // dims is the number of packed components in use, 3 for a vector and 1 for an axis; the
    // getter, setter and end value must all pack the same number.
    TweenData& d = m->NewTweener(dims, std::move(get), std::move(set), end, duration);
    // The accessors keep a bare pointer to the transform, so the tween must not go on running
    // after it is gone; this names the objects its life is tied to.
    m->SetLifeObject(d, &t, &t.gameObject());
    return TweenHandle(m->KeyOf(d));
}

// A whole vector property; the accessors are template arguments, so that each write calls
// them directly.
template <Vec3 (*Get)(const Transform&), void (*Set)(Transform&, Vec3)>
TweenHandle VectorTween(Transform& t, Vec3 to, float duration) {
    // The lambdas run long after this call has returned, so they capture a pointer by value. The
    // transform must stay at the same address meanwhile.
    Transform* p = &t;
    return TransformTween(
        t, 3, [p] { return PackVec3(Get(*p)); }, [p](const TweenValue& v) { Set(*p, UnpackVec3(v)); }, PackVec3(to),
        duration);
}

// One axis of a vector property; the other axes are read fresh on every write.
template <Vec3 (*Get)(const Transform&), void (*Set)(Transform&, Vec3)>
TweenHandle AxisTween(Transform& t, int axis, float to, float duration) {
    Transform* p = &t;
    return TransformTween(
        t, 1,
        [p, axis] {
            // Axis 0 is x, 1 is y, and any other number means z; the setter below uses the same
            // rule.
            const Vec3 v = Get(*p);
            return PackFloat(axis == 0 ? v.x : axis == 1 ? v.y : v.z);
        },
        [p, axis](const TweenValue& value) {
            // This lets DOMoveX and DOMoveY run together on one transform: each replaces its own
            // component and keeps what the other has just written. A vector saved at the start
            // would undo the other tween's progress.
            Vec3 v = Get(*p);
            (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = UnpackFloat(value);
            Set(*p, v);
        },
        PackFloat(to), duration);
}

// Plain functions with one common signature, so that they can serve as template arguments above; a
// getter and its setter must use the same space.
Vec3 WorldPosition(const Transform& t) { return t.position(); }
void SetWorldPosition(Transform& t, Vec3 v) { t.SetPosition(v); }
Vec3 LocalPosition(const Transform& t) { return t.localPosition(); }
void SetLocalPosition(Transform& t, Vec3 v) { t.SetLocalPosition(v); }
Vec3 LocalScale(const Transform& t) { return t.localScale(); }
void SetLocalScale(Transform& t, Vec3 v) { t.SetLocalScale(v); }
// DORotate's angles: x and y local, z the world rotation.
Vec3 MixedAngles(const Transform& t) {
    const Vec3 e = t.localEulerAngles();
    return Vec3(e.x, e.y, t.rotationZ());
}
void SetMixedAngles(Transform& t, Vec3 v) {
    // The current local z is written back with the new x and y, and the world angle then goes
    // through its own setter. Putting v.z into the local angles would treat a world angle as one
    // relative to the parent.
    const Vec3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({v.x, v.y, e.z});
    t.SetRotationZ(v.z);
}
Vec3 LocalAngles(const Transform& t) { return t.localEulerAngles(); }
void SetLocalAngles(Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); }

TweenHandle RotateTween(TweenHandle h, RotateMode mode) {
    // Looked up again because only the handle is passed in; an empty one is returned untouched.
    if (TweenData* d = TweenManager::Find(h.key())) {
        // Both flags are assigned, so a mode that is neither Fast nor LocalAxisAdd leaves both
        // false.
        d->shortestAngles = mode == RotateMode::Fast;
        d->relative = mode == RotateMode::LocalAxisAdd;
    }
    return h;
}

} // namespace

// World accessors here, local ones in the DOLocalMove group: under a parent at (5, 0, 0) without
// rotation or scale, a target of (1, 0, 0) ends at world x 1 here and at world x 6 there.
TweenHandle DOMove(Transform& t, Vec3 to, float duration) { return VectorTween<WorldPosition, SetWorldPosition>(t, to, duration); }
TweenHandle DOMoveX(Transform& t, float to, float duration) { return AxisTween<WorldPosition, SetWorldPosition>(t, 0, to, duration); }
TweenHandle DOMoveY(Transform& t, float to, float duration) { return AxisTween<WorldPosition, SetWorldPosition>(t, 1, to, duration); }
TweenHandle DOMoveZ(Transform& t, float to, float duration) { return AxisTween<WorldPosition, SetWorldPosition>(t, 2, to, duration); }

TweenHandle DOLocalMove(Transform& t, Vec3 to, float duration) { return VectorTween<LocalPosition, SetLocalPosition>(t, to, duration); }
TweenHandle DOLocalMoveX(Transform& t, float to, float duration) { return AxisTween<LocalPosition, SetLocalPosition>(t, 0, to, duration); }
TweenHandle DOLocalMoveY(Transform& t, float to, float duration) { return AxisTween<LocalPosition, SetLocalPosition>(t, 1, to, duration); }
TweenHandle DOLocalMoveZ(Transform& t, float to, float duration) { return AxisTween<LocalPosition, SetLocalPosition>(t, 2, to, duration); }

TweenHandle DOScale(Transform& t, Vec3 to, float duration) { return VectorTween<LocalScale, SetLocalScale>(t, to, duration); }
// A single factor sets all three axes, z included.
TweenHandle DOScale(Transform& t, float to, float duration) { return DOScale(t, Vec3(to, to, to), duration); }
TweenHandle DOScaleX(Transform& t, float to, float duration) { return AxisTween<LocalScale, SetLocalScale>(t, 0, to, duration); }
TweenHandle DOScaleY(Transform& t, float to, float duration) { return AxisTween<LocalScale, SetLocalScale>(t, 1, to, duration); }
TweenHandle DOScaleZ(Transform& t, float to, float duration) { return AxisTween<LocalScale, SetLocalScale>(t, 2, to, duration); }

// The mode is applied after the tween is made but before the caller receives the handle.
TweenHandle DORotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
    return RotateTween(VectorTween<MixedAngles, SetMixedAngles>(t, to, duration), mode);
}
// Differs from DORotate in z alone, which is local here, so a parent's rotation still adds to it.
TweenHandle DOLocalRotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
    return RotateTween(VectorTween<LocalAngles, SetLocalAngles>(t, to, duration), mode);
}

} // namespace engine
