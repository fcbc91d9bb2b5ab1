/*
 * Playing this step does nothing but put the match manager into the Shuffling state.
 */
#include "board/steps/ShufflingStep.h"

#include "board/MatchManager.h"

void ShufflingStep::Step_Play() { MatchMgr->SetMatchState(MatchState::Shuffling); }
