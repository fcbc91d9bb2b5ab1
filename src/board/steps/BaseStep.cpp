#include "board/steps/BaseStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "pieces/items/Item.h"
#include "pieces/panels/FoodArvPanel.h"
#include "pieces/panels/RingPanel.h"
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

// Each ring takes one plain piece of its colour from a supplying neighbour. A ring fires at
// most once: a second piece pulled into the same cell would be lost under the first.
void BaseStep::CheckRing() {
    auto& rings = Board::m_ListRingPanel;
    for (size_t i = rings.size(); i-- > 0;) {
        if (i >= rings.size()) continue;
        RingPanel* ring = rings[i].Get();
        Board* cell = ring ? ring->m_Board.Get() : nullptr;
        if (!cell || cell->m_ItemBrusting) continue;
        const std::vector<Board*> drops = cell->Drops();
        for (size_t d = 0; d < drops.size(); ++d) {
            Board* from = drops[d];
            Item* it = from ? from->m_Item.Get() : nullptr;
            if (!it || from->m_ItemBrusting || from->m_DropAnim || it->m_ItemType != ItemType::Normal ||
                it->m_Color != ring->m_Color)
                continue;
            cell->SeleteDropIndex = static_cast<int>(d);
            ++Board::s_DropDirStamp;
            engine::Ref<Board> ringCell(cell);
            ring->Brust(from, [ringCell](bool, Panel* panel) {
                if (Board* b = ringCell.Get()) b->m_IsRingBoard = false;
                std::erase_if(Board::m_ListRingPanel,
                              [panel](const engine::Ref<RingPanel>& r) { return !r || r.Get() == panel; });
            });
            break;
        }
    }
}
