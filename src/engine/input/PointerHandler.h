#pragma once

namespace engine {

// Pointer callbacks for a component whose object carries a collider (the phone engine's
// OnMouse* messages; a finger counts as the mouse). Mix it into a component:
//   class Item : public engine::Component, public engine::PointerHandler { ... };
// Order for a press on A dragged onto B and released there:
//   A.OnMouseDown, A.OnMouseEnter, (A.OnMouseDrag each later frame while held),
//   A.OnMouseExit, B.OnMouseEnter, A.OnMouseUp, B.OnMouseExit.
// OnMouseUpAsButton follows OnMouseUp when the release is over the pressed collider.
// Enter and exit are only reported while the pointer is pressed, as on a touch screen.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
};

} // namespace engine
