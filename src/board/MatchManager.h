#pragma once
#include "board/Manager.h"
#include "board/FailType.h"
#include "board/MatchState.h"
#include "board/Point.h"
#include "board/StepType.h"
#include "board/TouchState.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "stages/ColorType.h"
#include "stages/DROP_DIR.h"
#include "stages/ItemType.h"
#include "stages/SQR_DIR.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class Stage;
class Board;
class Item;
class BaseStep;
class GameManager;
class ItemManager;
class UI_ThreeMatch;
class ConveyerBeltPanel;
class RewardBox;
class Border;

// Runs one stage at a time: the 81 cells, the step table and the current step, the stage
// state, the touch mode, the stage record in play, the appearing colours, combo and score.
class MatchManager : public Manager<MatchManager> {
public:
    MatchManager();
    ~MatchManager() override;

    engine::Ref<GameManager> m_GameMgr;
    engine::Ref<ItemManager> m_ItemMgr;
    engine::Ref<UI_ThreeMatch> m_UIMgr;
    engine::Ref<engine::GameObject> GameField;
    engine::Ref<engine::GameObject> _Block_Panel;
    engine::Ref<engine::GameObject> Board_Prefab;
    engine::Ref<::Border> m_Border;
    std::vector<engine::Ref<Board>> m_ListBoard;
    std::vector<engine::Ref<Board>> m_ListDropStart;
    std::vector<engine::Ref<Board>> m_ListDropHead;
    std::map<StepType, std::unique_ptr<BaseStep>> m_DicStep;
    StepType m_StepType = StepType::Wait;
    BaseStep* m_Step = nullptr;
    MatchState m_MatchState = MatchState::Playing;
    TouchState m_TouchState = TouchState::Switching;
    int m_DataSet = 0;
    int m_StageIndex = 0;
    std::shared_ptr<Stage> m_CSD;
    std::vector<ColorType> m_AppearColor;
    int m_CrazyColorProb = 0;
    int ComboCnt = 1;
    bool SpecialEffect = false;
    bool ClearStage = false;
    int CountineFail = 0;
    int GameScore = 0;
    int TopEmptyCnt = 0;
    int BottomEmptyCnt = 0;
    engine::Ref<::RewardBox> RewardBox;
    static engine::Event<> SwitchingApply;
    bool check_session_check_play = false;
    std::vector<Point> Showboards;
    std::vector<engine::Ref<Board>> List_MissionCheckBoards;
    engine::RoutineHandle BonusTimeIEnumerator;
    int CreateCnt = 0;
    bool m_IsFocus = false;
    std::vector<engine::Ref<Item>> List_FocusItem;
    bool m_HintOffer = false;
    std::vector<engine::Ref<Item>> List_HintItem;
    std::vector<Board*> bds;
    std::vector<Board*> li_board_x;
    std::vector<Board*> li_board_y;

    int EmptyXCount() const { return m_EmptyXCount; }
    void SetEmptyXCount(int v) { m_EmptyXCount = v; }
    int EmptyYCount() const { return m_EmptyYCount; }
    void SetEmptyYCount(int v) { m_EmptyYCount = v; }

    // ---- stage start and end ---------------------------------------------------------
    void StartGame(int stage);
    void StartGame(std::shared_ptr<Stage> stage);
    void StartGame();
    void SetStep(StepType step);
    void SetMatchState(MatchState state);
    void SetTouchState(TouchState state) { m_TouchState = state; }
    void PVP_ForceStart() { SetMatchState(MatchState::Playing); }
    void Shuffling();
    void BonusTime();
    void SkipBonusTime();
    void StageFailCount(bool isfail);
    bool isFailedStage() const;
    Board* GetBoard(int x, int y) const;
    void EndGame();
    void FirstGameEnd();
    void GoToEditor();
    void Anlytics_BonusTime();
    void Analytics_GameEnd(bool isClear);

    // ---- set-up ------------------------------------------------------------------------
    void VariableInit();
    void MissionPopupSetting(Stage& stage);
    void StageSetting(const Stage& stage);
    void CrazyLevelSetting();
    void BoardSetting(std::shared_ptr<Stage> stage);
    void PanelSetting(const Stage& stage);
    void ItemSetting(const Stage& stage, std::function<void()> callback);
    void ObjectPool_ItemInit();
    void BoardPosionSetting();

    // ---- drop paths and gravity ----------------------------------------------------------
    void ConveyerBeltAddSetting();
    void GetBoardDropStartSetting();
    void GetGravitySetting();
    std::vector<Board*> FindListDropBoards(Board* board);
    static bool IsCheckSameDirection(const std::vector<DROP_DIR>& list, DROP_DIR dir);
    void DropStartSetting();
    ConveyerBeltPanel* GetNextCoveyerBelt(ConveyerBeltPanel* belt);

