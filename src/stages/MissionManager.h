#pragma once
#include "board/Manager.h"
#include "board/FailType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "stages/ItemType.h"
#include "stages/MissionInfo.h"
#include "stages/MissionKind.h"
#include "stages/MissionType.h"
#include "stages/PanelType.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Board;
class Item;
class MatchManager;
class Stage;
class UI_ThreeMatch;

// The goal keeper of the stage in play: sets the goals up from the stage record, counts
// what the board reports, spends and adds moves, decides clear and fail, and spawns food.
// The board's mission step asks CheckMissionClear first, then CheckMissionFail.
class MissionManager : public Manager<MissionManager> {
public:
    enum class MoveAddType : int { None = 0, Continue = 1, TruckStat = 2 };

    engine::Ref<MatchManager> Matchmgr;
    engine::Ref<UI_ThreeMatch> MatchUI;

    std::shared_ptr<Stage> CSD; // the same record as the board's
    std::vector<MissionInfo> List_MsInfo_PC;   // working goals: what is still to reach
    std::vector<MissionInfo> List_MsInfo_UI;   // displayed goals, same index
    std::vector<MissionInfo> List_MsInfo_Food; // food goals: pieces still to spawn
    std::array<int, 4> oder_speed{0, 0, 0, 0}; // per goal: running number of the next fly-in
    bool IsTimeBombOver = false;
    engine::Ref<Item> TimeBombOver;
    FailType m_FailType = FailType::None;
    MoveAddType m_MoveAddtype = MoveAddType::None;
    std::vector<int> list_index;
    bool food_Spawn = false;
    int food_Interval = 0;
    int food_SpawnCnt = 0;

    static constexpr int MaxMission = 4;

    // ---- set-up ---------------------------------------------------------------------
    void MissionSetting(std::shared_ptr<Stage> stage);
    // Counts over the stage record (not the live board).
    int CheckPanelCnt(PanelType type) const;
    int CheckPanelCnt_NotDef(PanelType type) const;
    int CheckItemCnt(ItemType type) const;
    int CheckIceCreamCnt() const;
    void SequenceInit();

    // ---- progress ---------------------------------------------------------------------
    void MissionApply(engine::GameObject* target, MissionType type, MissionKind kind, int count);
    void MissionApply_Stele(engine::GameObject* target, MissionType type, MissionKind kind, int steleType);
    void MissionPlusCount(MissionType type, MissionKind kind, int count);
    int GetMissionLeftCnt(MissionType type, MissionKind kind) const;

    // ---- clear and fail ---------------------------------------------------------------
    bool CheckMissionClear() const;
    bool CheckMissionFail();
    void MissionFailAnimation(std::function<void()> complete);
    engine::Routine Co_MissionFailAnimation(std::function<void()> complete);

    // ---- moves --------------------------------------------------------------------------
    void MoveLimitApply();
    void MoveAddCnt(MoveAddType type, int cnt);
    void AD_MoveAddCnt(MoveAddType type, int cnt);
    void ApplyOfBonusTime(int cnt);
    void ContinueBonus(int continueType);

    // ---- food and jam --------------------------------------------------------------------
    void MissionInterval();
    bool CreatFoodItem(Board* board, bool istop);
    void CreatFoodItemApply(ItemType type);
    int CheckNotJamBoard() const;
    int CheckNotJamBoard(bool isEnemy) const;
    int CheckJamBoard(bool isEnemy) const;

    // Whether the stage counts reports of this goal family.
    bool IsFamilyOn(MissionType type) const;
    // Food pieces on the board now.
    int FoodCount() const;

protected:
    void Start() override;

private:
    UI_ThreeMatch* UI();
    MatchManager* Match();
    int FirstOpenGoal(MissionKind kind) const;
    void AdvanceOrder(int index);
    void LowerShown(int index, int amount, bool withSound);
    int CountNotJam(PanelType stopAt) const;
    void RaiseTimeBombs(int atMost, int addOrSet, bool add);

    int m_Generation = 0; // bumped by each set-up, so late fly-ins of an old stage land nowhere
};
