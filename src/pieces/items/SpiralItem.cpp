/*
 * Bursts a spiral: after the base burst it shows the effect at its cell, or at its own position
 * without a board, plays the sound and calls Complete before returning.
 */
#include "pieces/items/SpiralItem.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"

void SpiralItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    if (EffectManager* fx = EffectManager::Instance()) {
        const engine::Vec3 at = m_Board ? m_Board->GetBoardPos() : transform().position();
        Safely("SpiralEffect", [fx, at] { fx->SpiralEffect(at); });
    }
    SoundManager::Instance()->PlayEffect("spiral_destroy", false, 1);
    if (Complete) Complete();
}

void SpiralItem::MissionApply() { ReportMission(MissionType::OrderN, MissionKind::Spiral); }