    // ---- starting board --------------------------------------------------------------------
    engine::Routine RegenMatches(std::shared_ptr<Stage> stage, std::function<void()> _EndCallback);
    void GenerateNewItems(const Stage& stage, bool falling);
    bool MatchsCheckAndChange(const Stage& stage, int matches);
    void AnimateField();
    bool CheckDropEnd(int x, int y) const;

    // ---- possible moves, shuffling and hints -----------------------------------------------
    bool ShufflingCheck();
    std::vector<Board*> GetCanSwitching(Board* bd);
    bool IsPossibleMatch(Board* bd, ColorType color, SQR_DIR exception);
    std::vector<Board*>& GetPossibleMatch(Board* bd, ColorType color, SQR_DIR exception);
    bool IsPossibleCombin(Board* a, Board* b);
    engine::Routine Co_Shuffling();
    void start_Shuffling();
    void HintOffer();
    std::vector<Board*>& GetHintBoard();
    void HintInit();
    void FocusShow();
    void FocusInit();
    void ShowGravity();

    template <class T>
    bool FocusContainsItem() const {
        for (const auto& ref : List_FocusItem)
            if (const Item* it = ref.Get(); it && dynamic_cast<const T*>(it)) return true;
        return false;
    }

    // ---- bonus time, reward pieces and cell pickers -----------------------------------------
    engine::Routine CreateBonusItem(Board* board, bool truckbonus);
    engine::Routine Co_AllBrustSpecialPiece();
    void Continue_BonusItem(int continueType, std::function<void()> complete);
    engine::Routine Co_CreateSpecailItem(Board* board, ItemType type, ColorType color);
    void AD_BonusItem(std::function<void(std::vector<engine::Vec3>)> complete, float delay, std::vector<ItemType> types,
                      std::vector<ColorType> colors);
    Board* GetNormalItemBoard();
    std::vector<Board*> GetNormalItemBoards(int cnt);
    Board* GetSpecialItem();
    std::vector<Board*> GetBoardByStep(int level);
    // Every cell that allows a piece and its burst and holds a piece (carries a panel) of
    // class T.
    template <class T>
    std::vector<Board*> GetItemBoards() {
        return CellsWithItem([](const Item* it) { return dynamic_cast<const T*>(it) != nullptr; });
    }
    template <class T>
    std::vector<Board*> GetPanelBoards() {
        return CellsWithPanel([](const auto* b) { return b->template GetPanel<T>() != nullptr; });
    }
    std::vector<Board*> CellsWithItem(const std::function<bool(const Item*)>& is);
    std::vector<Board*> CellsWithPanel(const std::function<bool(const Board*)>& has);

    // ---- score, combos and colours ---------------------------------------------------------
    void ScoreTextShow(int Score, Board* board, ColorType color);
    void ComboPlus(bool sound);
    void ComboText();
    void AddAppearColor();
    void TutorialCheck();

    // ---- swap and bursts -------------------------------------------------------------------
    // How the last swap ended; the headless driver and the tests read it.
    enum class SwitchResult { None, Refused, Back, Stood, Combined };
    SwitchResult m_SwitchResult = SwitchResult::None;
    // Calls of Switching so far, accepted or not.
    int m_SwitchCalls = 0;
    // A swap routine is animating; a second one would leave a piece on two cells or none.
    bool IsSwitching() const { return m_Switching; }
    void Switching(Item* A, Item* B);
    void MatchBrust(const std::vector<Board*>& boards);

    // The turn's host of routines that must outlive a cell's own (falls, the swap).
    engine::Component& RoutineHost();

    // The step table exists and the cells are made (normally before the first frame).
    void EnsureStarted();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    void StepInit();
    void ClipFieldToBoard();
    void BoardCreate();
    void Recolour();
    engine::Routine Co_Switching(engine::Ref<Item> A, engine::Ref<Item> B);
    engine::Routine Co_StopHint();
    engine::Routine Co_StopFocus();
    engine::Routine Co_BonusTime();
    engine::Routine Co_SkipBonusTime();
    engine::Routine Co_Continue_BonusItem(int continueType, std::function<void()> complete);
    engine::Routine Co_AD_BonusItem(std::function<void(std::vector<engine::Vec3>)> complete, float delay,
                                    std::vector<ItemType> types, std::vector<ColorType> colors);
    std::vector<Board*> GetItemBoardsOfKind(ItemType type);
    // No cell bursts, takes a panel hit or receives a piece, no bonus piece is under way,
    // and the pipeline rests on Clear or Wait.
    bool BoardAtRest() const;
    int CountWalk(Board* from, SQR_DIR dir, ColorType color) const;
    void Walk(Board* from, SQR_DIR dir, ColorType color, std::vector<Board*>& out) const;
    void FindListDropBoards(Board* board, std::vector<Board*>& result, std::vector<Board*>& path);

    int m_EmptyXCount = 0;
    int m_EmptyYCount = 0;
    bool m_Started = false;
    bool m_Switching = false;
    int tryCount = 0;
};
