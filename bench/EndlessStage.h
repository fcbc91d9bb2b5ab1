#pragma once
// Stage 1 played for ever, for the benchmarks that time moves and frames.
#include "board/Board.h"
#include "board/MatchManager.h"
#include "shell/ThreematchScene.h"
#include "pieces/items/Item.h"
#include "stages/DataManager.h"
#include "stages/Stage.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"

#include <memory>

namespace bench {

inline bool Resting(const MatchManager& m) {
    return m.m_MatchState == MatchState::Playing && m.m_Step && m.m_StepType == StepType::Wait && !m.IsSwitching();
}

// Stage 1 with moves and goals that never run out, so every move is followed by another.
inline void StartEndless() {
    auto record = DataManager::LoadStage(1, 0);
    if (!record) return;
    record->limit_Move = 1000000;
    for (auto& goal : record->missionInfo) goal.count = 1000000;
    ThreematchScene::StartStage(std::make_shared<Stage>(std::move(*record)), 1);
    // The goal popup opens first; close it as the player's tap would.
    if (MissionPop* goal = Popup_Manager::INSTANCE()->GetPopup<MissionPop>(6)) goal->Click_MissionPop();
}

// The hint's move, dragged through the pieces' touch handlers.
inline bool DragHint(MatchManager& m) {
    auto cells = m.GetHintBoard();
    if (cells.empty()) return false;
    Board* from = cells.back();
    auto targets = m.GetCanSwitching(from);
    if (targets.empty()) return false;
    Item* a = from->m_Item.Get();
    Item* b = targets.front()->m_Item.Get();
    a->OnTouchDown();
    b->OnTouchEnter();
    a->OnTouchUp();
    return true;
}

} // namespace bench
