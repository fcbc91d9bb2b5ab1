#include "pieces/panels/ChameleonStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "pieces/items/ChameleonItem.h"

void ChameleonStep::Step_Init() { AnimCnt = 0; }

void ChameleonStep::Step_Play() {
    if (ChameleonItem::m_Count < 1) {
        MatchMgr->SetStep(StepType::MagicColor);
        return;
    }
    for (const auto& ref : MatchMgr->m_ListBoard) {
        board = ref.Get();
        if (!board) continue;
        auto* c = dynamic_cast<ChameleonItem*>(board->m_Item.Get());
        if (!c || !c->gameObject().activeSelf()) continue;
        AnimCnt += 1;
        ChameleonAbility(board, [this] { AnimCnt -= 1; });
    }
    board = nullptr;
    // Counted chameleons that are not on a cell (a loose copy): nothing to wait for.
    if (AnimCnt <= 0) MatchMgr->SetStep(StepType::MagicColor);
}

void ChameleonStep::Step_Process() {
    if (AnimCnt <= 0) MatchMgr->SetStep(StepType::MagicColor);
}

// The timers are not tied to the piece, so the step is told of the end whatever happens to
// it meanwhile.
void ChameleonStep::ChameleonAbility(Board* cell, std::function<void()> Complete) {
    auto* c = dynamic_cast<ChameleonItem*>(cell->m_Item.Get());
    if (!c) {
        if (Complete) Complete();
        return;
    }
    c->Animation_Change(1);
    const float t = c->GetAnimTime(1) + 0.05f;
    engine::Ref<ChameleonItem> piece(c);
    engine::Ref<Board> where(cell);
    engine::Tweens::Delay(t, [piece] {
        if (ChameleonItem* p = piece.Get()) p->SetColorRandomOther();
    });
    engine::Tweens::Delay(t + 0.05f, [piece, where, Complete] {
        if (ChameleonItem* p = piece.Get()) {
            p->transform().SetLocalScale({1, 1, 1});
            p->transform().SetLocalEulerAngles({0, 0, 0});
        }
        if (Board* b = where.Get()) b->m_MatchingCheck = true;
        if (Complete) Complete();
    });
}
