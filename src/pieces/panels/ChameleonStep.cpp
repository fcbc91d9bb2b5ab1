#include "pieces/panels/ChameleonStep.h"

#include "board/MatchManager.h"

void ChameleonStep::Step_Init() {}

// No obstacle of this kind is built into the board yet, so the board never has one to
// advance: hand over at once, as on a board without them.
void ChameleonStep::Step_Play() {
    MatchMgr->SetStep(StepType::MagicColor);
}

void ChameleonStep::Step_Process() {}
