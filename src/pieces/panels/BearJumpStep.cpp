#include "pieces/panels/BearJumpStep.h"

#include "board/MatchManager.h"

void BearJumpStep::Step_Init() {}

// No obstacle of this kind is built into the board yet, so the board never has one to
// advance: hand over at once, as on a board without them.
void BearJumpStep::Step_Play() {
    MatchMgr->SetStep(StepType::BearSpawn);
}

void BearJumpStep::Step_Process() {}
