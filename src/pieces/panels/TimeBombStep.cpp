/*
 * Looks through the cells for a time bomb whose count has run out, notes it on the mission manager
 * and moves on to the IceCream step, unless SpecialItmeStep_Before claims the turn first.
 */
#include "pieces/panels/TimeBombStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "pieces/items/TimeBombItem.h"
#include "stages/MissionManager.h"

void TimeBombStep::Step_Init() { board = nullptr; }

// Only records the first bomb that ran out (in cell order); the mission step decides the fail.
void TimeBombStep::Step_Play() {
    if (SpecialItmeStep_Before()) return;
    // With no bomb counted, the walk over the board is skipped.
    if (TimeBombItem::m_Count >= 1) {
        MissionManager* mm = MissionMgr.Get() ? MissionMgr.Get() : MissionManager::Instance();
        for (auto& ref : MatchMgr->m_ListBoard) {
            board = ref.Get();
            if (!board || !board->IsItemExist()) continue;
            auto* bomb = dynamic_cast<TimeBombItem*>(board->m_Item.Get());
            // Passes over other pieces, inactive bombs and bombs with count left.
            if (!bomb || !bomb->gameObject().activeSelf() || bomb->m_TimeBombCnt() > 0) continue;
            if (mm) {
                mm->IsTimeBombOver = true;
                mm->TimeBombOver = bomb;
            }
            break;
        }
        board = nullptr;
    }
    MatchMgr->SetStep(StepType::IceCream);
}

void TimeBombStep::Step_Process() {}
