/*
 * Bursts the key in one pass: effect, sound, then the hand-over to the bottle cages, and last the
 * callback that lets the cell go on. The effect and sound each have their own switch; the
 * hand-over has none.
 */
#include "pieces/items/KeyItem.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "pieces/panels/BottleCagePanel.h"

void KeyItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    StartRoutine(Co_Brust(std::move(Complete)));
}

engine::Routine KeyItem::Co_Brust(Action Complete) {
    if (m_BrustEffect)
        if (EffectManager* fx = EffectManager::Instance()) {
            const engine::Vec3 at = m_Board ? m_Board->GetBoardPos() : transform().position();
            Safely("Key effect", [fx, at, this] { fx->BrustEffect(at, m_Color); });
        }
    if (m_BrustSound) SoundManager::Instance()->PlayEffect("combo1", false, 1);
    Safely("Key to the cages", [this] { BottleBrust(); });
    // Called after the hand-over, so the cages have been offered the key before the cell moves on.
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void KeyItem::BottleBrust() { BottleCagePanel::BottleBrustAll(this); }
