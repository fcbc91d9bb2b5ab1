#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

class UISpringMover;

// A window onto content larger than itself, moved by dragging (the stage list of the world
// map). The scroll view sits on the object that holds the window's clipping group (a
// UIPanel); it moves that object, and shifts the group's clip rectangle back by as much,
// so the window stays where it is while everything below the object scrolls through it.
// What callers may rely on:
// - Position is the object's local position along the axis (vertical: y, so a larger
//   position shows content further down; horizontal: x). Lengths are in the parent's units.
// - A press on any collider below the object, or on no collider inside the window, starts
//   a drag once the pointer has moved `dragThreshold` along the axis; the drag then takes
//   the press (Input::TakePress), so the button it started on does not click. A press that
//   never passes the threshold is a tap and moves nothing.
// - While dragging, the content follows the pointer; beyond the bounds it follows by
//   `elasticity` of the pointer's movement only.
// - On release the content keeps the drag's speed and slows by exp(-dampening * t) of
//   unscaled time. onMomentumMove(speed) is raised each frame of that motion, after the
//   move, the last time with a speed under `stopSpeed`; then the motion ends and
//   onStoppedMoving is raised once. The wheel starts the same motion (`wheelSpeed` a step).
// - Released or gliding outside the bounds, the motion ends and the spring mover takes the
//   content back to the nearest bound (no onStoppedMoving then). A spring that is enabled
//   (Begin) ends any motion; a new press disables the spring.
// - MoveTo jumps at once (the absolute move): no motion, no spring, no notifications.
class UIScrollView : public Component {
public:
    enum class Movement { Horizontal, Vertical };
    Movement movement = Movement::Vertical;
    float dragThreshold = 8;
    float elasticity = 0.5f;
    float dampening = 6;
    float stopSpeed = 5;
    float wheelSpeed = 600;

    Event<float> onMomentumMove;
    Event<> onStoppedMoving;
    Event<> onDragStarted;
    Event<> onDragFinished;

    float position() const;
    // Jumps to a position: the absolute move.
    void MoveTo(float position);
    // Moves by a local offset (only its component along the axis counts); with stopMotion
    // the glide ends as it would for MoveTo.
    void MoveBy(Vec3 offset, bool stopMotion = true);

    void SetBounds(float minPosition, float maxPosition);
    void ClearBounds() { bounded_ = false; }
    bool bounded() const { return bounded_; }
    float minPosition() const { return min_; }
    float maxPosition() const { return max_; }
    // The position moved inside the bounds (the position itself without bounds).
    float Clamped(float position) const;

    float speed() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    bool isPressed() const { return pressing_; }
    bool isMoving() const { return velocity_ != 0; }
    // `base` with its component along the axis taken from `from` (a spring's goal).
    Vec3 OnAxis(Vec3 base, Vec3 from) const {
        return movement == Movement::Vertical ? Vec3{base.x, from.y, base.z} : Vec3{from.x, base.y, base.z};
    }
    // Made with the scroll view (disabled) when its object has none.
    UISpringMover* spring() const;

protected:
    void Awake() override;
    void Update() override;

private:
    float Along(Vec3 v) const { return movement == Movement::Vertical ? v.y : v.x; }
    Vec3 Axis(float d) const { return movement == Movement::Vertical ? Vec3{0, d, 0} : Vec3{d, 0, 0}; }
    float PointerAlong() const;
    bool PressIsOurs() const;
    bool PointerInsideWindow() const;
    void Release();
    void Glide(float dt);
    void SpringBack();
    bool Outside(float p) const { return bounded_ && (p < min_ || p > max_); }

    bool bounded_ = false;
    float min_ = 0, max_ = 0;
    bool pressing_ = false;
    bool dragging_ = false;
    float last_ = 0;
    float travelled_ = 0;
    float velocity_ = 0;
    Ref<UISpringMover> spring_;
};

} // namespace engine
