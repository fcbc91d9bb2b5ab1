#include "pieces/panels/MagicColorStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"

void MagicColorStep::Step_Init() { AnimCnt = 0; }

void MagicColorStep::Step_Play() {
    AnimCnt = 0;
    if (Board::m_ListMagicColorBoard.empty()) {
        MatchMgr->SetStep(StepType::BearJump);
        return;
    }
    // Every magic-colour cell starts its change here and adds one to AnimCnt; its end takes one off.
}

void MagicColorStep::Step_Process() {
    if (AnimCnt <= 0) MatchMgr->SetStep(StepType::BearJump);
}
