/*
 * These tests run MissionManager against small hand-built stages and read back its goal counts,
 * fail state, move count and food budget. A test fills a Stage, hands it over through Setup, and
 * then reports progress or spends moves as play would. List_MsInfo_PC holds the counts that decide
 * clearing, while List_MsInfo_UI holds what the screen shows. The manager goes on reading the
 * stage it was given, so a switch or limit changed after Setup takes effect on the next call.
 * Recorders stand by to show which screen calls and sounds followed.
 */
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"
#include "support/CallRecorder.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using MK = MissionKind;
using MT = MissionType;

// Gives each cell a single full floor panel and the stage 20 moves. Goals, items and family
// switches keep the defaults of Stage, so a test turns on just what it needs.
std::shared_ptr<Stage> PlainStage() {
    auto s = std::make_shared<Stage>();
    for (auto& p : s->panels) p.listinfo = {PanelData{PanelType::Default_Full, -1, 0, ""}};
    s->limit_Move = 20;
    return s;
}

// Appends above the floor instead of replacing it, so the floor stays first in the cell's list.
// For a stele the value is the index of its anchor cell, and cells are numbered row by row, nine
// to a row.
void AddPanel(Stage& s, int cell, PanelType type, int defence, int value = 0) {
    s.panels[cell].listinfo.push_back(PanelData{type, defence, value, ""});
}

// GoogleTest builds a new fixture for each test, so no goal or recorded call carries over. The
// engine is declared first, so it exists before the recorders and outlives them; ui and mm are
// plain pointers that the fixture never deletes.
class MissionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* screen = engine::GameObject::Create("UI_ThreeMatch");
        ui = screen->AddComponent<UI_ThreeMatch>();
        engine::GameObject* keeper = engine::GameObject::Create("MissionManager");
        mm = keeper->AddComponent<MissionManager>();
        engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    }

    // Hands over the shared pointer, not a copy of the stage. The tests rely on that when they
    // change s afterwards and expect the manager to follow.
    std::shared_ptr<Stage> Setup(std::shared_ptr<Stage> s) {
        mm->MissionSetting(s);
        return s;
    }

    engine::Engine engine;
    testsupport::CallRecorder calls;
    testsupport::SoundRecorder sound{"move_make", "timebomb_explode"};
    UI_ThreeMatch* ui = nullptr;
    MissionManager* mm = nullptr;
};

// ---- set-up -------------------------------------------------------------------------------

TEST_F(MissionManagerTest, SetUpCountsObstaclesFromTheBoard) {
    auto s = PlainStage();
    // Without this switch the four OrderN goals would keep the counts written in missionInfo.
    s->isOrderNMission = true;
    for (int cell : {1, 2, 3}) AddPanel(*s, cell, PanelType::Cracker, 2);
    // Three blocks of defence 2 give 3 x 2 = 6, whereas the three crackers above, also of defence
    // 2, give just 3.
    for (int cell : {10, 11, 12}) AddPanel(*s, cell, PanelType::Bread_Block, 2);
    AddPanel(*s, 20, PanelType::Ice_Cage, 0); // no defence left: not counted
    AddPanel(*s, 21, PanelType::Ice_Cage, 3);
    // The 99s match nothing on the board, so a count that was not worked out from the panels would
    // show at once.
    s->missionInfo = {{MT::OrderN, MK::Cracker, 99}, {MT::OrderN, MK::Bread, 99}, {MT::OrderN, MK::IceCage, 99},
                      {MT::OrderN, MK::Red, 15}};
    Setup(s);
    // A fatal check, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(mm->List_MsInfo_PC.size(), 4u);
    EXPECT_EQ(mm->List_MsInfo_PC[0].count, 3); // one per cracker, whatever its defence
    EXPECT_EQ(mm->List_MsInfo_PC[1].count, 6); // bread counts its defence
    EXPECT_EQ(mm->List_MsInfo_PC[2].count, 3);
    EXPECT_EQ(mm->List_MsInfo_PC[3].count, 15); // colours keep the file's count
    EXPECT_EQ(mm->List_MsInfo_UI, mm->List_MsInfo_PC);
    EXPECT_EQ(ui->shownGoals, mm->List_MsInfo_UI);
    EXPECT_EQ(ui->shownMoves, 20);
    EXPECT_EQ(calls.Count("UI_ThreeMatch", "ScoreUIInit"), 1);
}

