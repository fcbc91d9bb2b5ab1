#include "board/PointerDrag.h"

#include "board/Board.h"
#include "engine/input/Input.h"

void PointerDrag(const Board& from, const Board& to, const std::function<void()>& nextFrame) {
    const engine::Vec3 a = from.GetBoardPos(), b = to.GetBoardPos();
    engine::Input::InjectPointerDown({a.x, a.y});
    nextFrame();
    engine::Input::InjectPointerMove({b.x, b.y});
    nextFrame();
    engine::Input::InjectPointerUp({b.x, b.y});
    nextFrame();
}
