#include "engine/tween/TransformTweens.h"

#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

TweenHandle Targeted(TweenHandle h, Transform& t) {
    h.SetTarget(&t);
    return h;
}

Vec3 WorldPosition(const Transform& t) { return t.position(); }
void SetWorldPosition(Transform& t, Vec3 v) { t.SetPosition(v); }
Vec3 LocalPosition(const Transform& t) { return t.localPosition(); }
void SetLocalPosition(Transform& t, Vec3 v) { t.SetLocalPosition(v); }
Vec3 LocalScale(const Transform& t) { return t.localScale(); }
void SetLocalScale(Transform& t, Vec3 v) { t.SetLocalScale(v); }

// One axis of a vector property; the other axes are read fresh on every write. The property's
// accessors are template arguments, so that each write calls them directly.
template <Vec3 (*Get)(const Transform&), void (*Set)(Transform&, Vec3)>
TweenHandle AxisTween(Transform& t, int axis, float to, float duration) {
    Transform* p = &t;
    return Targeted(Tweens::To([p, axis] {
                                   const Vec3 v = Get(*p);
                                   return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
                               },
                               [p, axis](float value) {
                                   Vec3 v = Get(*p);
                                   (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
                                   Set(*p, v);
                               },
                               to, duration),
                    t);
}

TweenHandle RotateTween(Transform& t, Vec3 to, float duration, RotateMode mode, bool world) {
    Transform* p = &t;
    TweenHandle h;
    if (world) {
        h = Tweens::To(
            [p] {
                const Vec3 e = p->localEulerAngles();
                return Vec3(e.x, e.y, p->rotationZ());
            },
            [p](Vec3 v) {
                const Vec3 e = p->localEulerAngles();
                p->SetLocalEulerAngles({v.x, v.y, e.z});
                p->SetRotationZ(v.z);
            },
            to, duration);
    } else {
        h = Tweens::To([p] { return p->localEulerAngles(); }, [p](Vec3 v) { p->SetLocalEulerAngles(v); }, to,
                       duration);
    }
    if (TweenData* d = TweenManager::Find(h.key())) {
        d->shortestAngles = mode == RotateMode::Fast;
        d->relative = mode == RotateMode::LocalAxisAdd;
    }
    return Targeted(h, t);
}

} // namespace

TweenHandle DOMove(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return Targeted(Tweens::To([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, to, duration), t);
}
TweenHandle DOMoveX(Transform& t, float to, float duration) { return AxisTween<WorldPosition, SetWorldPosition>(t, 0, to, duration); }
TweenHandle DOMoveY(Transform& t, float to, float duration) { return AxisTween<WorldPosition, SetWorldPosition>(t, 1, to, duration); }
TweenHandle DOMoveZ(Transform& t, float to, float duration) { return AxisTween<WorldPosition, SetWorldPosition>(t, 2, to, duration); }

TweenHandle DOLocalMove(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return Targeted(
        Tweens::To([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, to, duration), t);
}
TweenHandle DOLocalMoveX(Transform& t, float to, float duration) { return AxisTween<LocalPosition, SetLocalPosition>(t, 0, to, duration); }
TweenHandle DOLocalMoveY(Transform& t, float to, float duration) { return AxisTween<LocalPosition, SetLocalPosition>(t, 1, to, duration); }
TweenHandle DOLocalMoveZ(Transform& t, float to, float duration) { return AxisTween<LocalPosition, SetLocalPosition>(t, 2, to, duration); }

TweenHandle DOScale(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return Targeted(Tweens::To([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, to, duration), t);
}
TweenHandle DOScale(Transform& t, float to, float duration) { return DOScale(t, Vec3(to, to, to), duration); }
TweenHandle DOScaleX(Transform& t, float to, float duration) { return AxisTween<LocalScale, SetLocalScale>(t, 0, to, duration); }
TweenHandle DOScaleY(Transform& t, float to, float duration) { return AxisTween<LocalScale, SetLocalScale>(t, 1, to, duration); }
TweenHandle DOScaleZ(Transform& t, float to, float duration) { return AxisTween<LocalScale, SetLocalScale>(t, 2, to, duration); }

TweenHandle DORotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
    return RotateTween(t, to, duration, mode, true);
}
TweenHandle DOLocalRotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
    return RotateTween(t, to, duration, mode, false);
}

} // namespace engine
