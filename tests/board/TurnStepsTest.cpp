/*
 * Plays turns on a board built by BoardTestScene and checks which steps run, in what order, and
 * what they leave in the match state, move count, score and continue popup. The tests put a
 * logging wrapper around the entries of the step table, so one vector shows a whole chain of
 * hand-overs. Wrapping before the stage starts logs the opening chain too; wrapping after the
 * board has settled leaves it out. The mission tests then set goals, moves and flags by hand and
 * start the chain at that step.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/steps/BaseStep.h"
#include "pieces/items/Item.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"
#include "ui/ingame/GameContinuePop.h"
#include "ui/ingame/Popup_Manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
using testsupport::BoardTestScene;

// Wraps each step of the table so the order of Step_Play calls can be read back, nested
// hand-overs included.
class RecordingStep : public BaseStep {
public:
    // The log is held by reference and shared by the wrappers of one Record call, so no step may
    // play once that vector is gone.
    RecordingStep(StepType type, std::unique_ptr<BaseStep> inner, std::vector<StepType>& log)
        : type_(type), inner_(std::move(inner)), log_(log) {}
    void Step_Init() override { inner_->Step_Init(); }
    void Step_Play() override {
        // Logged before the call is passed on, because the inner step may hand over to the next
        // one inside its own Step_Play. Logging afterwards would list such a chain back to front.
        log_.push_back(type_);
        inner_->Step_Play();
    }
    void Step_Process() override { inner_->Step_Process(); }

private:
    StepType type_;
    std::unique_ptr<BaseStep> inner_;
    std::vector<StepType>& log_;
};

void Record(MatchManager& m, std::vector<StepType>& log) {
    // The old step moves into its wrapper before the slot takes the wrapper, and the keys stay as
    // they were, so lookups by type now find the wrapper. A second call on the same manager would
    // wrap the wrappers and log each play twice.
    for (auto& [type, step] : m.m_DicStep) step = std::make_unique<RecordingStep>(type, std::move(step), log);
}

// A swap that makes a line, found the way the hint finds one.
bool SwapSomething(BoardTestScene& scene) {
    MatchManager& m = scene.mgr();
    auto cells = m.GetHintBoard();
    if (cells.empty()) return false;
    Board* from = cells.back();
    auto targets = m.GetCanSwitching(from);
    if (targets.empty()) return false;
    // Swap_A and Swap_B are statics shared by the pieces; they get the same pair that is handed to
    // Switching, before the call.
    Item::Swap_A = from->m_Item.Get();
    Item::Swap_B = targets.front()->m_Item.Get();
    m.Switching(from->m_Item.Get(), targets.front()->m_Item.Get());
    return true;
}

TEST(TurnSteps, FirstTurnAndAMoveHandOverInTableOrder) {
    BoardTestScene scene;
    std::vector<StepType> log;
    // Wrapped before Start, so the opening chain is in the log as well.
    Record(scene.mgr(), log);
    scene.Start(testsupport::MakeStage());
    EXPECT_EQ(scene.mgr().m_MatchState, MatchState::PrepareGame);
    ASSERT_TRUE(scene.RunUntilSettled());
    // No swap yet: the obstacle steps are passed over.
    EXPECT_EQ(log, (std::vector<StepType>{StepType::Matching, StepType::TimeBomb, StepType::Mission, StepType::Wait}));

    log.clear();
    const int moves = scene.mgr().m_CSD->limit_Move;
    ASSERT_TRUE(SwapSomething(scene));
    // Waits up to 120 frames for the first logged step, so that the settle check below judges the
    // turn after the swap and not the quiet board from before it.
    ASSERT_TRUE(scene.engine().StepUntil([&] { return !log.empty(); }, 120));
    ASSERT_TRUE(scene.RunUntilSettled());
    // Compared with the opening chain, a player's move adds six steps between TimeBomb and
    // Mission.
    const std::vector<StepType> turn{StepType::Matching,   StepType::TimeBomb,  StepType::IceCream,
                                     StepType::ConveyerBelt, StepType::Chameleon, StepType::MagicColor,
                                     StepType::BearJump,   StepType::BearSpawn, StepType::Mission,
                                     StepType::Wait};
    EXPECT_EQ(log, turn);
    EXPECT_EQ(scene.mgr().m_CSD->limit_Move, moves - 1);
    EXPECT_GT(scene.mgr().GameScore, 0);
    EXPECT_FALSE(BaseStep::isItemStep);
    // A settled board has no holes and no line left to match, on all 81 cells.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            EXPECT_TRUE(scene.cell(x, y)->IsItemExist()) << x << "," << y;
            EXPECT_TRUE(scene.cell(x, y)->FindMatchesAround(2).empty()) << x << "," << y;
        }
}

TEST(TurnSteps, SetStepRunsStepPlayInsideTheCall) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage());
    ASSERT_TRUE(scene.RunUntilSettled());
    std::vector<StepType> log;
    Record(scene.mgr(), log);
    // The flag is static, so a value could stay from an earlier turn. It is cleared to get the
    // short chain that skips the obstacle steps.
    BaseStep::isItemStep = false;
    scene.mgr().SetStep(StepType::TimeBomb);
    // TimeBomb -> Mission -> Wait, all within the one call.
    EXPECT_EQ(log, (std::vector<StepType>{StepType::TimeBomb, StepType::Mission, StepType::Wait}));
    EXPECT_EQ(scene.mgr().m_StepType, StepType::Wait);

    // While the bonus time is being skipped, a request for Matching ends in Wait, and the Matching
    // step itself is not played.
    scene.mgr().m_MatchState = MatchState::BonusTimeSkip;
    log.clear();
    scene.mgr().SetStep(StepType::Matching);
    EXPECT_EQ(log, std::vector<StepType>{StepType::Wait});
}

// One row of the decision table: goalsMet, moves, bombOver and flagged are set up before the
// Mission step, the fields after them are what it must decide.
struct MissionCase {
    const char* name;
    bool goalsMet;
    int moves;
    bool bombOver;
    bool flagged;
    StepType step;
    MatchState state;
    FailType fail;
    int popup; // pushed popup, -1 none
};

class MissionDecision : public ::testing::TestWithParam<MissionCase> {};

TEST_P(MissionDecision, DecidesMatchClearFailOrWait) {
    const MissionCase& c = GetParam();
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage());
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    MissionManager* mm = MissionManager::Instance();
    // Goals count as met once their remaining counts are zero.
    if (c.goalsMet)
        for (auto& g : mm->List_MsInfo_PC) g.count = 0;
    m.m_CSD->limit_Move = c.moves;
    mm->IsTimeBombOver = c.bombOver;
    // One marked cell is enough to send the turn back to Matching.
    if (c.flagged) scene.cell(4, 4)->m_MatchingCheck = true;
    // Done after the opening chain and before the Mission step, so that popup_stack shows just
    // what this decision pushes.
    Popup_Manager::INSTANCE()->Init();
    std::vector<StepType> log;
    Record(m, log);
    m.SetStep(StepType::Mission);
    // Entry 0 is the Mission step itself and entry 1 the step it chose; the assert guards the
    // index below.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], c.step) << c.name;
    EXPECT_EQ(m.m_MatchState, c.state) << c.name;
    EXPECT_EQ(mm->m_FailType, c.fail) << c.name;
    const auto& pushes = Popup_Manager::INSTANCE()->popup_stack;
    if (c.popup < 0) EXPECT_TRUE(pushes.empty()) << c.name;
    else EXPECT_EQ(pushes, std::vector<int>{c.popup}) << c.name;
}

// The rows fix the order of precedence: marked cell, met goals, time bomb, used-up moves. The
// first row has met goals, no moves and an expired bomb, yet goes to Matching because of its mark.
// With 5 moves and an expired bomb, met goals give Clear and unmet ones give Fail.
INSTANTIATE_TEST_SUITE_P(
    Order, MissionDecision,
    ::testing::Values(
        MissionCase{"flagged cell matches again", true, 0, true, true, StepType::Matching, MatchState::Playing,
                    FailType::None, -1},
        MissionCase{"clear before fail", true, 0, false, false, StepType::Clear, MatchState::BonusTime, FailType::None,
                    -1},
        MissionCase{"clear before time bomb", true, 5, true, false, StepType::Clear, MatchState::BonusTime,
                    FailType::None, -1},
        MissionCase{"time bomb fails with moves left", false, 5, true, false, StepType::Fail, MatchState::GameFail,
                    FailType::TimeBombOver, 4},
        MissionCase{"moves used up", false, 0, false, false, StepType::Fail, MatchState::GameFail,
                    FailType::Limit_Move, 4},
        MissionCase{"turn goes on", false, 3, false, false, StepType::Wait, MatchState::Playing, FailType::None, -1}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "clear before fail" becomes
        // "clear_before_fail". New row names must keep to these characters besides spaces, and be
        // unique.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(TurnSteps, FailsCountAndSetTheContinueType) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(), 3);
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    auto* cont = Popup_Manager::INSTANCE()->GetPopup<GameContinuePop>(4);
    ASSERT_NE(cont, nullptr);
    MissionManager::Instance()->m_FailType = FailType::Limit_Move;
    // The continue type climbs 0, 1, 2 and then stays at 2, while failCnt goes on counting to 4.
    // The same popup object serves all rounds, so closing it must not reset the count.
    const int expected[] = {0, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        m.SetMatchState(MatchState::GameFail);
        EXPECT_EQ(cont->continueType, expected[i]);
        EXPECT_EQ(cont->failCnt, i + 1);
        Popup_Manager::INSTANCE()->Popup_Pop();
    }
    EXPECT_TRUE(m.isFailedStage());
    // A time bomb failure gives type 5, even after four failures that had already brought the type
    // to 2.
    MissionManager::Instance()->m_FailType = FailType::TimeBombOver;
    m.SetMatchState(MatchState::GameFail);
    EXPECT_EQ(cont->continueType, 5);
    m.SetMatchState(MatchState::GameClear);
    EXPECT_FALSE(m.isFailedStage());
}

} // namespace
