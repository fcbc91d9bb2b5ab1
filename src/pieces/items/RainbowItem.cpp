/*
 * Runs the rainbow's burst and its swap combinations by handing the effect to the AbilityManager
 * and the Complete callback along with it. Both entry points call the base class, set m_AniSpeed
 * to 1 and start a routine that picks the ability. If no manager exists, the routine calls
 * Complete itself so the piece does not block its cell. MissionApply reports the result from
 * m_Conbinetype.
 */
#include "pieces/items/RainbowItem.h"

#include "board/Board.h"
#include "engine/Log.h"
#include "pieces/abilities/AbilityManager.h"

void RainbowItem::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    Item::Init(board, type, color, val, copy);
    m_AniSpeed = 0;
}

// The base call must stay ahead of StartRoutine, because std::move leaves Complete unusable here.
void RainbowItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    m_AniSpeed = 1;
    StartRoutine(Co_Brust(std::move(Complete)));
}

engine::Routine RainbowItem::Co_Brust(Action Complete) {
    if (AbilityManager* am = abilities()) am->Ability_Rainbow(board(), std::move(Complete));
    else {
        // Without the effect runner nothing would ever let the cell go on.
        engine::LogError("RainbowItem: no AbilityManager");
        if (Complete) Complete();
    }
    co_await engine::NextFrame{};
}

bool RainbowItem::CheckCombine(ItemType combinetype) { return IsCombinePartner(combinetype); }

void RainbowItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    m_AniSpeed = 1;
    StartRoutine(Co_CombineBrust(combinetype, std::move(Complete)));
}

// The colour change lets the rainbow's cell go on at once and holds the board itself; the
// colour burst and the board clear let it go on at their end.
engine::Routine RainbowItem::Co_CombineBrust(ItemType combinetype, Action Complete) {
    AbilityManager* am = abilities();
    if (!am) {
        // A missing manager is logged when there is a real partner; for None nothing was to be
        // played, so it just completes.
        if (combinetype != ItemType::None) engine::LogError("RainbowItem: no AbilityManager for its combination");
        if (Complete) Complete();
        co_return;
    }
    Board* cell = board();
    switch (combinetype) {
    case ItemType::Butterfly:
    case ItemType::Line_X:
    case ItemType::Line_Y:
    case ItemType::Line_C:
    case ItemType::Bomb:
        if (combinetype == ItemType::Butterfly) am->Ability_RainbowButterfly(cell);
        else if (combinetype == ItemType::Line_C) am->Ability_RainbowCross(cell);
        else if (combinetype == ItemType::Bomb) am->Ability_RainbowBomb(cell);
        else am->Ability_RainbowLine(cell);
        // These abilities take no callback, so Complete is called here, one frame after they
        // start.
        co_await engine::NextFrame{};
        if (Complete) Complete();
        co_return;
    case ItemType::Rainbow: am->Ability_RainbowRainbow(cell, std::move(Complete)); co_return;
    case ItemType::Normal:
    case ItemType::JellyBear:
    case ItemType::TimeBomb:
    case ItemType::Mystery:
    case ItemType::Chameleon:
    case ItemType::JellyMon:
    case ItemType::Key:
        am->Ability_RainbowNormal(cell, std::move(Complete));
        // Complete now belongs to the ability; the one-second wait merely keeps this routine
        // running.
        co_await engine::WaitSeconds(1);
        co_return;
    default:
        if (Complete) Complete();
        co_return;
    }
}

// A combination counts twice: with a Bomb partner it reports Rainbow and then Rainbow_Bomb.
// Butterflies and plain partners add nothing to the first report.
void RainbowItem::MissionApply() {
    ReportMission(MissionType::OrderS, MissionKind::Rainbow);
    switch (m_Conbinetype) {
    case ItemType::Line_X:
    case ItemType::Line_Y: ReportMission(MissionType::OrderS, MissionKind::Rainbow_Line); break;
    case ItemType::Line_C: ReportMission(MissionType::OrderS, MissionKind::Rainbow_Cross); break;
    case ItemType::Bomb: ReportMission(MissionType::OrderS, MissionKind::Rainbow_Bomb); break;
    case ItemType::Rainbow: ReportMission(MissionType::OrderS, MissionKind::Rainbow_Rainbow); break;
    default: break;
    }
}
