#pragma once
#include "board/Manager.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "stages/MissionType.h"
#include "ui/meta/worldmap/ScrollStageItemData.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class UIScrollView;
class UISpringMover;
class UIWrapContent;
} // namespace engine
class BreakableStage;
class ScrollStageItem;
class ScrollStageItemContainer;

// The world map's list of stages and the player's place in it: each stage's clear state,
// stars, goal icon, gate and gold box; the wrap-around list of seven reused rows of four
// cells; the tap that starts a stage and the advance after a clear.
//
// What callers may rely on:
// - Stage indices are 0-based (stage number = index + 1). TotalnowStage is the newest
//   playable stage; it equals MaxStage once every stage is cleared.
// - Init rebuilds everything from the player record (start-up, cloud load, server restore);
//   a record index outside 0..MaxStage reads as the nearest valid one, with a log line.
// - Row position p (0 at the top, real index -p) is shown by row object p mod 7. The row
//   right below the newest stage's row shows no cells (it is the map's fog); every lower
//   row shows the stages its position would show one row higher; the first position past
//   the last stages shows the coming-soon board.
// - After a clear the flags newstageclear (GameManager), nextplaychk, playExitchk, rewardstar
//   and stagestarchange say what the map does when it is entered: StageStarSetting marks the
//   stage and, for the newest stage, NextStageDataUpdate opens the next one (and starts it
//   unless the player came back to the map).
// - "CurrentStage" and "CurrenPart" are always stored together.
class StageItemManager : public Manager<StageItemManager> {
public:
    using State = ScrollStageItemData::StageClearState;

    // ---- layout (the screen's settings) ----------------------------------------------------
    engine::Ref<engine::UIWrapContent> m_ContentRoot;
    engine::Ref<engine::UIScrollView> m_Scroll;
    float SnapMinimumMagnitude = 60;
    int StageButtonCount = 4;
    // The row template: builds one row of cells on an object.
    std::function<void(engine::GameObject&)> ScrollContainerOrigin;

    // ---- progress ---------------------------------------------------------------------------
    int nowplaystage = 0;
    int MaxStage = 292;
    int CurrentPart = 0;
    int CurrentStage = 0;
    int TotalnowStage = 0;
    std::vector<engine::Ref<ScrollStageItem>> GateWayStageList;
    std::vector<engine::Ref<ScrollStageItem>> TotalStageList;
    std::vector<std::shared_ptr<ScrollStageItemData>> StageDataList;
    bool stagestarchange = false;
    int rewardstar = 0;
    bool playExitchk = false;
    bool StageClearExit = false;
    bool nextplaychk = false;
    int LastGettedGold = 0;
    // The gold of the last opened box was paid already (by the stage result): the gift only
    // shows it.
    bool LastGoldBoxPaid = false;
    // The stage whose gold box the stage result paid and whose opening still waits on the
    // map (-1: none); stored under "MapGoldBoxStage" with the result's save.
    int MapGoldBoxStage = -1;
    static constexpr const char* MapGoldBoxKey = "MapGoldBoxStage";
    engine::Ref<engine::GameObject> PlayableStageContainer; // the cell background holding it
    engine::Ref<engine::GameObject> PlayableStageInstance;
    engine::Ref<BreakableStage> BreakableStageInstance;
    // Raised every frame: true while the newest stage's row is 420 units or more away.
    engine::Event<bool> OnTotalNowStageVisible;
    static constexpr float FarFromNewestStage = 420;

    // Blank-row bookkeeping of the row filler.
    std::array<int, 4> _checkIndex{-99, -99, -99, -99};
    int _addindex = 0;
    std::string _disableObjName;
    std::string _Maxdiablegameobj;
    int _ADBannerSpriteNameindex = 0;

    // TotalnowStage >= MaxStage - 1, as last refreshed (CheckLastStageItem and the advances).
    bool isLastStage = false;
    int TotalMaxStage() const { return MaxStage; }
    int NeedStar() const { return needStar_; }
    // Stages cleared so far: the list's count, else the player record's.
    static int Totalnow();

    void Init();
    void ClearAll();

