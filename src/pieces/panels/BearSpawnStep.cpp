/*
 * Decides after a move whether a jelly bear enters, and on which start cell. Bear_Interval counts
 * the eligible moves; when enough have passed, PickStartCell chooses a cell, GenItem replaces its
 * piece and JellyBearSpawn grows the bear in. SpwanCnt holds the step open until that tween ends,
 * and Step_Process then moves on. Each path that spawns nothing moves on at once.
 */
#include "pieces/panels/BearSpawnStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/SoundManager.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "pieces/items/BombItem.h"
#include "pieces/items/JellyBearItem.h"
#include "pieces/items/LineCItem.h"
#include "pieces/items/LineXItem.h"
#include "pieces/items/LineYItem.h"
#include "pieces/items/RainbowItem.h"
#include "pieces/items/TimeBombItem.h"
#include "pieces/panels/Panel.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"

void BearSpawnStep::Step_Init() {
    SpwanCnt = 0;
    Bear_Interval = 0;
}

Board* BearSpawnStep::PickStartCell() {
    const auto& starts = Board::m_ListBearStartPanel;
    // Cells are drawn without putting them back, so the loop ends after at most one try per start
    // cell. `at` is a place in the remaining list, not a start index: after 1 is taken from {0, 1,
    // 2}, place 1 means start 2.
    List_PanelIndex.clear();
    for (int i = 0; i < static_cast<int>(starts.size()); ++i) List_PanelIndex.push_back(i);
    while (!List_PanelIndex.empty()) {
        const int at = engine::Random::Range(0, static_cast<int>(List_PanelIndex.size()));
        const int index = List_PanelIndex[static_cast<size_t>(at)];
        List_PanelIndex.erase(List_PanelIndex.begin() + at);
        Panel* start = starts[static_cast<size_t>(index)].Get();
        Board* cell = start ? start->m_Board.Get() : nullptr;
        Item* it = cell ? cell->m_Item.Get() : nullptr;
        // A start cell without a piece is passed over as well as one that already holds a bear.
        if (!it || dynamic_cast<JellyBearItem*>(it)) continue;
        // Replacing a bomb at 0 would remove the very piece on which the time-bomb step fails the
        // stage.
        if (auto* bomb = dynamic_cast<TimeBombItem*>(it); bomb && bomb->m_TimeBombCnt() == 0) continue;
        const bool special = dynamic_cast<LineXItem*>(it) || dynamic_cast<LineYItem*>(it) ||
                             dynamic_cast<LineCItem*>(it) || dynamic_cast<BombItem*>(it) ||
                             dynamic_cast<RainbowItem*>(it);
        // A special piece gives way to a bear only on the last start cell left to try.
        if (special && !List_PanelIndex.empty()) continue;
        return cell;
    }
    return nullptr;
}

void BearSpawnStep::Step_Play() {
    const Stage* stage = MatchMgr->m_CSD.get();
    MissionManager* mm = MissionMgr.Get() ? MissionMgr.Get() : MissionManager::Instance();
    // A stage without a bear mission has no goal to run out, so only the maximum limits its bears.
    const bool bearsLeft = !stage || !stage->isBearMission ||
                           (mm && mm->GetMissionLeftCnt(MissionType::Bear, MissionKind::Bear) > 0);
    // These exits come before the counter is raised, so moves made while the board is full of
    // bears do not bring the next one nearer.
    if (!stage || Board::m_ListBearStartPanel.empty() || !bearsLeft ||
        JellyBearItem::m_Count >= stage->Bear_MaxExist) {
        SpecialItemStep_After();
        return;
    }
    // With an interval of 3, two eligible moves pass and the third spawns. An interval of 1 or
    // less tries on each eligible move.
    Bear_Interval += 1;
    if (Bear_Interval < stage->Bear_Interval) {
        SpecialItemStep_After();
        return;
    }
    // Reset before the cell is chosen, so a move that finds no usable cell still starts the
    // interval afresh.
    Bear_Interval = 0;
    Board* cell = PickStartCell();
    Item* bear = cell ? cell->GenItem(ItemType::JellyBear, ColorType::Rnd, 0, false, false, false) : nullptr;
    if (!bear) {
        SpecialItemStep_After();
        return;
    }
    SpwanCnt += 1;
    JellyBearSpawn(cell, [this] { SpwanCnt -= 1; });
}

void BearSpawnStep::Step_Process() {
    // Keeps a call made during another step from moving that step on.
    if (MatchMgr->m_StepType != StepType::BearSpawn) return;
    if (SpwanCnt <= 0) SpecialItemStep_After();
}

void BearSpawnStep::JellyBearSpawn(Board* board, std::function<void()> Complete) {
    SoundManager::Instance()->PlayEffect("bear_jump", false, 1);
    Item* bear = board->m_Item.Get();
    engine::Ref<Board> cell(board);
    // Without a bear the callback still runs; otherwise SpwanCnt would stay at 1 and the step
    // would never end.
    if (!bear) {
        board->m_MatchingCheck = true;
        if (Complete) Complete();
        return;
    }
    bear->transform().SetLocalScale({0, 0, 0});
    // The tween's target is the cell and not the bear, so the completion is tied to the cell.
    // OutBack overshoots full size a little before settling at 1.0.
    engine::DOScale(bear->transform(), 1.0f, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(board)
        .OnComplete([cell, Complete] {
            if (Board* b = cell.Get()) b->m_MatchingCheck = true;
            if (Complete) Complete();
        });
}
