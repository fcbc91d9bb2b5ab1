/*
 * Queues input events and works them off once a frame in OnInput, keeping the key, button and
 * pointer state that the static getters read. One pointer at a time drives a press: PointerDown
 * picks the object under it, PointerMove follows what it is over and PointerUp ends it, each
 * telling the object's PointerHandler components through Send. Screen events are converted by a
 * camera or by the function given to SetScreenToWorld, while injected ones already carry world
 * positions. Handlers run in the middle of this and may call back in, so state is updated before
 * they are called.
 */
#include "engine/input/Input.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Camera.h"

namespace engine {

void Input::OnInputEvent(const InputEvent& event) { Enqueue(event, false); }

void Input::SetScreenToWorld(std::function<Vec2(Vec2)> screenToWorld) {
    Instance().screenToWorld_ = std::move(screenToWorld);
}

// `world` says how to read the position: world units when true, screen units when false. Nothing
// is handled until the next OnInput.
void Input::Enqueue(const InputEvent& e, bool world) { queue_.push_back({e, world}); }

namespace {
InputEvent Pointer(InputEventType type, Vec2 world, int pointerId) {
    InputEvent e;
    e.type = type;
    e.position = world;
    e.pointerId = pointerId;
    return e;
}
InputEvent KeyEvent(InputEventType type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}
} // namespace

void Input::InjectPointerDown(Vec2 world, int pointerId) {
    Instance().Enqueue(Pointer(InputEventType::PointerDown, world, pointerId), true);
}
void Input::InjectPointerMove(Vec2 world, int pointerId) {
    Instance().Enqueue(Pointer(InputEventType::PointerMove, world, pointerId), true);
}
void Input::InjectPointerUp(Vec2 world, int pointerId) {
    Instance().Enqueue(Pointer(InputEventType::PointerUp, world, pointerId), true);
}
void Input::InjectKeyDown(Key key) { Instance().Enqueue(KeyEvent(InputEventType::KeyDown, key), true); }
void Input::InjectKeyUp(Key key) { Instance().Enqueue(KeyEvent(InputEventType::KeyUp, key), true); }
void Input::InjectWheel(float steps) {
    InputEvent e;
    e.type = InputEventType::Wheel;
    e.wheel = steps;
    Instance().Enqueue(e, true);
}
void Input::InjectText(const std::string& text) {
    InputEvent e;
    e.type = InputEventType::TextInput;
    e.text = text;
    Instance().Enqueue(e, true);
}
void Input::InjectFocus(bool focused) {
    InputEvent e;
    e.type = focused ? InputEventType::FocusGained : InputEventType::FocusLost;
    Instance().Enqueue(e, true);
}

bool Input::GetKey(Key key) { return Instance().keysHeld_.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyDown(Key key) { return Instance().keysDown_.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyUp(Key key) { return Instance().keysUp_.count(static_cast<int>(key)) != 0; }
bool Input::AnyKeyDown() { return !Instance().keysDown_.empty(); }

// The range test guards the three-element arrays; any other button reads as not pressed.
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && Instance().buttonHeld_[button]; }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < 3 && Instance().buttonDown_[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < 3 && Instance().buttonUp_[button]; }
Vec2 Input::mousePosition() { return Instance().screenPos_; }
Vec2 Input::mouseWorldPosition() { return Instance().worldPos_; }
float Input::mouseScrollDelta() { return Instance().wheel_; }
int Input::touchCount() { return static_cast<int>(Instance().fingers_.size()); }
const std::string& Input::inputString() { return Instance().text_; }
bool Input::hasFocus() { return Instance().focused_; }
GameObject* Input::pressedObject() { return Instance().pressed_.Get(); }
bool Input::pressTaken() { return Instance().pressTaken_; }

// Claims the current press for the caller: the object under the pointer gets its exit now, later
// moves change no hover, and the release sends no OnMouseUpAsButton. OnMouseDrag and OnMouseUp
// still reach the pressed object.
void Input::TakePress() {
    Input& in = Instance();
    if (in.primary_ < 0 || in.pressTaken_) return;
    in.pressTaken_ = true;
    GameObject* was = in.hovered_.Get();
    // Cleared before the exit is sent, so PointerUp does not send a second one.
    in.hovered_.Reset();
    Send(was, &PointerHandler::OnMouseExit);
}

// Where the pointer is for objects on one layer, which matters when cameras show different parts
// of the world. The last camera in the list that sees the layer decides, in the same order as
// Pick.
Vec2 Input::PointerWorldPosition(int layer) {
    const Input& in = Instance();
    // A position injected in world units, or converted by the custom function, has no camera to
    // choose.
    if (!in.pointerFromScreen_ || in.screenToWorld_) return in.worldPos_;
    const auto cameras = Camera::AllEnabled();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (!(*it)->Sees(layer)) continue;
        const Vec3 w = (*it)->ScreenToWorldPoint({in.screenPos_.x, in.screenPos_.y, 0});
        return {w.x, w.y};
    }
    return in.worldPos_;
}

void Input::SetMultiTouchEnabled(bool enabled) { Instance().multiTouch_ = enabled; }
bool Input::multiTouchEnabled() { return Instance().multiTouch_; }

void Input::OnInput() {
    // The down and up marks last one frame. A key pressed and released within a frame shows both,
    // though GetKey is already false.
    keysDown_.clear();
    keysUp_.clear();
    for (int b = 0; b < 3; ++b) buttonDown_[b] = buttonUp_[b] = false;
    wheel_ = 0;
    text_.clear();

    // Handlers may inject more input; that waits for the next frame.
    auto events = std::move(queue_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    queue_.clear();
    for (const auto& q : events) Handle(q);

    // Sent once a frame while the press lasts, even if the pointer rests, but not in the frame the
    // press began.
    if (primary_ >= 0 && pressFrame_ != Time::frameCount) Send(pressed_.Get(), &PointerHandler::OnMouseDrag);
}

// The custom function goes before the main camera; with neither, screen units pass as world units.
Input::Point Input::PointOf(const Queued& q) const {
    Point p;
    p.screen = q.event.position;
    if (q.world) {
        p.world = q.event.position;
        return p;
    }
    p.fromScreen = true;
    if (screenToWorld_) {
        p.world = screenToWorld_(p.screen);
    } else if (const Camera* cam = Camera::main()) {
        const Vec3 w = cam->ScreenToWorldPoint({p.screen.x, p.screen.y, 0});
        p.world = {w.x, w.y};
    } else {
        p.world = p.screen;
    }
    return p;
}

void Input::Handle(const Queued& q) {
    const InputEvent& e = q.event;
    switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp: {
        // With multi-touch off only the first finger down exists; a finger that goes down
        // while another is held is dropped with its moves and its release.
        if (!multiTouch_ && e.pointerId >= 10 && fingers_.count(e.pointerId) == 0 &&
            (e.type != InputEventType::PointerDown || !fingers_.empty()))
            break;
        const Point p = PointOf(q);
        // A second finger leaves the screen position alone; mouse ids, those below 10, and the
        // driving finger set it.
        if (p.fromScreen && (e.pointerId < 10 || e.pointerId == primary_)) screenPos_ = e.position;
        // Set before the handlers run, since they may ask for PointerWorldPosition. Only the
        // driving pointer, or one that could start a press, changes it.
        if (e.pointerId == primary_ || (primary_ < 0 && (e.pointerId == 0 || e.pointerId >= 10)))
            pointerFromScreen_ = p.fromScreen;
        if (e.type == InputEventType::PointerDown) PointerDown(e.pointerId, p);
        else if (e.type == InputEventType::PointerMove) PointerMove(e.pointerId, p);
        else PointerUp(e.pointerId, p);
        break;
    }
    case InputEventType::Wheel: wheel_ += e.wheel; break;
    case InputEventType::KeyDown:
        // insert reports whether the key was new, so a second down without a release between them
        // is not a new press.
        if (!e.repeat && keysHeld_.insert(static_cast<int>(e.key)).second) keysDown_.insert(static_cast<int>(e.key));
        break;
    case InputEventType::KeyUp:
        // A release counts only for a key known to be held; one that arrives after the focus was
        // lost is ignored.
        if (keysHeld_.erase(static_cast<int>(e.key)) != 0) keysUp_.insert(static_cast<int>(e.key));
        break;
    case InputEventType::TextInput: text_ += e.text; break;
    case InputEventType::FocusLost:
        // A repeated loss is skipped, so it cannot pause again an engine that something else has
        // resumed.
        if (!focused_) break;
        focused_ = false;
        keysHeld_.clear(); // their key-up events go to another window
        Engine::Current().SetPaused(true);
        break;
    case InputEventType::FocusGained:
        if (focused_) break;
        focused_ = true;
        Engine::Current().SetPaused(false);
        break;
    case InputEventType::Quit: Engine::Current().RequestQuit(); break;
    }
}

void Input::PointerDown(int id, const Point& p) {
    if (id == primary_) PointerUp(id, p); // its release was lost: close that press first
    // Comes after the PointerUp above, which would take the finger out of the set again.
    if (id >= 10) fingers_.insert(id);
    const int button = ButtonOf(id);
    if (button < 0 || button >= 3) return;
    // The main mouse button or a finger starts a press, and only when none is running. Other mouse
    // buttons just set their button state, and a further finger is merely counted.
    const bool drives = primary_ < 0 && (id == 0 || id >= 10);
    if (id < 10 || drives) {
        buttonHeld_[button] = true;
        buttonDown_[button] = true;
    }
    if (!drives) return;
    worldPos_ = p.world;
    primary_ = id;
    pressFrame_ = Time::frameCount;
    pressTaken_ = false;
    GameObject* hit = Pick(p);
    // Both are stored before OnMouseDown, so its handler can read pressedObject() or call
    // TakePress().
    pressed_ = Ref<GameObject>(hit);
    hovered_ = Ref<GameObject>(hit);
    Send(hit, &PointerHandler::OnMouseDown);
    // Read again from hovered_, not from `hit`: if OnMouseDown took the press it is empty now, and
    // no enter follows the exit.
    Send(hovered_.Get(), &PointerHandler::OnMouseEnter);
}

void Input::PointerMove(int id, const Point& p) {
    // With nothing pressed, the mouse still updates the world position but sends no enter or exit.
    if (id == primary_ || (primary_ < 0 && id == 0)) worldPos_ = p.world;
    if (id != primary_ || pressTaken_) return;
    GameObject* hit = Pick(p);
    GameObject* was = hovered_.Get();
    if (hit == was) return;
    // Updated before the exit is sent, so a handler that calls TakePress clears the new object,
    // not the old one.
    hovered_ = Ref<GameObject>(hit);
    Send(was, &PointerHandler::OnMouseExit);
    Send(hit, &PointerHandler::OnMouseEnter);
}

void Input::PointerUp(int id, const Point& p) {
    fingers_.erase(id);
    const int button = ButtonOf(id);
    // Lifting a finger that does not drive the press must not release the button the driving one
    // holds.
    if (button >= 0 && button < 3 && (id < 10 || id == primary_)) {
        buttonHeld_[button] = false;
        buttonUp_[button] = true;
    }
    if (id != primary_) return;
    worldPos_ = p.world;
    // The press is over before the handlers run, so TakePress does nothing from here on.
    primary_ = -1;
    GameObject* hit = Pick(p);
    GameObject* pressed = pressed_.Get();
    // Kept as a Ref and resolved only after the other handlers have run, as they may destroy the
    // object.
    Ref<GameObject> hovered = hovered_;
    pressed_.Reset();
    hovered_.Reset();
    Send(pressed, &PointerHandler::OnMouseUp);
    // A click needs the release over the object that was pressed; sliding off and back still
    // counts.
    if (pressed && hit == pressed && !pressTaken_) Send(pressed, &PointerHandler::OnMouseUpAsButton);
    // The finger has left the screen, so it leaves whatever it was over.
    Send(hovered.Get(), &PointerHandler::OnMouseExit);
}

// The front object under the point, or null. World points skip the cameras and so their culling
// masks; screen points try each enabled camera with its own mask until one hits.
GameObject* Input::Pick(const Point& p) const {
    Collider2D* hit = nullptr;
    const auto cameras = p.fromScreen && !screenToWorld_ ? Camera::AllEnabled() : std::vector<Camera*>();
    if (cameras.empty()) {
        hit = Physics2D::OverlapPoint(p.world);
    } else {
        // The camera drawn last is in front: the interface over the board.
        for (auto it = cameras.rbegin(); it != cameras.rend() && !hit; ++it) {
            const Vec3 w = (*it)->ScreenToWorldPoint({p.screen.x, p.screen.y, 0});
            hit = Physics2D::OverlapPoint({w.x, w.y}, (*it)->cullingMask);
        }
    }
    return hit ? &hit->gameObject() : nullptr;
}

void Input::Send(GameObject* target, void (PointerHandler::*fn)()) {
    if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return;
    // A handler may deactivate or destroy its own object or others on it; look again each time.
    std::vector<std::pair<Ref<Component>, PointerHandler*>> handlers;
    // Listed first and called afterwards, so a handler that changes the object's components does
    // not disturb this loop.
    for (const auto& c : target->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(Ref<Component>(c), h);
    for (auto& [ref, handler] : handlers) {
        Component* comp = ref.Get();
        // Skips a handler that an earlier one has destroyed or disabled.
        if (!comp || !comp->isActiveAndEnabled()) continue;
        (handler->*fn)();
    }
}

} // namespace engine
