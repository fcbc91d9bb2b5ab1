#include "ui/ingame/Parent_Pop.h"

#include "board/MatchManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "pvp/PVP_Manager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"

engine::Event<> Parent_Pop::OnPopupPoped;

void Parent_Pop::Start() { Ani(); }

engine::Animator* Parent_Pop::Ani() {
    if (!ani) ani = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    return ani.Get();
}

void Parent_Pop::MoveToBottom() {
    if (engine::Animator* a = Ani()) a->SetBool("TO_BOTTOM", true);
}

void Parent_Pop::ComeBackGame() {
    if (engine::Animator* a = Ani()) a->SetBool("COMEBACK_GAME", true);
}

void Parent_Pop::Vib_Start() {
    if (engine::Animator* a = Ani()) a->SetBool("VIB_CHK", true);
}

void Parent_Pop::Vib_End() {
    if (engine::Animator* a = Ani()) a->SetBool("VIB_CHK", false);
}

void Parent_Pop::OnAnimationEvent(const std::string& name, int) {
    engine::Animator* a = Ani();
    if (!a) return;
    if (name == "Popup_pop_WorldMap" && a->GetBool("TO_BOTTOM")) Popup_pop_WorldMap();
    else if (name == "Popup_pop_Game" && a->GetBool("COMEBACK_GAME")) Popup_pop_Game();
}

namespace {
// On to the next stage of the map (after the first stage ever, or a cleared furthest stage):
// the progress moves on and the next stage starts, as the map's next-stage play does.
void GoToNextStage(GameManager* gm) {
    if (gm) gm->newstageclear = false;
    if (MatchManager* match = MatchManager::Instance()) match->FirstGameEnd();
    // The list marks the stage cleared, moves the progress on and starts the next stage.
    if (StageItemManager* stages = StageItemManager::Instance()) stages->DirNextStage();
}

// The stage on screen was cleared (its result is being closed), not failed or quit.
bool StageCleared() {
    const MatchManager* match = MatchManager::Instance();
    return match && match->m_MatchState == MatchState::GameClear;
}

void LeaveStage(StageItemManager* stages) {
    if (stages) stages->playExitchk = true;
    if (MatchManager* match = MatchManager::Instance()) match->EndGame();
}
} // namespace

void Parent_Pop::Popup_pop_WorldMap() {
    if (engine::Animator* a = ani.Get()) {
        a->SetBool("COMEBACK_GAME", false);
        a->SetBool("TO_BOTTOM", false);
    }
    Popup_Manager::INSTANCE()->Popup_Pop();
    if (OnPopupPoped) {
        OnPopupPoped.Invoke();
        OnPopupPoped.RemoveAll();
    }
    GameManager* gm = GameManager::Instance();
    auto* pvp = Gemvar::Net::PVP_Manager::Live();
    if (pvp && pvp->isPlayingPVP) {
        // The ghost replay's own flag goes with the versus mode's replay, when it exists.
        pvp->isPlayingPVP = false;
        return;
    }
    StageItemManager* stages = StageItemManager::Instance();
    if (SecurityPlayerPrefs::GetBool("GamePalyFirst", true)) {
        if (gm) gm->m_GameData.GamePlayFirst = false;
        SecurityPlayerPrefs::SetBool("GamePalyFirst", false);
        // Only a cleared first stage opens the next one; a failed one goes to the map.
        if (StageCleared()) GoToNextStage(gm);
        else if (gm && gm->GetGameState() == GAMESTATE::ThreeMatch) LeaveStage(stages);
    } else if (gm && (gm->GetGameState() == GAMESTATE::ThreeMatch || gm->GetGameState() == GAMESTATE::PVP)) {
        MatchManager* match = MatchManager::Instance();
        const bool leave = !stages || stages->StageClearExit || !stages->nextplaychk || !match ||
                           match->m_StageIndex != stages->TotalnowStage + 1 || stages->CheckLastStageItem();
        if (leave) {
            LeaveStage(stages);
        } else {
            GoToNextStage(gm);
        }
    }
    // Elsewhere the map's star reward box refreshes itself when it exists.
    if (stages) stages->StageClearExit = false;
    if (gm) gm->m_playnextdir = false;
}

void Parent_Pop::Popup_pop_Game() {
    if (engine::Animator* a = Ani()) a->SetBool("COMEBACK_GAME", false);
    SoundManager::Instance()->PlayEffect("button_click");
    Popup_Manager::INSTANCE()->Popup_Pop();
    GameManager* gm = GameManager::Instance();
    if (!gm || (!gm->m_restatchk && !gm->m_replaychk && !gm->m_specialmissionstart)) return;
    MatchManager* match = MatchManager::Instance();
    if (gm->m_specialmissionchk) {
        const int part = StageItemManager::Instance() ? StageItemManager::Instance()->CurrentPart : 0;
        const int stage = gm->m_GameData.NowMissionLevel + 10 * part + 10001;
        if (gm->GetGameState() == GAMESTATE::ThreeMatch) {
            if (match) match->StartGame(stage);
        } else {
            gm->SetGameState(GAMESTATE::ThreeMatch);
            if (match) match->StartGame(stage); // GameStart of the game manager, once it exists
        }
    } else if (match) {
        match->StartGame(match->m_StageIndex);
    }
    gm->m_specialmissionstart = false;
    gm->m_restatchk = false;
    gm->m_replaychk = false;
}

void Parent_Pop::QuitToWorldMap(bool clearExit) {
    GameManager* gm = GameManager::Instance();
    StageItemManager* stages = StageItemManager::Instance();
    if (gm && gm->newstageclear) {
        if (stages) {
            stages->playExitchk = true;
            if (clearExit) stages->StageClearExit = true;
        }
    } else {
        if (gm) gm->playquitchk = true;
        if (stages) stages->nextplaychk = false;
    }
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    if (pm->addisplaychk()) pm->adddisplaysetting();
    MoveToBottom();
}
