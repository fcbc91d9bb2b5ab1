#include "pieces/panels/ConveyerBeltStep.h"

#include "board/MatchManager.h"

void ConveyerBeltStep::Step_Init() {}

// No obstacle of this kind is built into the board yet, so the board never has one to
// advance: hand over at once, as on a board without them.
void ConveyerBeltStep::Step_Play() {
    MatchMgr->SetStep(StepType::Chameleon);
}

void ConveyerBeltStep::Step_Process() {}