// A family's switch decides where its count comes from: the board when on, the stage's own figure
// when off.
TEST_F(MissionManagerTest, FamilySwitchOffKeepsTheFilesCount) {
    auto s = PlainStage();
    s->isOrderNMission = false;
    s->isWaferMission = false;
    AddPanel(*s, 5, PanelType::Bread_Block, 2);
    AddPanel(*s, 6, PanelType::Wafer_floor, 1);
    // The board would give 2 for the bread and 1 for the wafer, so 7 and 9 can only come from
    // here.
    s->missionInfo = {{MT::OrderN, MK::Bread, 7}, {MT::Wafer, MK::Wafer, 9}};
    Setup(s);
    EXPECT_EQ(mm->List_MsInfo_PC[0].count, 7);
    EXPECT_EQ(mm->List_MsInfo_PC[1].count, 9);

    // A second set-up on the same manager replaces the goals of the first. Wafer floors add their
    // defence, 1 + 2 = 3, the ice cream block counts its 3 layers, and a time bomb counts as one
    // piece.
    auto on = PlainStage();
    on->isWaferMission = true;
    on->isIceCreamMission = true;
    on->isOrderSMission = true;
    AddPanel(*on, 6, PanelType::Wafer_floor, 1);
    AddPanel(*on, 7, PanelType::Wafer_floor, 2);
    AddPanel(*on, 8, PanelType::IceCream_Block, 3);
    on->items[30] = ItemType::TimeBomb;
    on->missionInfo = {{MT::Wafer, MK::Wafer, 0}, {MT::IceCream, MK::IceCream, 0}, {MT::OrderS, MK::TimeBomb, 0}};
    Setup(on);
    EXPECT_EQ(mm->List_MsInfo_PC[0].count, 3);
    EXPECT_EQ(mm->List_MsInfo_PC[1].count, 3);
    EXPECT_EQ(mm->List_MsInfo_PC[2].count, 1);
}

TEST_F(MissionManagerTest, StelesWithoutAGoalGetOneInFront) {
    auto s = PlainStage();
    // Two steles of four cells each; every cell points at its anchor by value.
    for (int cell : {0, 1, 9, 10}) AddPanel(*s, cell, PanelType::Stele, 1, 0);
    // Here the anchor is cell 30, so the eight stele panels on the board make two steles, and the
    // added goal must read 2, not 8.
    for (int cell : {30, 31, 39, 40}) AddPanel(*s, cell, PanelType::Stele, 1, 30);
    s->isOrderNMission = true;
    s->missionInfo = {{MT::OrderN, MK::Red, 10}};
    Setup(s);
    ASSERT_EQ(mm->List_MsInfo_PC.size(), 2u);
    // The added goal goes to index 0 and pushes the red goal to index 1. Code that holds a goal's
    // index from missionInfo would be off by one here.
    EXPECT_EQ(mm->List_MsInfo_PC[0], (MissionInfo{MT::Stele, MK::Stele, 2}));
    EXPECT_EQ(mm->List_MsInfo_PC[1].kind, MK::Red);

    // A stele goal in the file keeps its count.
    auto filed = PlainStage();
    // The board holds one stele but the goal asks for 5, which shows that a listed stele goal is
    // neither recounted nor doubled by an added one.
    for (int cell : {0, 1}) AddPanel(*filed, cell, PanelType::Stele, 1, 0);
    filed->missionInfo = {{MT::Stele, MK::Stele, 5}};
    Setup(filed);
    ASSERT_EQ(mm->List_MsInfo_PC.size(), 1u);
    EXPECT_EQ(mm->List_MsInfo_PC[0].count, 5);
}

