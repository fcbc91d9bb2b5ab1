#include "ui/meta/StageItemManager.h"

#include "shell/GameManager.h"

StageItemManager* StageItemManager::Instance = nullptr;

void StageItemManager::Awake() { Instance = this; }

void StageItemManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StageItemManager::Init() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    CurrentStage = gm->m_GameData.CurrentStage;
    TotalnowStage = gm->m_GameData.CurrentStage;
    CurrentPart = gm->m_GameData.CurrentPart;
    MaxStage = static_cast<int>(gm->m_WorldData.m_DicMissionType.size());
}
