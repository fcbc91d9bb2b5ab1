#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class Colorable;

// A clickable control. Give its object a collider: the input system's pointer callbacks
// (PointerHandler) press it, and a release over it raises onClick. The same steps can be
// driven directly: OnPointerDown when a press lands on it, OnPointerDrag as the pressing
// pointer moves in or out, OnPointerUp when it is released. While pressed and over it,
// the tint target (the first colourable component of the object unless set) is
// multiplied by pressedTint; while disabled by disabledTint, and it takes no presses.
class Button : public Component, public PointerHandler {
public:
    Event<> onClick;
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    Color disabledTint{0.5f, 0.5f, 0.5f, 1};

    void OnPointerDown();
    void OnPointerDrag(bool inside);
    void OnPointerUp(bool inside);
    // The press was taken away (focus lost, another handler took the pointer): no click.
    void OnPointerCancel();
    // Raises onClick as a release inside would (keys, tests); nothing while disabled.
    void Click();

    bool isEnabled() const { return interactable_; }
    void SetIsEnabled(bool enabled);
    bool isPressed() const { return pressed_; }
    // A component that also implements Colorable; null goes back to the object's own.
    void SetTintTarget(Component* target);

    // The input system's callbacks.
    void OnMouseDown() override { OnPointerDown(); }
    void OnMouseEnter() override { OnPointerDrag(true); }
    void OnMouseExit() override { OnPointerDrag(false); }
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;

protected:
    void OnDisable() override;

private:
    Colorable* Target();
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    bool over_ = false;
    bool tinted_ = false;
    bool releasedPress_ = false; // OnMouseUp ended a press; OnMouseUpAsButton may click
    Color base_;
    Color applied_;
    Ref<Component> target_;
};

} // namespace engine