// Four goals is the limit. Set-up keeps the first four in order and leaves out the rest, so purple
// is gone from both lists.
TEST_F(MissionManagerTest, FifthGoalIsDroppedWithTheErrorLine) {
    auto s = PlainStage();
    s->isOrderNMission = true;
    s->missionInfo = {{MT::OrderN, MK::Red, 1}, {MT::OrderN, MK::Yellow, 1}, {MT::OrderN, MK::Green, 1},
                      {MT::OrderN, MK::Blue, 1}, {MT::OrderN, MK::Purple, 1}};
    // The capture has to exist before Setup, since the line is logged during set-up.
    engine::LogCapture log;
    Setup(s);
    EXPECT_EQ(mm->List_MsInfo_PC.size(), 4u);
    EXPECT_EQ(mm->List_MsInfo_UI.size(), 4u);
    EXPECT_EQ(log.Count("미션갯수가 4개 초과!!!!"), 1);
    mm->MissionApply(nullptr, MT::OrderN, MK::Purple, 1); // not a goal: nothing happens
    for (const auto& g : mm->List_MsInfo_PC) EXPECT_EQ(g.count, 1);
}

TEST_F(MissionManagerTest, SetUpResetsTheFailState) {
    auto s = PlainStage();
    // These fields are spoiled before Setup; on a fresh manager the checks below would pass even
    // if nothing were reset.
    mm->IsTimeBombOver = true;
    mm->m_FailType = FailType::Limit_Move;
    // One running number for each of the four possible goals, used to number the pieces sent to
    // the goal display.
    mm->oder_speed = {3, 3, 3, 3};
    Setup(s);
    EXPECT_FALSE(mm->IsTimeBombOver);
    EXPECT_EQ(mm->m_FailType, FailType::None);
    EXPECT_EQ(mm->oder_speed, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(mm->CheckMissionClear()); // no goals: cleared
}

// ---- progress --------------------------------------------------------------------------------

TEST_F(MissionManagerTest, ReportsFillTheFirstOpenGoalOfTheKind) {
    auto s = PlainStage();
    s->isOrderNMission = true;
    // Two red goals with a blue one between them, to show that a report searches by kind and
    // passes over a goal already at 0.
    s->missionInfo = {{MT::OrderN, MK::Red, 2}, {MT::OrderN, MK::Blue, 1}, {MT::OrderN, MK::Red, 3}};
    Setup(s);
    // The first two reports take goal 0 from 2 to 0, and the other two spill over to goal 2, which
    // falls from 3 to 1.
    for (int i = 0; i < 4; ++i) mm->MissionApply(nullptr, MT::OrderN, MK::Red, 1);
    EXPECT_EQ(mm->List_MsInfo_PC[0].count, 0);
    EXPECT_EQ(mm->List_MsInfo_PC[2].count, 1);
    EXPECT_EQ(mm->List_MsInfo_PC[1].count, 1);
    // The type is not compared: a red report of another family still finds the red goal
    // when that family counts.
    s->isOrderSMission = true;
    mm->MissionApply(nullptr, MT::OrderS, MK::Red, 1);
    EXPECT_EQ(mm->List_MsInfo_PC[2].count, 0);
    mm->MissionApply(nullptr, MT::OrderN, MK::Red, 1); // every red goal is met
    EXPECT_EQ(mm->List_MsInfo_PC[2].count, 0);
    // The display followed each landing, with the sound.
    EXPECT_EQ(mm->List_MsInfo_UI, mm->List_MsInfo_PC);
    EXPECT_EQ(ui->shownGoals, mm->List_MsInfo_PC);
    EXPECT_EQ(sound.Effects(), std::vector<std::string>{"move_make"}); // a clip starts once a frame
}

// Each family is tried with its switch off and then on, with the same report, so the switch is the
// only difference.
TEST_F(MissionManagerTest, FamilySwitchGatesReports) {
    struct Case {
        MT type;
        MK kind;
        // A pointer to the switch's member in Stage, which lets one loop body turn on a different
        // flag for each row.
        bool Stage::*flag;
    };
    const Case cases[] = {
        {MT::OrderN, MK::Red, &Stage::isOrderNMission},   {MT::OrderS, MK::Line, &Stage::isOrderSMission},
        {MT::Wafer, MK::Wafer, &Stage::isWaferMission},    {MT::Food, MK::MintCake, &Stage::isFoodMission},
        {MT::Bear, MK::Bear, &Stage::isBearMission},       {MT::IceCream, MK::IceCream, &Stage::isIceCreamMission},
        {MT::Jam, MK::Jam, &Stage::isJamMission},          {MT::EnemyJam, MK::EnemyJam, &Stage::isPVPJamMission},
        {MT::PVP, MK::PVP, &Stage::isPVPMission},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        auto s = PlainStage();
        // The switch is still off during set-up and is turned on later in the same stage, so the
        // manager has to read it at each report and not remember it from Setup.
        s->missionInfo = {{c.type, c.kind, 1}};
        Setup(s);
        // Set-up may work the count out of the (empty) board; start from a known count.
        mm->List_MsInfo_PC[0].count = 1;
        mm->MissionApply(nullptr, c.type, c.kind, 1);
        EXPECT_EQ(mm->List_MsInfo_PC[0].count, 1) << "counted with the switch off";
        (*s).*c.flag = true;
        mm->MissionApply(nullptr, c.type, c.kind, 1);
        EXPECT_EQ(mm->List_MsInfo_PC[0].count, 0) << "not counted with the switch on";
    }
    // Stele and score are always counted.
    auto s = PlainStage();
    s->missionInfo = {{MT::Score, MK::Score, 1000}, {MT::Stele, MK::Stele, 1}};
    Setup(s);
    // A score report takes off its whole amount: 1000 - 400 = 600.
    mm->MissionApply(nullptr, MT::Score, MK::Score, 400);
    // The 3 is the stele's type and not an amount, so the goal falls by one, from 1 to 0.
    mm->MissionApply_Stele(nullptr, MT::Stele, MK::Stele, 3);
    EXPECT_EQ(mm->List_MsInfo_PC[0].count, 600);
    EXPECT_EQ(mm->List_MsInfo_UI[0].count, 600);
    EXPECT_EQ(mm->List_MsInfo_PC[1].count, 0);
    EXPECT_EQ(calls.Last("UI_ThreeMatch", "GetMissionItemAnim_Stele")->b, 30); // stele type 3, running number 0
}

// A counted piece normally gets a running number for its flight to the goal display. Jam skips the
// flight, so its number stays put and its display count drops directly.
TEST_F(MissionManagerTest, RunningNumbersCycleAndJamKeepsIts) {
    auto s = PlainStage();
    s->isOrderNMission = true;
    s->isJamMission = true;
    s->missionInfo = {{MT::OrderN, MK::Green, 20}, {MT::Jam, MK::Jam, 20}};
    Setup(s);
    // With the jam switch on, set-up counts the board's cells, so both lists are put back to a
    // known 20.
    mm->List_MsInfo_PC[1].count = mm->List_MsInfo_UI[1].count = 20;
    std::vector<int64_t> numbers;
    // Seven reports are one more than the cycle's six numbers, so the last one has to wrap from 5
    // to 0.
    for (int i = 0; i < 7; ++i) {
        mm->MissionApply(nullptr, MT::OrderN, MK::Green, 1);
        numbers.push_back(calls.Last("UI_ThreeMatch", "GetMissionItemAnim")->b);
    }
    EXPECT_EQ(numbers, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 0}));

    // The green reports have played move_make already; without clearing, the last check of this
    // test would see that earlier sound.
    sound.Clear();
    mm->MissionApply(nullptr, MT::Jam, MK::Jam, 1);
    EXPECT_EQ(mm->oder_speed[1], 0);
    EXPECT_EQ(mm->List_MsInfo_UI[1].count, 19); // at once, without a fly-in
    EXPECT_EQ(calls.Last("UI_ThreeMatch", "MissionUpdate")->a, 1);
    EXPECT_FALSE(sound.Played("move_make"));
}

