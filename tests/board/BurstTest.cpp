/*
 * Runs matches and direct bursts on a test board and checks when cells are marked, scored and
 * emptied. Test pieces and a cage are placed at the front of the managers' template lists before
 * the stage starts, so the board builds its cells from them. The match tests let the board settle,
 * then mark one cell and run a frame, and read the result from the cells' flags, the recorded
 * popup calls or the logged burst times. Those times sit in one static list that outlives a scene,
 * so it has to be cleared before each use.
 */
#include "board/Board.h"
#include "board/BoardInvariants.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/NormalItem.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"
#include "support/BoardTestScene.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::FixedRows;
using testsupport::MakeStage;

// A one-layer cage that takes a hit at once and scores 30 when it breaks.
class TestCage : public Panel {
public:
    // Completes inside the call and adds no wait of its own, so the panel delays measured below
    // come from the board's side. The callback may be empty and is tested first.
    void Brust(Board*, CompleteFn Complete) override {
        Defence -= 1;
        if (Complete) Complete(true, this);
    }
};

// A plain piece whose burst starts are timed.
class TimedItem : public NormalItem {
public:
    // Shared by all templates built on this class, so plain and line pieces log into one list in
    // the order they burst.
    static std::vector<double> bursts;
    // The time is taken before the base class runs, so it marks the start of the burst and not its
    // completion.
    void Brust(Action Complete, ItemType type) override {
        bursts.push_back(engine::Time::time);
        NormalItem::Brust(std::move(Complete), type);
    }
};
std::vector<double> TimedItem::bursts;

// A plain piece whose goal report fails.
class FailingGoalItem : public NormalItem {
public:
    // Only the goal report is replaced; the rest of the burst runs as in NormalItem, which puts
    // the exception in the middle of a real completion.
    void MissionApply() override { throw std::runtime_error("goal keeper is gone"); }
};

// Builds a template around the given piece class. The score of 20 set here is what the popup and
// total checks count on, so changing it changes their expected numbers.
template <class T>
engine::GameObject* PieceTemplate(const char* name) {
    return engine::GameObject::CreateTemplate(name, [](engine::GameObject& go) {
        auto* it = go.AddComponent<T>();
        it->List_KindSprite = {"a", "b", "c", "d", "e", "f"};
        it->DestoryScore = 20;
    });
}

// Must run before the scene starts, because pieces already on the board were built from the
// earlier templates. Inserting at the front puts this entry ahead of one that the list already
// holds for the same type.
void FrontTemplate(ItemType type, engine::GameObject* tmpl) {
    auto& rows = ItemManager::Instance()->List_Item;
    rows.insert(rows.begin(), ItemObj{type, engine::Ref<engine::GameObject>(tmpl)});
}

// Searches the given cell in the next frame of the matching step.
void MatchAt(BoardTestScene& scene, int x, int y) {
    // The mark has to be set before the step changes, as the single frame run here is the one that
    // searches. When this returns, a found match is already marked as bursting, and the tests rely
    // on that.
    scene.cell(x, y)->m_MatchingCheck = true;
    scene.mgr().SetStep(StepType::Matching);
    scene.engine().Step();
}

// Keeps the amounts in call order, so a caller that can't count on the order of the cells has to
// sort them.
std::vector<int64_t> ScoreTexts(const testsupport::CallRecorder& calls) {
    std::vector<int64_t> out;
    for (const auto& c : calls.Of("UI_ThreeMatch", "ScoreText")) out.push_back(c.a);
    return out;
}

