/*
 * Runs all belts as one counted batch: Step_Play lifts the pieces and starts the moves, and
 * Step_Process holds the turn until MoveCnt is back at zero, then clears arrows and carried
 * pieces.
 */
#include "pieces/panels/ConveyerBeltStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "pieces/panels/ConveyerBeltPanel.h"

void ConveyerBeltStep::Step_Init() { MoveCnt = 0; }

void ConveyerBeltStep::Step_Play() {
    auto& belts = Board::m_ListConveyerBeltPanel;
    if (belts.empty()) {
        MatchMgr->SetStep(StepType::Chameleon);
        return;
    }
    for (auto& ref : belts)
        if (ConveyerBeltPanel* belt = ref.Get()) belt->ConveyerBeltInItSetting();
    MoveCnt = 0;
    for (auto& ref : belts)
        if (ConveyerBeltPanel* belt = ref.Get()) {
            // Counted before the call, so a move that completes inside ConveyerBeltMove still
            // leaves the balance right.
            MoveCnt += 1;
            belt->ConveyerBeltMove([this] { MoveCnt -= 1; });
        }
}

void ConveyerBeltStep::Step_Process() {
    if (MoveCnt > 0) return;
    for (auto& ref : Board::m_ListConveyerBeltPanel)
        if (ConveyerBeltPanel* belt = ref.Get()) {
            belt->SetArrow(false);
            if (Board* b = belt->m_Board.Get()) b->CoveyerItem.Reset();
        }
    MatchMgr->SetStep(StepType::Chameleon);
}
