/*
 * Bursts a donut with its own effect and sound, lets its cell go on, and reports it to the order
 * goals. The effects run under Safely, so an exception there is logged and the sound and
 * completion still follow.
 */
#include "pieces/items/DonutItem.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"

void DonutItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    StartRoutine(Co_Brust(std::move(Complete), type));
}

// The effect and sound play whatever the burst switches say.
engine::Routine DonutItem::Co_Brust(Action Complete, ItemType type) {
    if (EffectManager* fx = EffectManager::Instance()) {
        // A donut without a cell shows the effect where it stands.
        const engine::Vec3 at = m_Board ? m_Board->GetBoardPos() : transform().position();
        Safely("DonutEffect", [fx, at, type] {
            fx->DonutEffect(at);
            // A special piece's clearing effect reached it.
            if (type != ItemType::None) fx->LineBombEffect(at, ColorType::None);
        });
    }
    SoundManager::Instance()->PlayEffect("holycup_destroy", false, 1);
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void DonutItem::MissionApply() { ReportMission(MissionType::OrderN, MissionKind::Donut); }