// Raising works on a goal at 0 too, which reopens it, whereas MissionApply passes over such a
// goal. The family switch gates both.
TEST_F(MissionManagerTest, PlusCountRaisesTheFirstGoalOfTheKind) {
    auto s = PlainStage();
    s->missionInfo = {{MT::IceCream, MK::IceCream, 0}, {MT::Score, MK::Score, 100}};
    Setup(s);
    mm->MissionPlusCount(MT::IceCream, MK::IceCream, 2); // switch off
    EXPECT_EQ(mm->List_MsInfo_PC[0].count, 0);
    s->isIceCreamMission = true;
    mm->MissionPlusCount(MT::IceCream, MK::IceCream, 2); // raises a goal already met
    EXPECT_EQ(mm->List_MsInfo_PC[0].count, 2);
    EXPECT_EQ(mm->List_MsInfo_UI[0].count, 2);
    mm->MissionPlusCount(MT::Score, MK::Score, 50); // never for score
    EXPECT_EQ(mm->List_MsInfo_PC[1].count, 100);
    // Only the kind is looked up: a Bear type still finds the ice cream goal, and a kind without a
    // goal gives 0, the same answer as a goal already met.
    EXPECT_EQ(mm->GetMissionLeftCnt(MT::Bear, MK::IceCream), 2);
    EXPECT_EQ(mm->GetMissionLeftCnt(MT::Bear, MK::Bear), 0);
}

