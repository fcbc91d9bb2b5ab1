#include "pieces/items/ButterFlyItem.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"

void ButterFlyItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, ItemType::None);
    Safely("ButterFlyItem burst", [this, type] {
        Board* cell = board();
        if (m_BrustEffect && EffectManager::Instance() && cell) {
            EffectManager::Instance()->PieceEffect(cell->GetBoardPos(), m_Color);
            if (type != ItemType::None) EffectManager::Instance()->LineBombEffect(cell->GetBoardPos(), m_Color);
        }
        if (m_BrustSound) SoundManager::Instance()->PlayEffect("combo1", false, 1);
    });
    StartRoutine(Co_Complete(std::move(Complete)));
}

void ButterFlyItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    StartRoutine(Co_Complete(std::move(Complete)));
}

engine::Routine ButterFlyItem::Co_Complete(Action Complete) {
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void ButterFlyItem::SetSprite(int index) {
    if (m_Color == ColorType::None) {
        m_Color = ColorType::RED;
        index = 0;
    }
    Item::SetSprite(index);
}
