/*
 * Starts a stage with a given fail count and checks the help the player gets: extra moves, fewer
 * colours and the odds for the last colour in the list. Each table row sets the fail count before
 * the stage starts, since the start is what applies the aid. A separate test pushes the same
 * counts to the integer limit.
 */
#include "board/MatchManager.h"
#include "shell/GameManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {
using C = ColorType;

// The first fields describe the stage and the fail streak, the last three the expected outcome.
// The order of the colours matters, because the aid may move one to the end.
struct AidCase {
    const char* name;
    int stage;
    int failCount;
    std::vector<bool> appear;           // six flags, RED..ORANGE
    std::vector<MissionKind> orderGoals; // colour-order goals of the stage (none: no order stage)
    int extraMoves;
    std::vector<C> colours; // m_AppearColor after the aid, in order
    int crazyProb;
};

class DifficultyAid : public ::testing::TestWithParam<AidCase> {};

TEST_P(DifficultyAid, FollowsTheFailCountTable) {
    const AidCase& c = GetParam();
    testsupport::BoardTestScene scene;
    Stage stage = testsupport::MakeStage();
    for (size_t i = 0; i < 6; ++i) stage.appearColor[i] = c.appear[i];
    stage.isOrderNMission = !c.orderGoals.empty();
    stage.missionInfo.clear();
    for (MissionKind k : c.orderGoals) stage.missionInfo.push_back({MissionType::OrderN, k, 10});
    // A stage without colour orders gets a score goal instead, so the goal list is never empty.
    if (c.orderGoals.empty()) stage.missionInfo.push_back({MissionType::Score, MissionKind::Score, 1000});
    scene.SetFailCount(c.stage, c.failCount);
    scene.Start(stage, c.stage);
    const MatchManager& m = scene.mgr();
    // The test stage starts with 20 moves, so a row with 3 extra moves expects 23.
    EXPECT_EQ(m.m_CSD->limit_Move, 20 + c.extraMoves);
    EXPECT_EQ(m.m_AppearColor, c.colours);
    EXPECT_EQ(m.m_CrazyColorProb, c.crazyProb);
}

// The flags run RED, YELLOW, GREEN, BLUE, PURPLE, ORANGE, so kFive lacks orange and kFour lacks
// purple as well.
const std::vector<bool> kSix{true, true, true, true, true, true};
const std::vector<bool> kFive{true, true, true, true, true, false};
const std::vector<bool> kFour{true, true, true, true, false, false};

// With six colours, the last one gets odds of 7 at four fails and 3 at six, and is removed at
// seven; purple then follows the same path from eight to eleven. Colours that are order goals are
// passed over: with orange and purple ordered, blue moves to the end at four fails, and at eight
// it is gone and green is last. Removal stops at four colours.
INSTANTIATE_TEST_SUITE_P(
    Table, DifficultyAid,
    ::testing::Values(
        AidCase{"fc2_nothing", 5, 2, kSix, {}, 0, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE, C::ORANGE}, 0},
        AidCase{"fc3_moves_only", 5, 3, kSix, {}, 3, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE, C::ORANGE}, 0},
        AidCase{"fc4_orange_crazy", 5, 4, kSix, {}, 3, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE, C::ORANGE},
                7},
        AidCase{"fc6_odds_3", 5, 6, kSix, {}, 3, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE, C::ORANGE}, 3},
        AidCase{"fc7_orange_removed", 5, 7, kSix, {}, 3, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE}, 0},
        AidCase{"fc8_purple_crazy", 5, 8, kSix, {}, 5, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE}, 7},
        AidCase{"fc10_odds_3", 5, 10, kSix, {}, 5, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE}, 3},
        AidCase{"fc11_two_removed", 5, 11, kSix, {}, 5, {C::RED, C::YELLOW, C::GREEN, C::BLUE}, 0},
        AidCase{"order_goals_passed_over", 5, 4, kSix, {MissionKind::Orange, MissionKind::Purple}, 3,
                {C::RED, C::YELLOW, C::GREEN, C::PURPLE, C::ORANGE, C::BLUE}, 7},
        AidCase{"order_goals_fc8", 5, 8, kSix, {MissionKind::Orange, MissionKind::Purple}, 5,
                {C::RED, C::YELLOW, C::PURPLE, C::ORANGE, C::GREEN}, 7},
        AidCase{"five_colours_fc8_stops", 5, 8, kFive, {}, 5, {C::RED, C::YELLOW, C::GREEN, C::BLUE}, 0},
        AidCase{"five_colours_fc4", 5, 4, kFive, {}, 3, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE}, 7},
        AidCase{"four_colours_moves_only", 5, 5, kFour, {}, 3, {C::RED, C::YELLOW, C::GREEN, C::BLUE}, 0},
        AidCase{"special_stage_no_aid", 10001, 8, kSix, {},
                0, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE, C::ORANGE}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts near the integer limit stop there: the aid's extra moves on a huge move limit,
// a fail streak at its maximum, and the score.
TEST(DifficultyAid, CountsStopAtTheIntegerLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    testsupport::BoardTestScene scene;
    Stage stage = testsupport::MakeStage();
    // Leaves room for a single move, so the extra moves of a long fail streak would run past the
    // limit if they were simply added.
    stage.limit_Move = kMax - 1;
    scene.SetFailCount(5, kMax);
    scene.Start(stage, 5);
    MatchManager& m = scene.mgr();
    EXPECT_EQ(m.m_CSD->limit_Move, kMax);
    m.StageFailCount(true);
    EXPECT_EQ(GameManager::Instance()->m_GameData.SSD_GetData(5).FailCount, kMax);
    m.GameScore = kMax - 10;
    // Adding 60 to a score 10 below the limit would pass it by 50, so the score has to stop at the
    // limit.
    m.ScoreTextShow(60, nullptr, ColorType::RED);
    EXPECT_EQ(m.GameScore, kMax);
}

} // namespace
