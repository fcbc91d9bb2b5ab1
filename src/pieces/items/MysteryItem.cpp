/*
 * Shows the burst effect and sound if they are switched on, then calls the callback in the same
 * pass. Drawing the outcome is left to the cell.
 */
#include "pieces/items/MysteryItem.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"

void MysteryItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    StartRoutine(Co_Brust(std::move(Complete)));
}

engine::Routine MysteryItem::Co_Brust(Action Complete) {
    if (m_BrustEffect)
        if (EffectManager* fx = EffectManager::Instance()) {
            const engine::Vec3 at = m_Board ? m_Board->GetBoardPos() : transform().position();
            fx->BrustEffet_NotPiece(at, m_Color);
        }
    if (m_BrustSound) SoundManager::Instance()->PlayEffect("combo1", false, 1);
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void MysteryItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    StartRoutine(Co_Complete(std::move(Complete)));
}

engine::Routine MysteryItem::Co_Complete(Action Complete) {
    // CheckCombine refuses every partner, so a combine call has no ability to fire; it still
    // completes, so that its caller is not left waiting.
    if (Complete) Complete();
    co_return;
}
