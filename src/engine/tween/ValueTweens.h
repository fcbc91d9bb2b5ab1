#pragma once
#include "engine/Math.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Colour, alpha and fill tweens of anything drawn: any type with
//   Color color() const; void SetColor(Color);            (DOColor, DOFade)
//   float fillAmount() const; void SetFillAmount(float);  (DOFillAmount)
// The target is the object itself (Tweens::Kill(&sprite)). A component dies with its object and
// takes its tweens along; any other type must outlive its tweens (or Kill them first).
// The accessors work on the packed value, so that each write calls them straight.
template <class T>
TweenHandle DOColor(T& target, Color to, float duration) {
    T* p = &target;
    TweenHandle h = detail::PackedTween(
        4, [p] { return PackColor(p->color()); }, [p](const TweenValue& v) { p->SetColor(UnpackColor(v)); },
        PackColor(to), duration);
    h.SetTarget(&target);
    return h;
}

// Changes only the alpha of the colour; the rest stays whatever it is meanwhile.
template <class T>
TweenHandle DOFade(T& target, float alpha, float duration) {
    T* p = &target;
    TweenHandle h = detail::PackedTween(
        1, [p] { return PackFloat(p->color().a); },
        [p](const TweenValue& v) {
            Color c = p->color();
            c.a = UnpackFloat(v);
            p->SetColor(c);
        },
        PackFloat(alpha), duration);
    h.SetTarget(&target);
    return h;
}

template <class T>
TweenHandle DOFillAmount(T& target, float to, float duration) {
    T* p = &target;
    TweenHandle h = detail::PackedTween(
        1, [p] { return PackFloat(p->fillAmount()); }, [p](const TweenValue& v) { p->SetFillAmount(UnpackFloat(v)); },
        PackFloat(to), duration);
    h.SetTarget(&target);
    return h;
}

} // namespace engine
