#include "pieces/items/NormalItem.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "stages/MissionManager.h"

int NormalItem::GetDestoryScore(bool combo) {
    if (!m_BrustScore) return 0;
    if (combo && MatchManager::Instance()) return DestoryScore * MatchManager::Instance()->ComboCnt;
    return DestoryScore;
}

void NormalItem::Brust(Action Complete, ItemType type) {
    if (BrustInPlace(type) && Complete) Complete();
}

bool NormalItem::BrustInPlace(ItemType type) {
    // The base burst does nothing. A skipped bonus-time burst shows nothing and never completes.
    if (m_SkipBust) return false;
    // The burst does all its work at once (a routine would only wait out a frame after it);
    // a piece switched off refuses it as it refuses any routine, with the same warning.
    if (!CanStartRoutine()) {
        StartRoutine(Co_Complete(nullptr));
        return false;
    }
    Board* cell = board();
    if (m_BrustEffect && EffectManager::Instance() && cell) {
        EffectManager::Instance()->PieceEffect(cell->GetBoardPos(), m_Color);
        if (type != ItemType::None) {
            Item* now = cell->m_Item.Get();
            EffectManager::Instance()->LineBombEffect(cell->GetBoardPos(), now ? now->m_Color : m_Color);
        }
    }
    if (m_BrustSound) SoundManager::Instance()->PlayEffect("combo1", false, 1);
    return true;
}

void NormalItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    StartRoutine(Co_Complete(std::move(Complete)));
}

engine::Routine NormalItem::Co_Complete(Action Complete) {
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void NormalItem::MissionApply() {
    const int c = static_cast<int>(m_Color);
    if (c < 1 || c > 6 || !MissionManager::Instance()) return;
    MissionManager::Instance()->MissionApply(&gameObject(), MissionType::OrderN, static_cast<MissionKind>(c), 1);
}
