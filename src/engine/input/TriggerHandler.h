#pragma once

namespace engine {

class Collider2D;

// Overlap callbacks for a component whose object carries a collider. A pair of colliders
// reports while they overlap and at least one of them is a trigger: Enter in the first frame,
// Stay in every later frame, Exit in the frame they part (or one of them is disabled,
// deactivated or destroyed).
class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
};

} // namespace engine
