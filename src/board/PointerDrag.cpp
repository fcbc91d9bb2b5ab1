#include "board/PointerDrag.h"

#include "board/Board.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {
// A finger at the cell's place on screen, as the phone reports it: the interface over the
// board takes it first where it covers the board. Without a camera, a world point.
void Finger(engine::InputEventType type, engine::Vec3 world) {
    if (const engine::Camera* cam = engine::Camera::main()) {
        const engine::Vec3 s = cam->WorldToScreenPoint(world);
        engine::InputEvent e;
        e.type = type;
        e.position = {s.x, s.y};
        engine::Input::Instance().OnInputEvent(e);
        return;
    }
    switch (type) {
    case engine::InputEventType::PointerDown: engine::Input::InjectPointerDown({world.x, world.y}); break;
    case engine::InputEventType::PointerMove: engine::Input::InjectPointerMove({world.x, world.y}); break;
    default: engine::Input::InjectPointerUp({world.x, world.y}); break;
    }
}
} // namespace

void PointerDrag(const Board& from, const Board& to, const std::function<void()>& nextFrame) {
    const engine::Vec3 a = from.GetBoardPos(), b = to.GetBoardPos();
    Finger(engine::InputEventType::PointerDown, a);
    nextFrame();
    Finger(engine::InputEventType::PointerMove, b);
    nextFrame();
    Finger(engine::InputEventType::PointerUp, b);
    nextFrame();
}
