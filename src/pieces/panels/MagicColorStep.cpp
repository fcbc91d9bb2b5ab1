#include "pieces/panels/MagicColorStep.h"

#include "board/MatchManager.h"

void MagicColorStep::Step_Init() {}

// No obstacle of this kind is built into the board yet, so the board never has one to
// advance: hand over at once, as on a board without them.
void MagicColorStep::Step_Play() {
    MatchMgr->SetStep(StepType::BearJump);
}

void MagicColorStep::Step_Process() {}
