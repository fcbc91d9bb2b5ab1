#include "pieces/items/RainbowItem.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"

void RainbowItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    Safely("RainbowItem burst", [this] {
        Board* cell = board();
        if (m_BrustEffect && EffectManager::Instance() && cell)
            EffectManager::Instance()->PieceEffect(cell->GetBoardPos(), m_Color);
        if (m_BrustSound) SoundManager::Instance()->PlayEffect("combo1", false, 1);
    });
    StartRoutine(Co_Complete(std::move(Complete)));
}

void RainbowItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    StartRoutine(Co_Complete(std::move(Complete)));
}

engine::Routine RainbowItem::Co_Complete(Action Complete) {
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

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
