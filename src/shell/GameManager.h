#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "shell/AchievementType.h"
#include "shell/GAMESTATE.h"
#include "shell/GameData.h"
#include "stages/WorldData.h"

#include <utility>
#include <vector>

namespace engine {
class Camera;
}

// The root of the game: owns the player record, switches the screens by GAMESTATE and
// carries the flags through which popups and screens hand results to each other.
// For now it keeps the screen state itself and records the switches and achievement
// reports it is asked for; the start-up and screen roots come with the shell.
class GameManager : public engine::Component {
public:
    static GameManager* Instance;

    GameData m_GameData;
    WorldData m_WorldData;
    engine::Ref<engine::Camera> WorldCamera;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Camera> MatchCamera;

    bool isPlayFromEditor = false;
    bool isCheatModeOn = false;

    int AcvNextStage = -1;
    int AcvNextStar = -1;
    int AcvNextCombo = -1;
    int AcvNextScore = -1;
    int AcvNextPvP = -1;

    // Flags shared between screens and popups.
    bool m_gameresult_add_displaychk = false;
    bool m_add_displaychk = false;
    bool freemovechk = false;
    bool m_ratechk = false;
    bool m_ratepopchk = false;
    bool dailyrewardchk = false;
    bool m_adsRewardchk = false;
    bool gamecontinuefree = false;
    bool newstageclear = false;
    bool playquitchk = false;
    bool m_restatchk = false;
    bool m_replaychk = false;
    bool m_specialmissionchk = false;
    bool m_specialmissionstart = false;
    bool OnResumechk = false;
    bool resumechk = false;
    bool playstatechk = false;
    bool gameresultchk = false;
    bool unclokgoldchk = false;
    bool m_coupongoldechk = false;
    int m_coupongold = 0;
    bool m_specialPopchk = false;
    bool m_isTouch = true;
    bool m_playnextdir = false;
    bool m_startCarport = false;
    int m_rewardtrucklevel = 16;
    int rewardTruckgrade = 0;
    bool m_Achivementloginchk = false;
    bool m_LeadBoardloginchk = false;

    void SetGameState(GAMESTATE state);
    GAMESTATE GetGameState() const { return m_GameState; }
    static bool EqualCurrentGameState(GAMESTATE state);
    void GPGS_AchivenmentCompare(AchievementType type, int value);

    // Recorded requests (tests read them).
    std::vector<GAMESTATE> stateChanges;
    std::vector<std::pair<AchievementType, int>> achievementChecks;
    void ClearRecord() {
        stateChanges.clear();
        achievementChecks.clear();
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GAMESTATE m_GameState = GAMESTATE::Main;
};
