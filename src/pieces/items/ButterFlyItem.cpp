/*
 * Runs the butterfly's idle and flying animations and starts its flights when it bursts or meets
 * another butterfly. Frames come from tables shared by the class, filled by the first instance
 * that has some and picked by the piece's colour, so Init sets the colour through Item before the
 * idle run starts. Both burst paths fire the effect under Safely and then call Complete, so an
 * effect that throws does not hold up the cell.
 */
#include "pieces/items/ButterFlyItem.h"

#include "board/Board.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteAnimation.h"
#include "pieces/abilities/AbilityManager.h"

#include <exception>

std::vector<std::vector<std::string>> ButterFlyItem::List_IdleFrameInfo;
std::vector<std::vector<std::string>> ButterFlyItem::List_FlyFrameInfo;

void ButterFlyItem::Awake() {
    Item::Awake();
    FlayFrameListInit();
    IdleFrameListInit();
}

void ButterFlyItem::IdleFrameListInit() {
    // An empty table is tried again by the next butterfly, so a first one without frames does not
    // leave the class without them for good.
    if (List_IdleFrameInfo.empty()) List_IdleFrameInfo = List_IdleAnimSprite;
    if (!SpriteAnim) SpriteAnim = gameObject().GetComponentInChildren<engine::SpriteAnimation>();
}

void ButterFlyItem::FlayFrameListInit() {
    if (List_FlyFrameInfo.empty()) List_FlyFrameInfo = List_FlyAnimSprite;
    if (!SpriteAnim) SpriteAnim = gameObject().GetComponentInChildren<engine::SpriteAnimation>();
}

void ButterFlyItem::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    Item::Init(board, type, color, val, copy);
    Animation_Idle();
}

void ButterFlyItem::PlayFrames(const std::vector<std::vector<std::string>>& table, int fps) {
    // Without frames for its colour the piece keeps its still sprite.
    try {
        engine::SpriteAnimation* anim = SpriteAnim.Get();
        // A colour of value 1 reads entry 0, and a value of 0 gives -1, which the next line turns
        // away.
        const int i = static_cast<int>(m_Color) - 1;
        if (!anim || i < 0 || i >= static_cast<int>(table.size()) || table[i].empty()) return;
        anim->framesPerSecond = static_cast<float>(fps);
        anim->loop = true;
        anim->SetFrames(table[i]);
        anim->Play();
    } catch (const std::exception& e) {
        engine::LogError(std::string("Fly animation err: ") + e.what());
    }
}

void ButterFlyItem::Animation_Idle() {
    IdleFrameListInit();
    PlayFrames(List_IdleFrameInfo, _Idle_FrameRate);
}

void ButterFlyItem::Animation_Fly() {
    FlayFrameListInit();
    // The stop comes first, since its pause would otherwise halt the flying frames just started.
    Animation_Stop();
    PlayFrames(List_FlyFrameInfo, _Fly_FrameRate);
}

// Ends the piece's routines as well as its frames, so call it when none of them still has work to
// do.
void ButterFlyItem::Animation_Stop() {
    if (engine::SpriteAnimation* anim = SpriteAnim.Get()) anim->Pause();
    StopAllRoutines();
}

void ButterFlyItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, ItemType::None);
    StartRoutine(Co_Brust(std::move(Complete)));
}

// The flight leaves at once; the cell goes on without waiting for it.
engine::Routine ButterFlyItem::Co_Brust(Action Complete) {
    Safely("ButterFlyItem burst", [this] {
        if (AbilityManager* am = abilities()) am->Ability_Butterfly(board(), m_Color, ItemType::None);
    });
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void ButterFlyItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    StartRoutine(Co_CombineBrust(combinetype, std::move(Complete)));
}

engine::Routine ButterFlyItem::Co_CombineBrust(ItemType combinetype, Action Complete) {
    // Other partners get no effect from this side; the cell only goes on.
    if (combinetype == ItemType::Butterfly)
        Safely("ButterFlyItem combination", [this] {
            if (AbilityManager* am = abilities()) am->Ability_ButterflyButterfly(board(), m_Color);
        });
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void ButterFlyItem::SetSprite(int index) {
    // This changes the piece's colour itself, not just its picture, so later reads of m_Color see
    // RED.
    if (m_Color == ColorType::None) {
        m_Color = ColorType::RED;
        index = 0;
    }
    Item::SetSprite(index);
    const int i = static_cast<int>(m_Color) - 1;
    if (engine::SpriteAnimation* anim = SpriteAnim.Get())
        if (i >= 0 && i < static_cast<int>(List_IdleFrameInfo.size()) && !List_IdleFrameInfo[i].empty())
            anim->frames = List_IdleFrameInfo[i];
}
