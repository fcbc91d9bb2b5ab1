#include "pieces/panels/BearSpawnStep.h"

#include "board/MatchManager.h"

void BearSpawnStep::Step_Init() {}

// No obstacle of this kind is built into the board yet, so the board never has one to
// advance: hand over at once, as on a board without them.
void BearSpawnStep::Step_Play() {
    SpecialItemStep_After();
}

void BearSpawnStep::Step_Process() {}
