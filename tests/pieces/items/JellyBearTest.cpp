/*
 * Runs the bear steps of a turn on a frozen board and checks where bears climb, when they turn
 * into plain pieces and when new ones appear. Each test builds a stage with start cells, an
 * interval, a maximum and a goal, then enters the jump step and lets the engine run until both
 * bear steps have handed over. The static bear count, the pieces on the cells and the remaining
 * goal show the result.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/steps/BaseStep.h"
#include "support/PowerPieceScene.h"
#include "pieces/items/JellyBearItem.h"
#include "pieces/items/NormalItem.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using testsupport::Put;
using testsupport::StartFrozen;
using testsupport::BoardTestScene;
using testsupport::MakeStage;

// Start cells are board indexes, x + 9 * y. A goal of 0 leaves the stage without a bear mission,
// though bears can still spawn.
Stage BearStage(std::vector<int> starts, int interval, int maxExist, int goal) {
    Stage s = MakeStage();
    for (int i : starts) s.panels[static_cast<size_t>(i)].listinfo.push_back({PanelType::JellyBearStart, 0, 0, ""});
    s.Bear_Interval = interval;
    s.Bear_MaxExist = maxExist;
    s.isBearMission = goal > 0;
    if (goal > 0) s.missionInfo = {{MissionType::Bear, MissionKind::Bear, goal}};
    return s;
}

// One turn's bear steps, as after a swap; frames until they hand over.
void RunBearSteps(BoardTestScene& scene) {
    // Set again before every run, so each call stands for one counted move.
    BaseStep::isItemStep = true;
    scene.mgr().SetStep(StepType::BearJump);
    scene.engine().StepUntil([&] {
        const StepType s = scene.mgr().m_StepType;
        return s != StepType::BearJump && s != StepType::BearSpawn;
    }, 120);
}

// An empty cell gives "None", so a comparison fails with a readable name instead of following a
// null pointer.
std::string Kind(BoardTestScene& scene, int x, int y) {
    Item* it = scene.piece(x, y);
    return it ? ToString(it->m_ItemType) : "None";
}
} // namespace

TEST(JellyBear, BearsClimbAgainstTheFlowOneCellAMoveAndTurnPlainAtThePathsEnd) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> bears;
        std::vector<std::pair<int, int>> bearsAfter;
        std::vector<std::pair<int, int>> plainAfter; // bears that became plain pieces
    };
    // Row 0 is the top, so climbing lowers y by one. In the stack, the lower bear takes the cell
    // that the upper one leaves in the same move.
    const Case cases[] = {
        {"one climbs", {{4, 5}}, {{4, 4}}, {}},
        {"a stack climbs together", {{4, 5}, {4, 4}}, {{4, 4}, {4, 3}}, {}},
        {"the top row is the end", {{2, 0}}, {}, {{2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardTestScene scene;
        // No start cells and a maximum of 0 keep new bears out, so the count changes only when a
        // bear turns plain.
        StartFrozen(scene, BearStage({}, 1, 0, 5));
        for (auto [x, y] : c.bears) Put(scene, x, y, ItemType::JellyBear, ColorType::GREEN);
        RunBearSteps(scene);
        for (auto [x, y] : c.bearsAfter) EXPECT_EQ(Kind(scene, x, y), "JellyBear") << x << "," << y;
        for (auto [x, y] : c.plainAfter) {
            EXPECT_EQ(Kind(scene, x, y), "Normal");
            EXPECT_EQ(scene.piece(x, y)->m_Color, ColorType::GREEN);
        }
        EXPECT_EQ(JellyBearItem::m_Count, static_cast<int>(c.bearsAfter.size()));
        // Turning plain at the path's end counts nothing for the goal.
        EXPECT_EQ(MissionManager::Instance()->GetMissionLeftCnt(MissionType::Bear, MissionKind::Bear), 5);
    }
}

TEST(JellyBear, OnceTheGoalIsMetEveryBearTurnsPlainAndNoneSpawns) {
    BoardTestScene scene;
    // The start cell is (4, 8), and interval 1 with maximum 3 would allow a spawn on this move;
    // only the met goal prevents it.
    StartFrozen(scene, BearStage({4 + 9 * 8}, 1, 3, 1));
    Put(scene, 1, 5, ItemType::JellyBear, ColorType::RED);
    Put(scene, 6, 6, ItemType::JellyBear, ColorType::BLUE);
    MissionManager::Instance()->MissionApply(nullptr, MissionType::Bear, MissionKind::Bear, 1);
    RunBearSteps(scene);
    EXPECT_EQ(JellyBearItem::m_Count, 0);
    EXPECT_EQ(Kind(scene, 1, 5), "Normal");
    EXPECT_EQ(Kind(scene, 6, 6), "Normal");
}

// A bear every `interval` counted moves on a start cell, never more than the maximum; a
// special piece on a start cell gives way only when it is the last one to try.
TEST(JellyBear, SpawnsOnAStartCellByTheIntervalUpToTheMaximum) {
    struct Case {
        int interval, maxExist;
        std::vector<int> countAfterMove; // bears after each of four moves
    };
    // With interval 3 the first bear comes on the third move and the next would be due on the
    // sixth, hence 0, 0, 1, 1.
    for (const Case& c : {Case{1, 2, {1, 2, 2, 2}}, Case{3, 5, {0, 0, 1, 1}}}) {
        SCOPED_TRACE(c.interval);
        BoardTestScene scene;
        // The start cells are in row 6. A bear from the first move climbs to row 3 by the fourth,
        // so none reaches the top and lowers the count.
        StartFrozen(scene, BearStage({3 + 9 * 6, 5 + 9 * 6}, c.interval, c.maxExist, 0));
        std::vector<int> counts;
        for (int move = 0; move < 4; ++move) {
            RunBearSteps(scene);
            counts.push_back(JellyBearItem::m_Count);
        }
        EXPECT_EQ(counts, c.countAfterMove);
    }
    BoardTestScene scene;
    StartFrozen(scene, BearStage({2 + 9 * 7, 6 + 9 * 7}, 1, 1, 0));
    // One of the two start cells holds a bomb, so the bear must go to the plain one, (6, 7), and
    // leave the bomb in place.
    Put(scene, 2, 7, ItemType::Bomb, ColorType::RED);
    ASSERT_EQ(Board::m_ListBearStartPanel.size(), 2u);
    ASSERT_EQ(JellyBearItem::m_Count, 0) << Kind(scene, 2, 7) << Kind(scene, 6, 7) << BaseStep::isItemStep;
    RunBearSteps(scene);
    EXPECT_EQ(Kind(scene, 6, 7), "JellyBear");
    EXPECT_EQ(Kind(scene, 2, 7), "Bomb");
}
