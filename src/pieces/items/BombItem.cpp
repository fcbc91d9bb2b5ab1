/*
 * Sets off a bomb, alone or swapped with a special piece, by choosing the fitting AbilityManager
 * effect and handing it the cell's completion callback. CheckCombine tells which partners count,
 * CombineBrust records the partner through Item and starts the effect, and MissionApply reads that
 * record to report the goals. On each path Complete is either moved into an effect or called from
 * here.
 */
#include "pieces/items/BombItem.h"

#include "engine/Log.h"
#include "pieces/abilities/AbilityManager.h"

void BombItem::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    Item::Init(board, type, color, val, copy);
}

void BombItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    AbilityManager* am = abilities();
    if (!am) {
        // Without the effect runner nothing would ever let the cell go on.
        engine::LogError("BombItem: no AbilityManager");
        if (Complete) Complete();
        return;
    }
    am->Ability_Bomb(board(), this, 1, std::move(Complete));
}

bool BombItem::CheckCombine(ItemType combinetype) {
    switch (combinetype) {
    case ItemType::Butterfly:
    case ItemType::Line_X:
    case ItemType::Line_Y:
    case ItemType::Line_C:
    case ItemType::Bomb: return AbilityManager::CombinationBuilt(m_ItemType, combinetype);
    default: return false;
    }
}

void BombItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    // The bomb's combined effects take the cell's completion along; a partner without one
    // lets the cell go on at once.
    AbilityManager* am = abilities();
    if (am) {
        // The line, cross and bomb cases return because their effect now owns Complete; the
        // butterfly case breaks, so Complete is still whole for the routine at the end.
        switch (combinetype) {
        case ItemType::Line_X:
        case ItemType::Line_Y: am->Ability_BombLine(m_Color, std::move(Complete)); return;
        case ItemType::Line_C: am->Ability_BombCross(m_Color, std::move(Complete)); return;
        case ItemType::Bomb: am->Ability_BombBomb(board(), 2, std::move(Complete)); return;
        case ItemType::Butterfly: am->Ability_BombButterfly(board()); break;
        default: break;
        }
    } else if (combinetype != ItemType::None) {
        engine::LogError("BombItem: no AbilityManager for its combination");
    }
    StartRoutine(Co_CombineBrust(std::move(Complete)));
}

engine::Routine BombItem::Co_CombineBrust(Action Complete) {
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

// A combined bomb reports twice: one swapped with Line_X counts as Bomb and then as Bomb_Line.
// After Init m_Conbinetype is None until CombineBrust sets it, and a butterfly partner adds no
// second report.
void BombItem::MissionApply() {
    ReportMission(MissionType::OrderS, MissionKind::Bomb);
    switch (m_Conbinetype) {
    case ItemType::Line_X:
    case ItemType::Line_Y: ReportMission(MissionType::OrderS, MissionKind::Bomb_Line); break;
    case ItemType::Line_C: ReportMission(MissionType::OrderS, MissionKind::Bomb_Cross); break;
    case ItemType::Bomb: ReportMission(MissionType::OrderS, MissionKind::Bomb_Bomb); break;
    default: break;
    }
}
