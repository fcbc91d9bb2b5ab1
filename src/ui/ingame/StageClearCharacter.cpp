/*
 * Answers the events that animation clips fire on the character: two start sounds, the last one
 * changes the popup. That last step hides the figure, closes the popup on show, then writes
 * popup_index before each Popup_Push. A normal stage leads to popup 18, a special mission to 26 or
 * 27.
 */
#include "ui/ingame/StageClearCharacter.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "ui/ingame/Popup_Manager.h"

void StageClearCharacter::OnAnimationEvent(const std::string& name, int value) {
    if (name == "ClearSound") ClearSound(value);
    else if (name == "StageClear_Pop") StageClear_Pop();
}

void StageClearCharacter::ClearSound(int num) {
    if (num == 1) SoundManager::Instance()->PlayEffect("ClearGemvar", false, 1.0f);
    else if (num == 0) StartRoutine(StartClearSound());
}

engine::Routine StageClearCharacter::StartClearSound() {
    SoundManager::Instance()->PlayEffect("clear", false, 1.0f);
    co_return;
}

void StageClearCharacter::StageClear_Pop() {
    gameObject().SetActive(false);
    Popup_Manager* pm = Popup_Manager::INSTANCE();
    pm->Popup_Pop();
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->m_specialmissionchk) {
        pm->popup_index = 18;
        pm->Popup_Push();
        return;
    }
    gm->m_GameData.NowMissionLevel += 1;
    SecurityPlayerPrefs::SetInt("nowmissionlevel", gm->m_GameData.NowMissionLevel);
    // Tests the level after the increment: 3 becomes 4 and opens popup 26, 4 becomes 5 and opens
    // 27.
    pm->popup_index = gm->m_GameData.NowMissionLevel > 4 ? 27 : 26;
    pm->Popup_Push();
    gm->m_specialmissionchk = false;
    gm->m_specialmissionstart = false;
}