// ---- clear, fail and moves ----------------------------------------------------------------------

TEST_F(MissionManagerTest, ClearIsDecidedBeforeFail) {
    // With one move and one red goal, the last move can both use up the moves and meet the goal.
    // Neither 0 moves left nor an exploded bomb keeps CheckMissionClear from returning true, so it
    // has to be asked before CheckMissionFail.
    auto s = PlainStage();
    s->isOrderNMission = true;
    s->limit_Move = 1;
    s->missionInfo = {{MT::OrderN, MK::Red, 1}};
    Setup(s);
    mm->MoveLimitApply();
    EXPECT_EQ(s->limit_Move, 0);
    EXPECT_FALSE(mm->CheckMissionClear());
    mm->MissionApply(nullptr, MT::OrderN, MK::Red, 1); // the last move reaches the goal
    mm->IsTimeBombOver = true;                           // and a bomb went off in it
    EXPECT_TRUE(mm->CheckMissionClear());

    mm->IsTimeBombOver = false;
    // Reopens the goal by hand, so that running out of moves is now a real failure.
    mm->List_MsInfo_PC[0].count = 1;
    EXPECT_TRUE(mm->CheckMissionFail());
    EXPECT_EQ(mm->m_FailType, FailType::Limit_Move);

    s->limit_Move = 3;
    // CheckMissionFail records its reason in this field, so it is cleared to show that a check
    // that finds no failure leaves it at None.
    mm->m_FailType = FailType::None;
    EXPECT_FALSE(mm->CheckMissionFail());
    EXPECT_EQ(mm->m_FailType, FailType::None);
    // Three moves are left, so the bomb alone ends the stage.
    mm->IsTimeBombOver = true;
    EXPECT_TRUE(mm->CheckMissionFail());
    EXPECT_EQ(mm->m_FailType, FailType::TimeBombOver);
}

