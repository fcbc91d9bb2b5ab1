#pragma once
#include "engine/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Colour, alpha and fill tweens of anything drawn: any type with
//   Color color() const; void SetColor(Color);            (DOColor, DOFade)
//   float fillAmount() const; void SetFillAmount(float);  (DOFillAmount)
// The target is the object itself (Tweens::Kill(&sprite)). A component dies with its object and
// takes its tweens along; any other type must outlive its tweens (or Kill them first).
template <class T>
TweenHandle DOColor(T& target, Color to, float duration) {
    T* p = &target;
    TweenHandle h = Tweens::To([p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, to, duration);
    h.SetTarget(&target);
    return h;
}

// Changes only the alpha of the colour; the rest stays whatever it is meanwhile.
template <class T>
TweenHandle DOFade(T& target, float alpha, float duration) {
    T* p = &target;
    TweenHandle h = Tweens::To(
        [p] { return p->color().a; },
        [p](float a) {
            Color c = p->color();
            c.a = a;
            p->SetColor(c);
        },
        alpha, duration);
    h.SetTarget(&target);
    return h;
}

template <class T>
TweenHandle DOFillAmount(T& target, float to, float duration) {
    T* p = &target;
    TweenHandle h =
        Tweens::To([p] { return p->fillAmount(); }, [p](float v) { p->SetFillAmount(v); }, to, duration);
    h.SetTarget(&target);
    return h;
}

} // namespace engine
