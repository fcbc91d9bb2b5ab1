#include "board/steps/BaseStep.h"

#include "board/MatchManager.h"
#include "stages/MissionManager.h"

bool BaseStep::isItemStep = false;

BaseStep::BaseStep() : MatchMgr(MatchManager::Instance()), MissionMgr(MissionManager::Instance()) {}

bool BaseStep::SpecialItmeStep_Before() {
    if (isItemStep) return false;
    MatchMgr->SetStep(StepType::Mission);
    return true;
}

void BaseStep::SpecialItemStep_After() { MatchMgr->SetStep(StepType::Mission); }

// Food pieces and ring panels are not built into the board yet: nothing rests on an
// arrival tile and no ring waits for a piece.
void BaseStep::CheckFood() {}

void BaseStep::CheckRing() {}
