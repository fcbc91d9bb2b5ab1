#include "pieces/panels/ConveyerBeltStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"

void ConveyerBeltStep::Step_Init() { MoveCnt = 0; }

void ConveyerBeltStep::Step_Play() {
    MoveCnt = 0;
    if (Board::m_ListConveyerBeltPanel.empty()) {
        MatchMgr->SetStep(StepType::Chameleon);
        return;
    }
    // Every belt cell starts its move here and adds one to MoveCnt; its end takes one off.
}

void ConveyerBeltStep::Step_Process() {
    if (MoveCnt <= 0) MatchMgr->SetStep(StepType::Chameleon);
}
