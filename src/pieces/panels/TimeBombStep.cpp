#include "pieces/panels/TimeBombStep.h"

#include "board/MatchManager.h"

void TimeBombStep::Step_Init() {}

// No obstacle of this kind is built into the board yet, so the board never has one to
// advance: hand over at once, as on a board without them.
void TimeBombStep::Step_Play() {
    if (SpecialItmeStep_Before()) return;
    MatchMgr->SetStep(StepType::IceCream);
}

void TimeBombStep::Step_Process() {}
