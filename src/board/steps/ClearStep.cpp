/*
 * Entering this step starts bonus time only from the Playing state.
 */
#include "board/steps/ClearStep.h"

#include "board/MatchManager.h"

void ClearStep::Step_Play() {
    if (MatchMgr->m_MatchState == MatchState::Playing) MatchMgr->SetMatchState(MatchState::BonusTime);
}