TEST_F(MissionManagerTest, MovesStopAtZeroAndWarnAtFive) {
    auto s = PlainStage();
    s->limit_Move = 6;
    Setup(s);
    mm->MoveLimitApply();
    EXPECT_EQ(s->limit_Move, 5);
    EXPECT_EQ(calls.Count("UI_ThreeMatch", "MoveWarning"), 1);
    // Five of these eight calls bring the moves from 5 to 0, and the other three must not push
    // them below it. The warning belongs to the step that lands on 5, so it is not repeated at 4
    // or lower.
    for (int i = 0; i < 8; ++i) mm->MoveLimitApply();
    EXPECT_EQ(s->limit_Move, 0);
    EXPECT_EQ(ui->shownMoves, 0);
    EXPECT_EQ(calls.Count("UI_ThreeMatch", "MoveWarning"), 1);

    // Six moves are added to 0 at once, and the next one spent lands on 5 again, which warns a
    // second time.
    mm->MoveAddCnt(MissionManager::MoveAddType::Continue, 6); // a continue can warn again
    EXPECT_EQ(mm->m_MoveAddtype, MissionManager::MoveAddType::Continue);
    mm->MoveLimitApply();
    EXPECT_EQ(calls.Count("UI_ThreeMatch", "MoveWarning"), 2);
    EXPECT_EQ(s->limit_Move, 5);

    mm->AD_MoveAddCnt(MissionManager::MoveAddType::None, 3);
    EXPECT_EQ(s->limit_Move, 5); // added once the screen's count-up has made its last step
    // The moves arrive from the screen's count-up, which needs frames to run; only then does 5
    // become 5 + 3 = 8.
    engine.StepFrames(60);
    EXPECT_EQ(s->limit_Move, 8);
    EXPECT_EQ(mm->m_MoveAddtype, MissionManager::MoveAddType::None);
    mm->ApplyOfBonusTime(2); // only the display
    EXPECT_EQ(ui->shownMoves, 2);
    EXPECT_EQ(s->limit_Move, 8);
}

TEST_F(MissionManagerTest, TimeBombContinueTopsMovesUpToFive) {
    struct Case {
        int left, after;
    };
    // The bomb continue fills up to five and does not add five: 3 gains 2, 0 gains 5, and 7 is
    // left alone.
    for (const Case c : {Case{3, 5}, Case{7, 7}, Case{0, 5}}) {
        auto s = PlainStage();
        Setup(s);
        // Set after Setup, on the shared stage, so ContinueBonus starts from exactly this number.
        s->limit_Move = c.left;
        mm->IsTimeBombOver = true;
        mm->ContinueBonus(5);
        EXPECT_EQ(s->limit_Move, c.after);
        EXPECT_FALSE(mm->IsTimeBombOver);
    }
    auto s = PlainStage();
    Setup(s);
    s->limit_Move = 0;
    // This continue adds to the moves and notes its kind in m_MoveAddtype.
    mm->ContinueBonus(1);
    EXPECT_EQ(s->limit_Move, 5);
    EXPECT_EQ(mm->m_MoveAddtype, MissionManager::MoveAddType::Continue);
    // These types leave the moves untouched, so the 5 from the call above must still stand after
    // all four.
    for (int type : {3, 4, 6, 9}) mm->ContinueBonus(type);
    EXPECT_EQ(s->limit_Move, 5);
}