TEST(Burst, PlainMatchEmptiesAfterTheDestroyTimeAndEachCellShowsOneSummedScore) {
    BoardTestScene scene;
    // Placed first and before the start, so that the cage on the stage is built from TestCage with
    // its score of 30.
    PanelManager::Instance()->List_Panel.insert(PanelManager::Instance()->List_Panel.begin(), 
        {PanelType::Ice_Cage, engine::Ref<engine::GameObject>(engine::GameObject::CreateTemplate(
                                  "TestCage", [](engine::GameObject& go) {
                                      auto* p = go.AddComponent<TestCage>();
                                      p->ItemDrop = false;
                                      p->DestoryScore = 30;
                                  }))});
    Stage stage = MakeStage(FixedRows({{2, 4}, {3, 4}, {4, 4}}));
    // Cells are stored row by row, nine to a row: (3, 4) is index 3 + 9 * 4 = 39, the middle of
    // the three.
    stage.panels[3 + 9 * 4].listinfo.push_back({PanelType::Ice_Cage, 1, 0, ""});
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    ASSERT_NE(scene.cell(3, 4)->GetPanel(PanelType::Ice_Cage), nullptr);
    // Created only after the board has settled, so popups from the set-up can't enter the count.
    testsupport::CallRecorder calls;

    MatchAt(scene, 3, 4);
    // Read after the matching frame has run, so the delays below are measured from the frame that
    // began the burst.
    const double start = engine::Time::time;
    Board* side = scene.cell(2, 4);
    Board* caged = scene.cell(3, 4);
    ASSERT_TRUE(side->m_ItemBrusting && caged->m_ItemBrusting);
    EXPECT_EQ(caged->m_PanelBrusting_Ctn, 1);
    scene.engine().Step();
    // One popup per cell, the caged cell's the sum of its piece and its cage.
    auto scores = ScoreTexts(calls);
    // The order in which the cells show their popups isn't part of the check. The caged cell gives
    // 20 + 30 = 50, and the total is 20 + 20 + 50 = 90.
    std::sort(scores.begin(), scores.end());
    EXPECT_EQ(scores, (std::vector<int64_t>{20, 20, 50}));
    EXPECT_EQ(scene.mgr().GameScore, 90);

    // -1 stands for not seen yet. Each time is stored on the first frame that shows the change,
    // and a change that never comes leaves -1, which fails the checks below.
    double panelFree = -1, emptied = -1, panelGone = -1;
    ASSERT_TRUE(scene.engine().StepUntil(
        [&] {
            const double t = engine::Time::time - start;
            // The flag and the counter are watched apart because they end at different times: the
            // flag clears at about 0.15 s, while the counter reaches zero at about 0.25 s,
            // together with the cell's emptying.
            if (panelFree < 0 && !caged->m_PanelBrusting) panelFree = t;
            if (emptied < 0 && !side->m_ItemBrusting) emptied = t;
            if (panelGone < 0 && caged->m_PanelBrusting_Ctn == 0) panelGone = t;
            return panelGone >= 0 && emptied >= 0;
        },
        120));
    // Changes are seen only once a frame, so the checks allow one and a half frames, 0.025 s. That
    // is still far less than the 0.1 s between the two delays.
    const double frame = 1.0 / 60;
    EXPECT_NEAR(panelFree, 0.15, 1.5 * frame);
    EXPECT_NEAR(emptied, 0.25, 1.5 * frame);
    EXPECT_NEAR(panelGone, 0.25, 1.5 * frame);
    EXPECT_EQ(caged->GetPanel(PanelType::Ice_Cage), nullptr);
    EXPECT_TRUE(scene.RunUntilSettled());
    EXPECT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{});
}

TEST(Burst, AMatchedLinePieceFiresATenthOfASecondAfterThePlainPieces) {
    BoardTestScene scene;
    FrontTemplate(ItemType::Normal, PieceTemplate<TimedItem>("TimedItem"));
    // The line piece logs its burst through the same class, which lets the list show two entries
    // at first and a third one later.
    FrontTemplate(ItemType::Line_X, PieceTemplate<TimedItem>("TimedLine"));
    Stage stage = MakeStage(FixedRows({{2, 4}, {3, 4}, {4, 4}}));
    stage.items[4 + 9 * 4] = ItemType::Line_X;
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    TimedItem::bursts.clear();
    MatchAt(scene, 3, 4);
    const double start = engine::Time::time;
    EXPECT_TRUE(scene.cell(4, 4)->m_ItemBrusting); // marked at once, fired later
    ASSERT_EQ(TimedItem::bursts.size(), 2u);
    // Thirty frames are about half a second, well beyond the expected 0.1 s; the size is asserted
    // again afterwards because the wait may also end by running out of frames.
    scene.engine().StepUntil([] { return TimedItem::bursts.size() == 3; }, 30);
    ASSERT_EQ(TimedItem::bursts.size(), 3u);
    EXPECT_NEAR(TimedItem::bursts[2] - start, 0.1, 1.5 / 60);
}

