#pragma once
#include "board/Manager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shell/AchievementType.h"
#include "shell/GAMESTATE.h"
#include "shell/GameData.h"
#include "stages/WorldData.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
}
class UI_Base;
class tempAppInfo;

// The root of the game: runs the staged start-up behind the title screen's bar, owns the
// player record and the world data, switches the screen roots by GAMESTATE, starts stages,
// paces full-screen ads and carries the flags through which popups and screens hand
// results to each other.
//
// What callers may rely on:
// - The start-up (`runStartUp`, set by the game's scene) begins on the manager's first
//   frame: the bar reads k/6 after the k-th loading frame, the loading task ends on its
//   tenth frame with StartGame, which enters the world map, or stage 1 on the first play.
// - SetGameState with the current root's state only redoes the camera and map changes.
// - GameStart(stage) loads the stage on the next frame.
// - The ad-pacing timers are never cancelled: each one started sets its flag once.
class GameManager : public Manager<GameManager> {
public:
    using DateTime = std::chrono::system_clock::time_point;

    GameData m_GameData;
    WorldData m_WorldData;
    engine::Ref<engine::Camera> WorldCamera;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Camera> MatchCamera;
    engine::Ref<engine::GameObject> m_WorldMap;
    std::vector<engine::Ref<UI_Base>> m_UIRootInfo;
    engine::Ref<UI_Base> m_CrruntUI;
    engine::Ref<tempAppInfo> temp_app_info;

    bool isPlayFromEditor = false;
    bool isCheatModeOn = false;
    // The scene is the whole game (not a stage on its own): the start-up runs on the first frame.
    bool runStartUp = false;

    int AcvNextStage = -1;
    int AcvNextStar = -1;
    int AcvNextCombo = -1;
    int AcvNextScore = -1;
    int AcvNextPvP = -1;

    // The age question (nothing asks it yet; a scene may bind it).
    engine::Ref<engine::GameObject> _AgePopupObj;
    static constexpr const char* _SetAgeKey = "AGEKEY";
    static constexpr const char* _AgeKey = "AGE";
    bool _isLastVersion = true;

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
    bool carportmovechk = false;
    int m_FoodTruckAlbumIndex = 0;
    int m_trucktutorialstatus = 0;
    int m_randomGrade = 0;
    int m_randombestgrade = 0;

    // ---- screens -----------------------------------------------------------------------
    void SetGameState(GAMESTATE state);
    GAMESTATE GetGameState() const;
    static bool EqualCurrentGameState(GAMESTATE state);
    void GameStart(int stage);

    // ---- start-up ----------------------------------------------------------------------
    void GameDataLoad();
    void GameSetting();
    void TableLoadPlus();
    void StartGame();
    void Init();
    // True from SetGameState(Main) until the world map opens or the first stage has started.
    bool isLoading() const { return loading; }
    // The loading task or a stage start is still on its way.
    bool isStarting() const { return process_.running() || gameStart_.running(); }

    // ---- ads ---------------------------------------------------------------------------
    void GameResultAddChk();
    void ResumeAdsTimechk();

    // ---- achievements --------------------------------------------------------------------
    int GPGS_AchievemenetNextValue(AchievementType type, int index) const;
    void GPGS_AchivenmentCompare(AchievementType type, int value);
    // A leaderboard score, reported when signed in; type 0 is the best score, which the
    // record also keeps ("GPGSmybestscore").
    void GPGS_LeaderBoardUpdate(int type, int value);

    void setStageMustClear(bool value) { stage_must_clear = value; }
    bool getStageMustClear() const { return stage_must_clear; }

    // ---- time --------------------------------------------------------------------------
    // Network time over SNTP; the device's UTC time when the query fails.
    static DateTime GetNetworkTime();
    // The daily hot-time check.
    void GetCurrentTime();
    static uint32_t SwapEndianness(uint64_t x);
    // The time server, "host" or "host:port" (default: the setting "time/server").
    static void SetTimeServer(const std::string& hostAndPort);
    // What the last network-time query gave, and whether it came from the server.
    static DateTime lastNetworkTime;
    static bool lastNetworkTimeFromServer;

    // ---- age question and store version check --------------------------------------------
    void CheckToggle(const engine::GameObject& toggle, bool isOn);
    void SetAge();
    void OnfinishSetAgeAnimation();
    engine::Routine CO_WaitSetAgeInfo(std::function<void()> callback);
    // Compares the store page's version with ours; true when they match or the page cannot
    // be read.
    void PlayStoreVersionCheck(std::function<void(bool)> callback);
    static constexpr const char* AppVersion = "1.0.0";

protected:
    void OnCreate() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine Process(std::function<void()> completion);
    engine::Routine CO_GameStart(int stage);
    engine::Routine CO_ResultAdTimer();
    engine::Routine CO_ResumeAdTimer();
    engine::Routine CO_PlayStoreVersionCheck(std::function<void(bool)> callback);
    void SetWorldCamera(bool on);
    void ValidateRecordIndices();

    bool loading = false;
    GAMESTATE requestedState_ = GAMESTATE::Main; // the state asked for when no root carries it
    bool _isSetAge = false;
    std::string _CurAge;
    bool stage_must_clear = false;
    int acv_value = 0;
    engine::RoutineHandle process_;
    engine::RoutineHandle gameStart_;
};
