#include "board/steps/BaseStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "pieces/items/Item.h"
#include "pieces/panels/FoodArvPanel.h"
#include "stages/MissionManager.h"

bool BaseStep::isItemStep = false;

BaseStep::BaseStep() : MatchMgr(MatchManager::Instance()), MissionMgr(MissionManager::Instance()) {}

bool BaseStep::SpecialItmeStep_Before() {
    if (isItemStep) return false;
    MatchMgr->SetStep(StepType::Mission);
    return true;
}

void BaseStep::SpecialItemStep_After() { MatchMgr->SetStep(StepType::Mission); }

// An idle food piece on an arrival tile leaves the board there.
void BaseStep::CheckFood() {
    for (const auto& ref : Board::m_ListFoodArvPanel) {
        FoodArvPanel* arrive = ref.Get();
        Board* b = arrive ? arrive->m_Board.Get() : nullptr;
        Item* it = b ? b->m_Item.Get() : nullptr;
        if (!it || b->m_DropAnim || b->m_ItemBrusting) continue;
        const int kind = static_cast<int>(it->m_ItemType);
        if (kind < static_cast<int>(ItemType::Misson_Food1) || kind > static_cast<int>(ItemType::Misson_Food6)) continue;
        arrive->ArvAnim();
        b->Take();
    }
}

// Ring panels are not built into the board yet: no ring waits for a piece.

void BaseStep::CheckRing() {}
