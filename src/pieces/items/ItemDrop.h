#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "stages/DROP_DIR.h"

#include <functional>
#include <memory>

class Board;
class Item;

// A piece's own fall state: speeds, acceleration and the run of diagonal slides.
class ItemDrop {
public:
    static constexpr float C_StartSpeed = 8.8f;
    static constexpr float E_StartSpeed = 0.5f;

    float C_Speed = C_StartSpeed;
    float E_Speed = E_StartSpeed;
    float Accel = 0;
    int consecutively = 0;
    bool CreateDrop = false;
    bool FirstBoardDrop = true;

    // The fall into `des`, one step a frame, to start on the piece; `bd` is the receiving cell
    // (empty for a piece that only slides into a warp entrance).
    std::unique_ptr<engine::RoutineTask> Co_ItemDrop(Item* item, engine::Vec3 des, bool Create, bool side,
                                                     engine::Ref<Board>&& bd, engine::InplaceFunction<void()>&& onComplete,
                                                     DROP_DIR drop_Dir);
    // Whether a piece at `p` has reached `des` falling along `drop_Dir`.
    static bool Arrive(DROP_DIR drop_Dir, engine::Vec3 p, engine::Vec3 des);
    void Copy(const ItemDrop& ida);
    void Init();
    void Init_Side();
    // The reset state; the slide count is kept.
    void Reset();
};
