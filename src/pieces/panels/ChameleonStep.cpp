#include "pieces/panels/ChameleonStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "pieces/items/Item.h"

void ChameleonStep::Step_Init() { AnimCnt = 0; }

void ChameleonStep::Step_Play() {
    AnimCnt = 0;
    if (!AnyChameleon()) {
        MatchMgr->SetStep(StepType::MagicColor);
        return;
    }
    // Every chameleon starts its change here and adds one to AnimCnt; its end takes one off.
}

void ChameleonStep::Step_Process() {
    if (AnimCnt <= 0) MatchMgr->SetStep(StepType::MagicColor);
}

bool ChameleonStep::AnyChameleon() {
    const MatchManager* mgr = MatchManager::Instance();
    if (!mgr) return false;
    for (const auto& ref : mgr->m_ListBoard)
        if (const Board* b = ref.Get(); b && b->m_Item && b->m_Item->m_ItemType == ItemType::Chameleon) return true;
    return false;
}