    // ---- scrolling ------------------------------------------------------------------------
    void ScrollToStage(int stageIndex, bool smooth);
    void ScrollToTotalNowStage(bool smooth);
    void SnapScroll();
    float GetSnapPosition(float position) const;
    float minPosition() const { return m_ScrollMinPosition; }
    float maxPosition() const { return m_ScrollMaxPosition; }
    // The newest-stage event of one position (what Update raises).
    bool IsFarFromNewest(float position) const;

    // ---- rows and cells -------------------------------------------------------------------
    void OnInitailizeItem(engine::GameObject* row, int wrapIndex, int realIndex);
    // Fills every row object again where it stands, top down (the blank row moved).
    void RefillRows();
    // The list moves the rows that left the window (entering the map).
    void RecheckRows();
    State GetStageClearState(int stageIndex) const;
    ScrollStageItem* FindStageItemByData(const ScrollStageItemData* data) const;
    std::vector<ScrollStageItemContainer*> StageItemContainers() const;

    // ---- taps and the after-stage flows -------------------------------------------------------
    void OnClickStageItem(ScrollStageItemData* data);
    void StartCurLevelStage();
    void StageStarSetting(int stars);
    void NextStageDataUpdate();
    void NextStagePlay();
    // Whether stage N (from 1) has a stage file the game can load; a stage not out yet is
    // logged and the player stays on (or goes back to) the map.
    static bool StageReady(int stageNumber);
    void DirNextStage();
    bool CheckLastStageItem();
    void PlayCurrentSelectStageItem();
    void StopCurrentSelectStageItem();
    bool GateWayChk();

    // ---- the map's gold boxes ----------------------------------------------------------------
    // The stage result paid this stage's box of `gold`: its opening waits on the map
    // (stored; the caller saves). A box that was still waiting gives way to it.
    void KeepGoldBoxForMap(int stageIndex, int gold);
    // The box of this stage opens from the map: it was paid, is still closed, and its stage
    // is cleared.
    bool CanOpenGoldBox(int stageIndex) const;
    // The waiting box opens: its gold goes to the gift (LastGettedGold, already paid) and
    // the wait is stored as over. False when no box waits.
    bool HandOverMapGoldBox();

    // ---- decorations -----------------------------------------------------------------------
    void PlayalbeStageSet(engine::Transform* background);
    void PlayableStageRelease(engine::Transform* background);
    void BreakableStageSet(engine::Transform* background, std::function<void()> onComplete);
    std::string GetRandomADBannerSpriteName();
    void OnClickStageBanner();
    static std::string GetStageTypeString(MissionType type);

    // Scroll notifications.
    void OnMoved(float magnitude);
    void OnStopMove() {}

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StageDataSetting();
    // The waiting map box of the store, checked against the table and the newest stage.
    int ReadMapGoldBox();
    void StageItemSetting();
    void InitScrolling();
    void SetPlayable(int stageIndex);
    void SetCompleted(int stageIndex, int stars);
    void Announce(int stageIndex, bool quiet);
    engine::Routine CO_Rewrap();
    std::string NextRowName(const std::string& name) const;
    ScrollStageItemContainer* Row(engine::GameObject* row);
    // Has the cell's number label render ahead the numbers it will show next.
    void PrepareNextNumbers(ScrollStageItem& cell, int stage, int way);
    // Whether the row at this index is past the last stage (it shows the sign of stages to come).
    bool ShowsSign(int realIndex) const;
    // Renders the sign's text ahead where the row object shows it a turn of the rows on.
    void PrepareSign(ScrollStageItemContainer& row, int realIndex);

    std::vector<engine::Ref<engine::GameObject>> rows_;
    std::map<const engine::GameObject*, engine::Ref<ScrollStageItemContainer>> CachedComponent;
    bool m_isScrollingInitialized = false;
    int m_FramesShown = 0; // since the list was set up, up to the opening's length
    float m_ScrollPanelHeight = 0;
    float m_ScrollMaxPosition = 0;
    float m_ScrollMinPosition = 0;
    engine::Ref<engine::UISpringMover> m_ScrollSpring;
    int needStar_ = 0;
    int mapGoldBoxGold_ = 0; // the waiting box's gold (its table row goes once it is paid)
    engine::RoutineHandle rewrap_;
    int m_LastFilledRow = 0; // the list position of the row filled last
};
