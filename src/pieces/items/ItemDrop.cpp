#include "pieces/items/ItemDrop.h"

#include "board/Board.h"
#include "effects/SoundManager.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "pieces/items/Item.h"

#include <algorithm>
#include <cmath>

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
// One fall's motion, kept in its routine's frame while it waits.
struct Fall {
    ItemDrop& drop;
    engine::Transform& t;
    engine::Vec3 des;
    engine::Vec3 dir;
    DROP_DIR dropDir;
    bool hasCell;
    float distance = 0;

    // One frame of the fall: the speed grows, the piece moves; true once it is over.
    bool Step() {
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
        const engine::Vec3 at = t.SetPositionRead(t.position() + dir * (engine::Time::deltaTime * speed));
        distance = engine::Vec3::Distance(at, des);
        const bool arrived = ItemDrop::Arrive(dropDir, at, des);
        return arrived || distance > 10 || (distance <= 0.2f && !hasCell);
    }
};
} // namespace

engine::Routine ItemDrop::Co_ItemDrop(Item* item, engine::Vec3 des, bool Create, bool side, Board* bd,
                                      engine::InplaceFunction<void()> onComplete, DROP_DIR drop_Dir) {
    engine::Ref<Board> cell(bd);
    const bool hasCell = bd != nullptr;
    if (Create) CreateDrop = true;
    if (side) E_Speed = consecutively + 2.4f;
    // The fall runs on the piece (Item::StartFall), so it is stopped when the piece is switched
    // off or destroyed and never resumes without it: the piece and its transform need no check
    // a frame.
    engine::Transform& t = item->transform();
    engine::Vec3 dir = des - t.position();
    if (const float len = dir.Length(); len > 0) dir = dir * (1.0f / len);
    Fall fall{*this, t, des, dir, drop_Dir, hasCell};
    // The first frame now; then one a frame where the routine stands in the frame's routines
    // (the routine pass checks a wait's condition exactly there, once a frame), and the routine
    // goes on in the frame the fall is over.
    if (!fall.Step()) {
        auto moving = [&fall] { return fall.Step(); };
        co_await engine::WaitUntil(moving);
    }
    const float distance = fall.distance;
    if (distance > 10) engine::LogError(std::string("블록이 위로 이동 중이네...? ") + ToString(drop_Dir));
    if (item->m_ItemType == ItemType::Rainbow) des.z = t.position().z;
    t.SetPosition(des);
    Board* receiver = cell.Get();
    if (!hasCell || !receiver) {
        Reset();
        if (onComplete) onComplete();
        co_return;
    }
    if (receiver->CheckLastDrop()) {
        SoundManager::Instance()->PlayEffect("drop", false, 1);
        Reset();
        if (onComplete) onComplete();
        co_return;
    }
    if (side) {
        Accel = 0;
        CreateDrop = false;
        FirstBoardDrop = false;
        if (onComplete) onComplete();
        co_return;
    }
    FirstBoardDrop = false;
    if (CreateDrop) {
        for (Board* n : receiver->GravityReference())
            if (n && n->m_Item.Get()) {
                Reset();
                break;
            }
    }
    if (onComplete) onComplete();
}
