/*
 * Ends a turn by testing the possible outcomes in a fixed order and handing MatchMgr the next
 * step. A board still marked for matching comes before a clear, a clear before a time bomb, and a
 * bomb before running out of moves; Wait is what remains. Both failures go through the mission
 * manager's animation when there is one, which is given the change to Fail as a callback.
 */
#include "board/steps/MissionStep.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/Engine.h"
#include "pvp/PVPCheck.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"

void MissionStep::Step_Play() {
    isItemStep = false;
    for (auto& ref : MatchMgr->m_ListBoard)
        if (Board* b = ref.Get(); b && b->m_MatchingCheck) {
            MatchMgr->SetStep(StepType::Matching);
            return;
        }
    MissionManager* mm = MissionMgr.Get() ? MissionMgr.Get() : MissionManager::Instance();
    if (mm && mm->CheckMissionClear()) {
        MatchMgr->SetStep(StepType::Clear);
        return;
    }
    engine::Ref<MatchManager> mgr(MatchMgr);
    auto toFail = [mgr] {
        if (MatchManager* m = mgr.Get()) m->SetStep(StepType::Fail);
    };
    if (mm && mm->IsTimeBombOver) {
        mm->m_FailType = FailType::TimeBombOver;
        mm->MissionFailAnimation(toFail);
        return;
    }
    // Tested after the clear, so a last move that completes the mission with limit_Move at 0 still
    // wins.
    if (MatchMgr->m_CSD && MatchMgr->m_CSD->limit_Move <= 0) {
        if (mm) {
            mm->m_FailType = FailType::Limit_Move;
            mm->MissionFailAnimation(toFail);
        } else {
            toFail();
        }
        return;
    }
    // Reached only when no branch above returned, so a turn that matches again, clears or fails
    // sends no turn-over from here.
    if (auto* pvp = PlayingPVPManager()) pvp->SendTurnOver(false);
    MatchMgr->SetStep(StepType::Wait);
}
