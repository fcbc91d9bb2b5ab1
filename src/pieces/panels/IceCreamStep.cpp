#include "pieces/panels/IceCreamStep.h"

#include "board/MatchManager.h"

void IceCreamStep::Step_Init() {}

// No obstacle of this kind is built into the board yet, so the board never has one to
// advance: hand over at once, as on a board without them.
void IceCreamStep::Step_Play() {
    MatchMgr->SetStep(StepType::ConveyerBelt);
}

void IceCreamStep::Step_Process() {}
