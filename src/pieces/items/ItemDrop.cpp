#include "pieces/items/ItemDrop.h"

#include "board/Board.h"
#include "effects/SoundManager.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "pieces/items/Item.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

void ItemDrop::Reset() {
    C_Speed = C_StartSpeed;
    E_Speed = E_StartSpeed;
    Accel = 0;
    CreateDrop = false;
    FirstBoardDrop = true;
}

void ItemDrop::Init() { Reset(); }

void ItemDrop::Init_Side() {
    Accel = 0;
    CreateDrop = false;
    FirstBoardDrop = false;
}

void ItemDrop::Copy(const ItemDrop& ida) {
    C_Speed = ida.C_Speed;
    E_Speed = ida.E_Speed;
    Accel = ida.Accel;
    consecutively = ida.consecutively;
    CreateDrop = ida.CreateDrop;
    FirstBoardDrop = ida.FirstBoardDrop;
}

bool ItemDrop::Arrive(DROP_DIR drop_Dir, engine::Vec3 p, engine::Vec3 des) {
    switch (drop_Dir) {
    case DROP_DIR::U: return p.y <= des.y;
    case DROP_DIR::D: return p.y >= des.y;
    case DROP_DIR::L: return p.x >= des.x;
    case DROP_DIR::R: return p.x <= des.x;
    default: return false;
    }
}

namespace {
const std::string kDropSound = "drop";

// The largest square whose root stays within `bound`. A rounded root grows with its square, so
// a distance compares with the bound exactly as its square compares with this: a frame of the
// fall takes no root.
float SquareBound(float bound) {
    float t = bound * bound;
    while (std::sqrt(t) > bound) t = std::nextafter(t, 0.0f);
    while (std::sqrt(std::nextafter(t, HUGE_VALF)) <= bound) t = std::nextafter(t, HUGE_VALF);
    return t;
}
// A fall ends this far from its end (rising: an error) or, with no receiving cell, this near.
const float kFarSquare = SquareBound(10);
const float kNearSquare = SquareBound(0.2f);

// One fall, a routine on the piece: a step a frame where the routine stands in the frame's
// routines, the first one inside StartRoutine. The piece stops it when it is switched off or
// destroyed, so it never steps without the piece: the piece, its fall state and its transform
// need no check a frame.
class Fall final : public engine::RoutineTask {
public:
    Fall(ItemDrop& drop, Item& item, engine::Vec3 des, bool create, bool side, engine::Ref<Board>&& cell,
         engine::InplaceFunction<void()>&& onComplete, DROP_DIR dropDir)
        : drop_(drop), item_(item), t_(item.transform()), des_(des), cell_(std::move(cell)),
          onComplete_(std::move(onComplete)), dropDir_(dropDir), hasCell_(cell_.raw() != nullptr), create_(create),
          side_(side) {}

    bool First() override {
        Begin();
        return Step();
    }
    bool Step() override {
        if (!Move()) return false;
        Land();
        return true;
    }

private:
    // What the first step sets up before it moves. Out of line, with the landing, so that a
    // frame's move is a short call.
    [[gnu::noinline]] void Begin() {
        if (create_) drop_.CreateDrop = true;
        if (side_) drop_.E_Speed = drop_.consecutively + 2.4f;
        dir_ = des_ - t_.position();
        if (const float len = dir_.Length(); len > 0) dir_ = dir_ * (1.0f / len);
    }

    // One frame of the fall: the speed grows, the piece moves; true once it is over.
    bool Move() {
        ItemDrop& drop = drop_;
        float speed;
        if (drop.CreateDrop) {
            drop.Accel += 0.03f;
            drop.C_Speed = std::min(drop.C_Speed + drop.Accel, 20.0f);
            speed = drop.C_Speed;
        } else {
            if (drop.FirstBoardDrop) {
                drop.Accel += 0.08f;
                drop.E_Speed += drop.Accel;
            } else {
                drop.E_Speed += 0.08f;
            }
            drop.E_Speed = std::min(drop.E_Speed, 20.0f);
            speed = drop.E_Speed;
        }
        // Read back: the set value goes through the parents.
        const engine::Vec3 at = t_.SetPositionRead(t_.position() + dir_ * (engine::Time::deltaTime * speed));
        // Vec3::Distance's sum, without its root.
        const engine::Vec3 d = at - des_;
        square_ = d.x * d.x + d.y * d.y + d.z * d.z;
        const bool arrived = ItemDrop::Arrive(dropDir_, at, des_);
        return arrived || square_ > kFarSquare || (square_ <= kNearSquare && !hasCell_);
    }

    // The piece in place, the fall state for what comes next, the cell told.
    [[gnu::noinline]] void Land() {
        ItemDrop& drop = drop_;
        if (square_ > kFarSquare) engine::LogError(std::string("블록이 위로 이동 중이네...? ") + ToString(dropDir_));
        engine::Vec3 des = des_;
        if (item_.m_ItemType == ItemType::Rainbow) des.z = t_.position().z;
        t_.SetPosition(des);
        Board* receiver = cell_.Get();
        if (!hasCell_ || !receiver) {
            drop.Reset();
            Complete();
            return;
        }
        if (receiver->CheckLastDrop()) {
            SoundManager::Instance()->PlayEffect(kDropSound, false, 1);
            drop.Reset();
            Complete();
            return;
        }
        if (side_) {
            drop.Accel = 0;
            drop.CreateDrop = false;
            drop.FirstBoardDrop = false;
            Complete();
            return;
        }
        drop.FirstBoardDrop = false;
        if (drop.CreateDrop) {
            for (Board* n : receiver->GravityReference())
                if (n && n->m_Item.Get()) {
                    drop.Reset();
                    break;
                }
        }
        Complete();
    }

    void Complete() const {
        if (onComplete_) onComplete_();
    }

    ItemDrop& drop_;
    Item& item_;
    engine::Transform& t_;
    engine::Vec3 des_;
    engine::Vec3 dir_;
    engine::Ref<Board> cell_;
    engine::InplaceFunction<void()> onComplete_;
    DROP_DIR dropDir_;
    bool hasCell_;
    bool create_;
    bool side_;
    float square_ = 0; // of the distance left after the last step
};
} // namespace

std::unique_ptr<engine::RoutineTask> ItemDrop::Co_ItemDrop(Item* item, engine::Vec3 des, bool Create, bool side,
                                                           engine::Ref<Board>&& bd,
                                                           engine::InplaceFunction<void()>&& onComplete,
                                                           DROP_DIR drop_Dir) {
    return std::make_unique<Fall>(*this, *item, des, Create, side, std::move(bd), std::move(onComplete), drop_Dir);
}
