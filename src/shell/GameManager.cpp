#include "shell/GameManager.h"

#include "engine/Log.h"

GameManager* GameManager::Instance = nullptr;

void GameManager::Awake() {
    Instance = this;
    m_rewardtrucklevel = 16;
    m_gameresult_add_displaychk = false;
    m_add_displaychk = false;
    playstatechk = false;
    gameresultchk = false;
    m_isTouch = true;
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::SetGameState(GAMESTATE state) {
    stateChanges.push_back(state);
    m_GameState = state;
}

bool GameManager::EqualCurrentGameState(GAMESTATE state) {
    if (!Instance) {
        engine::LogError("GameManager Instance is NOT Created. CANNOT fount GameState");
        return false;
    }
    return Instance->GetGameState() == state;
}

void GameManager::GPGS_AchivenmentCompare(AchievementType type, int value) {
    achievementChecks.emplace_back(type, value);
}
