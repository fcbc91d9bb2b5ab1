#pragma once
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/InputEvents.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class PointerHandler;

// Keys, pointer and focus, handled once a frame before the Update pass.
//
// The application loop hands every polled event to OnInputEvent (screen positions); tests
// and tools may inject world positions directly. A screen position is tried against the
// colliders through each enabled camera, the one drawn last (the interface) first, each
// camera seeing only the layers of its culling mask; without cameras it is taken as a
// world position. A hook set with SetScreenToWorld replaces the cameras (one view, every
// layer). Either way the events wait in order for the next frame's input
// pass, which then answers the per-frame queries (GetKeyDown, BackKeyPressed, ...) for the
// whole frame and calls the PointerHandler components of the colliders under the pointer.
//
// One pointer drives the colliders: the left mouse button or the first finger down (the
// phone engine's touch-as-mouse); the other buttons and fingers only show in the queries.
// For button queries a finger counts as button 0.
class Input : public FrameSystem, public InputSink {
public:
    FramePhase phase() const override { return FramePhase::Input; }
    static Input& Instance() { return Engine::Current().System<Input>(); }

    // From the application loop: queued until the next input pass.
    void OnInputEvent(const InputEvent& event) override;
    static void SetScreenToWorld(std::function<Vec2(Vec2)> screenToWorld);

    // World-space injection, queued like polled events.
    static void InjectPointerDown(Vec2 world, int pointerId = 0);
    static void InjectPointerMove(Vec2 world, int pointerId = 0);
    static void InjectPointerUp(Vec2 world, int pointerId = 0);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);
    static void InjectWheel(float steps);
    static void InjectText(const std::string& text);
    static void InjectFocus(bool focused);

    // Queries about the current frame.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKeyDown();
    // The phone's back key (Escape on the desktop) went down this frame.
    static bool BackKeyPressed() { return GetKeyDown(Key::Back); }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();      // screen; last screen position polled
    static Vec2 mouseWorldPosition(); // world; also set by injections
    static float mouseScrollDelta();  // wheel steps this frame
    static int touchCount();
    static const std::string& inputString(); // text typed this frame
    static bool hasFocus();
    // The object whose collider the current press started on (null when none or it is gone).
    static GameObject* pressedObject();
    // A drag took the current press (a scroll view): the pressed object still gets its
    // OnMouseUp at the release but no OnMouseUpAsButton, what the pointer is over gets its
    // OnMouseExit now, and no enter or exit follows until the next press.
    static void TakePress();
    static bool pressTaken();
    // The pointer in world units as the topmost enabled camera that sees `layer` sees it
    // (the interface's camera for the UI layer). Positions injected in world units, or
    // turned into world units by the SetScreenToWorld hook, come back as they were.
    static Vec2 PointerWorldPosition(int layer);
    // Off: a finger that goes down while another is held is ignored whole (touchCount stays
    // at 1). On (the default): every finger shows in the queries. Only one pointer drives the
    // colliders either way.
    static void SetMultiTouchEnabled(bool enabled);
    static bool multiTouchEnabled();

    void OnInput() override;

private:
    struct Queued {
        InputEvent event;
        bool world = false; // event.position is already a world position
    };
    void Enqueue(const InputEvent& e, bool world);
    void Handle(const Queued& q);
    struct Point {
        Vec2 world;
        Vec2 screen;
        bool fromScreen = false;
    };
    Point PointOf(const Queued& q) const;
    void PointerDown(int id, const Point& p);
    void PointerMove(int id, const Point& p);
    void PointerUp(int id, const Point& p);
    GameObject* Pick(const Point& p) const;
    static void Send(GameObject* target, void (PointerHandler::*fn)());
    static int ButtonOf(int pointerId) { return pointerId >= 10 ? 0 : pointerId; }

    std::vector<Queued> queue_;
    std::function<Vec2(Vec2)> screenToWorld_;

    std::set<int> keysHeld_, keysDown_, keysUp_;
    bool buttonHeld_[3] = {}, buttonDown_[3] = {}, buttonUp_[3] = {};
    std::set<int> fingers_;
    Vec2 screenPos_, worldPos_;
    float wheel_ = 0;
    std::string text_;
    bool focused_ = true;
    bool multiTouch_ = true;

    int primary_ = -1; // pointer id of the press that drives the colliders
    int64_t pressFrame_ = -1;
    Ref<GameObject> pressed_, hovered_;
    bool pressTaken_ = false;
    bool pointerFromScreen_ = false; // the last pointer position came from the screen
};

} // namespace engine