// A burst without a delay is done by the time the call returns: the piece's score is in and
// its completion has begun, whether the piece bursts in place or through its own override; a
// skipped piece stays marked and never completes; a cell switched off refuses the burst with
// the routine's warning and marks nothing.
TEST(Burst, ABurstWithoutADelayIsDoneInTheCall) {
    // The first three flags choose the set-up; the remaining fields are the state expected
    // straight after the call.
    struct Case {
        const char* name;
        bool timed, skipped, switchedOff;
        bool brusting, scoreWaits;
        int score;
        size_t overrides;
        bool warned;
    };
    const Case cases[] = {
        {"plain piece", false, false, false, true, false, 20, 0, false},
        {"overriding piece", true, false, false, true, false, 20, 1, false},
        {"skipped piece", false, true, false, true, true, 0, 0, false},
        {"cell switched off", false, false, true, false, false, 0, 0, true},
    };
    for (const Case& tc : cases) {
        // A new scene for each case keeps marks and scores of the one before from leaking in.
        BoardTestScene scene;
        if (tc.timed) FrontTemplate(ItemType::Normal, PieceTemplate<TimedItem>("TimedItem"));
        scene.Start(MakeStage());
        ASSERT_TRUE(scene.RunUntilSettled()) << tc.name;
        Board* cell = scene.cell(4, 4);
        Item* piece = scene.piece(4, 4);
        ASSERT_NE(piece, nullptr) << tc.name;
        if (tc.skipped) piece->BonusSkip();
        if (tc.switchedOff) cell->gameObject().SetActive(false);
        TimedItem::bursts.clear();
        engine::LogCapture log;
        // No frame is run between this call and the checks, so whatever they find was done inside
        // the call itself.
        cell->Brust(false, 0, false, false, ItemType::None);
        EXPECT_EQ(bool(cell->m_ItemBrusting), tc.brusting) << tc.name;
        EXPECT_EQ(cell->m_ItemScoreDelay, tc.scoreWaits) << tc.name;
        EXPECT_EQ(cell->m_BrustScore, tc.score) << tc.name;
        EXPECT_EQ(TimedItem::bursts.size(), tc.overrides) << tc.name;
        EXPECT_EQ(log.Contains("couldn't be started"), tc.warned) << tc.name;
        if (tc.switchedOff) cell->gameObject().SetActive(true);
    }
}

TEST(Burst, AFailingGoalReportIsLoggedAndTheCompletionStillEnds) {
    BoardTestScene scene;
    FrontTemplate(ItemType::Normal, PieceTemplate<FailingGoalItem>("FailingGoalItem"));
    scene.Start(MakeStage(FixedRows({{2, 4}, {3, 4}, {4, 4}})));
    ASSERT_TRUE(scene.RunUntilSettled());
    engine::LogCapture log;
    MatchAt(scene, 3, 4);
    ASSERT_TRUE(scene.RunUntilSettled(600));
    EXPECT_TRUE(log.Contains("머지??3:4andjt"));
    // All three pieces threw in their goal report, yet no cell may stay marked, or it would count
    // as bursting for good.
    for (int x = 2; x <= 4; ++x) EXPECT_FALSE(scene.cell(x, 4)->m_ItemBrusting);
    EXPECT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{});
}

// A stage that starts while cells are mid-burst must not inherit their marks: a popup
// that never shows again, or a special piece the new stage never chose.
TEST(Burst, ARestartMidBurstLeavesNoScoreOrSpecialPieceBehind) {
    BoardTestScene scene;
    scene.Start(MakeStage(FixedRows({{2, 4}, {3, 4}, {4, 4}, {5, 4}})));
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchAt(scene, 3, 4);
    // Four in a row leave a line piece to come at (3, 4). Both marks are asserted before the
    // restart, since without them the checks after it would pass without proving anything.
    ASSERT_EQ(scene.cell(3, 4)->m_NextItemType, ItemType::Line_Y);
    ASSERT_TRUE(scene.cell(3, 4)->ScoreShowing);

    // The same cells in a plain three: (5, 3) dragged down onto (5, 4) makes it.
    scene.Start(MakeStage(FixedRows({{3, 4}, {4, 4}, {5, 3}})));
    ASSERT_TRUE(scene.RunUntilSettled());
    // Covers the whole old row of four, including (2, 4), which takes no part in the new match.
    for (int x = 2; x <= 5; ++x) {
        EXPECT_FALSE(scene.cell(x, 4)->ScoreShowing) << x;
        EXPECT_EQ(scene.cell(x, 4)->m_NextItemType, ItemType::None) << x;
        EXPECT_EQ(scene.cell(x, 4)->m_BrustScore, 0) << x;
    }
    testsupport::CallRecorder calls;
    scene.Drag(5, 3, 5, 4);
    ASSERT_TRUE(scene.engine().StepUntil([&] { return scene.cell(4, 4)->m_ItemBrusting; }, 60));
    // A plain three creates no special piece, so one found anywhere on the board would be left
    // over from the first stage.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(scene.cell(x, y)->m_NextItemType, ItemType::None) << x << "," << y;
    scene.engine().Step();
    EXPECT_EQ(ScoreTexts(calls), (std::vector<int64_t>{20, 20, 20}));
    EXPECT_TRUE(scene.RunUntilSettled());
}

} // namespace