TEST_F(MissionManagerTest, FailAnimationWithoutABombCallsBackAtOnce) {
    auto s = PlainStage();
    Setup(s);
    mm->IsTimeBombOver = true; // but the bomb piece is gone
    bool done = false;
    // No frame is stepped between this call and the check, so the callback must run before
    // MissionFailAnimation returns. If it waited for an explosion effect, a stage without its bomb
    // piece would never get past this point.
    mm->MissionFailAnimation([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(calls.Count("EffectManager", "BombEffect"), 0);
}

// ---- food and jam -----------------------------------------------------------------------------------

TEST_F(MissionManagerTest, StartingFoodCountsAgainstTheSpawnBudget) {
    auto s = PlainStage();
    s->isFoodMission = true;
    s->items[3] = ItemType::Misson_Food1;
    s->items[4] = ItemType::Misson_Food1;
    // Two strawberry cakes already lie on the board, so 5 - 2 = 3 remain to be spawned while 5
    // remain to be collected. List_MsInfo_Food holds the first figure and List_MsInfo_PC the
    // second; the hamburger has no piece yet, so its figures agree.
    s->missionInfo = {{MT::Food, MK::StrawberryCake, 5}, {MT::Food, MK::Hamburger, 2}};
    Setup(s);
    ASSERT_EQ(mm->List_MsInfo_Food.size(), 2u);
    EXPECT_EQ(mm->List_MsInfo_Food[0].count, 3);
    EXPECT_EQ(mm->List_MsInfo_Food[1].count, 2);
    EXPECT_EQ(mm->List_MsInfo_PC[0].count, 5); // pieces to collect stay
    EXPECT_TRUE(mm->food_Spawn);
    EXPECT_EQ(mm->food_SpawnCnt, 2);
    // The first move's bookkeeping starts the interval anew.
    s->food_MaxExist = 3;
    // A value well past the start, so that a restart to 1 can be told from a plain step to 5. The
    // restart happens because set-up marked the starting food as spawned.
    mm->food_Interval = 4;
    mm->MissionInterval();
    EXPECT_FALSE(mm->food_Spawn);
    EXPECT_EQ(mm->food_SpawnCnt, 0);
    EXPECT_EQ(mm->food_Interval, 1);
}

TEST_F(MissionManagerTest, FoodSpawnWaitsForItsInterval) {
    auto s = PlainStage();
    s->isFoodMission = true;
    s->missionInfo = {{MT::Food, MK::MintCake, 4}};
    s->food_MaxExist = 3;
    s->food_Interval = 2;
    s->food_SpawnCnt = 1;
    Setup(s);
    // No board: nothing can be placed, but the gates are read first.
    EXPECT_FALSE(mm->CreatFoodItem(nullptr, true));
    // Nothing has spawned yet, so this move simply counts the interval up to 1.
    mm->MissionInterval();
    EXPECT_EQ(mm->food_Interval, 1);
    // Food placed by a creator draws on the same budget, 4 - 1 = 3, and marks a spawn for the next
    // MissionInterval.
    mm->CreatFoodItemApply(ItemType::Misson_Food3); // a creator's food
    EXPECT_EQ(mm->List_MsInfo_Food[0].count, 3);
    // Without the spawn in between, the interval would have gone on to 2 here.
    mm->MissionInterval(); // spawned since the last move: starts again
    EXPECT_EQ(mm->food_Interval, 1);
    EXPECT_EQ(mm->food_SpawnCnt, 0);
    s->food_MaxExist = 0; // the board is full of food: the count holds
    mm->MissionInterval();
    EXPECT_EQ(mm->food_Interval, 1);
}

// The goal is the number of cells still to be covered: 81 cells less the hole and the one already
// jammed make 79. Enemy jam still counts as a cell to win.
TEST_F(MissionManagerTest, JamGoalCountsTheCellsJamCanReach) {
    auto s = PlainStage();
    s->isJamMission = true;
    s->panels[0].listinfo = {PanelData{PanelType::Default_Empty, -1, 0, ""}};
    AddPanel(*s, 1, PanelType::Jam, 1);
    AddPanel(*s, 2, PanelType::EnemyJam, 1);
    s->missionInfo = {{MT::Jam, MK::Jam, 0}};
    Setup(s);
    EXPECT_EQ(mm->List_MsInfo_PC[0].count, 79); // the hole and the jam cell are out

    engine::LogCapture log;
    // The result is 79 again but from other cells: the player's jam now counts, and the enemy jam
    // and the hole are left out.
    EXPECT_EQ(mm->CheckNotJamBoard(true), 79); // for the opponent the enemy jam is out
    EXPECT_TRUE(log.Contains("[JAM] :CheckNotJamBoard(True) count is  79"));
}

} // namespace
