#include "board/steps/WaitStep.h"

#include "board/GravityDisplayer.h"
#include "board/MatchManager.h"
#include "engine/Time.h"
#include "stages/TutorialManager.h"
#include "ui/ingame/UI_ThreeMatch.h"

void WaitStep::Step_Init() { focuscheck = true; }

void WaitStep::Step_Play() {
    // While bonus time is skipped every step lands on Wait, so handing over to Shuffling
    // would enter this step again, and again, for as long as the board has no move.
    if (MatchMgr->m_MatchState != MatchState::BonusTimeSkip && MatchMgr->ShufflingCheck())
        MatchMgr->SetStep(StepType::Shuffling);
    if (focuscheck) {
        focuscheck = false;
        MatchMgr->FocusShow();
        if (!(TutorialManager::Instance() && TutorialManager::Instance()->isTutorial)) MatchMgr->ShowGravity();
    } else {
        GravityShowTime = 0;
    }
    // The gift box pops in at the stage's first rest already, so it can be had before a move.
    if (UI_ThreeMatch::Instance()) UI_ThreeMatch::Instance()->VisibleAdRewardBox();
    hinttime = 0;
}

void WaitStep::Step_Process() {
    if (!MatchMgr->m_IsFocus) {
        hinttime += engine::Time::deltaTime;
        if (hinttime > 5) {
            hinttime = 0;
            MatchMgr->HintOffer();
        }
    }
    GravityShowTime += engine::Time::deltaTime;
    if (GravityShowTime > 8 && !GravityDisplayer::useDefaultGravity) {
        GravityShowTime = 0;
        MatchMgr->ShowGravity();
    }
}
