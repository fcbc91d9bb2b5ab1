#include "ui/meta/StageItemManager.h"

#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"

void StageItemManager::Init() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    CurrentStage = gm->m_GameData.CurrentStage;
    TotalnowStage = gm->m_GameData.CurrentStage;
    CurrentPart = gm->m_GameData.CurrentPart;
    MaxStage = static_cast<int>(gm->m_WorldData.m_DicMissionType.size());
}

int StageItemManager::Totalnow() {
    if (const StageItemManager* list = Instance()) return list->TotalnowStage;
    return GameManager::Instance() ? GameManager::Instance()->m_GameData.CurrentStage : 0;
}

bool StageItemManager::CheckLastStageItem() {
    isLastStage = TotalnowStage >= MaxStage - 1;
    return isLastStage;
}

void StageItemManager::DirNextStage() {
    TotalnowStage += 1;
    CurrentStage = TotalnowStage;
    if (GameManager* gm = GameManager::Instance()) gm->m_GameData.CurrentStage = TotalnowStage;
    SecurityPlayerPrefs::SetInt("CurrentStage", TotalnowStage);
    SecurityPlayerPrefs::SetInt("CurrenPart", CurrentPart);
}

void StageItemManager::NextStageDataUpdate() { DirNextStage(); }
