#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/render/Colorable.h"

namespace engine {
namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
} // namespace

Colorable* Button::Target() {
    if (Component* t = target_.Get()) return dynamic_cast<Colorable*>(t);
    for (const auto& c : gameObject().components())
        if (!c->IsDestroyed())
            if (auto* col = dynamic_cast<Colorable*>(c.get())) return col;
    return nullptr;
}

void Button::SetTintTarget(Component* target) {
    // Restore the old target before switching, so no stale tint is left behind.
    const bool wasTinted = tinted_;
    if (tinted_) {
        if (Colorable* t = Target(); t && t->color() == applied_) t->SetColor(base_);
        tinted_ = false;
    }
    target_ = target && dynamic_cast<Colorable*>(target) ? Ref<Component>(target) : Ref<Component>();
    if (wasTinted) ApplyTint();
}

void Button::ApplyTint() {
    Colorable* t = Target();
    if (!t) return;
    const bool wantPressed = interactable_ && pressed_ && over_;
    const bool wantDisabled = !interactable_;
    if (!wantPressed && !wantDisabled) {
        // Back to the colour it had, unless someone changed it since we tinted it.
        if (tinted_ && t->color() == applied_) t->SetColor(base_);
        tinted_ = false;
        return;
    }
    if (!tinted_ || t->color() != applied_) base_ = t->color();
    applied_ = Multiply(base_, wantDisabled ? disabledTint : pressedTint);
    t->SetColor(applied_);
    tinted_ = true;
}

void Button::OnPointerDown() {
    releasedPress_ = false;
    if (!interactable_ || !isActiveAndEnabled()) return;
    pressed_ = true;
    over_ = true;
    ApplyTint();
}

void Button::OnPointerDrag(bool inside) {
    if (!pressed_ || over_ == inside) return;
    over_ = inside;
    ApplyTint();
}

void Button::OnPointerUp(bool inside) {
    if (!pressed_) return;
    pressed_ = false;
    over_ = false;
    ApplyTint();
    if (inside && interactable_ && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerCancel() {
    if (!pressed_) return;
    pressed_ = false;
    over_ = false;
    ApplyTint();
}

void Button::OnMouseUp() {
    releasedPress_ = pressed_;
    OnPointerUp(false);
}

void Button::OnMouseUpAsButton() {
    // Comes right after OnMouseUp when the release is over the pressed collider.
    if (!releasedPress_) return;
    releasedPress_ = false;
    Click();
}

void Button::Click() {
    if (interactable_ && isActiveAndEnabled()) onClick.Invoke();
}

void Button::SetIsEnabled(bool enabled) {
    if (interactable_ == enabled) return;
    interactable_ = enabled;
    if (!enabled) {
        pressed_ = false;
        over_ = false;
    }
    ApplyTint();
}

void Button::OnDisable() {
    // A press does not survive the button being hidden; the disabled tint does.
    if (pressed_) OnPointerCancel();
}

} // namespace engine
