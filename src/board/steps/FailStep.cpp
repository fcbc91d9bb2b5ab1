/*
 * Entering this step fails the game, whatever the match state was.
 */
#include "board/steps/FailStep.h"

#include "board/MatchManager.h"

void FailStep::Step_Play() { MatchMgr->SetMatchState(MatchState::GameFail); }
