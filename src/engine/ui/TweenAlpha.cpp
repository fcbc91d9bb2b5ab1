/*
 * Turns each tween sample into a clamped alpha for the object's Colorable components.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/GameObject.h"
#include "engine/render/Colorable.h"

namespace engine {

void TweenAlpha::OnSample(float f) {
    for (Colorable* c : gameObject().GetComponents<Colorable>()) c->SetAlpha(Clamp01(from + (to - from) * f));
}

} // namespace engine
