#include "engine/Log.h"
#include "stages/DataManager.h"
#include "stages/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// Every shipped stage loads, and its goals are of the family the world map names for it.
TEST(ShippedStages, GoalsBelongToTheWorldMapsFamily) {
    const auto world = DataManager::LoadWorld(0);
    ASSERT_TRUE(world.has_value());
    int stages = 0;
    for (const auto& entry : std::filesystem::directory_iterator("resources/Data/Stage")) {
        if (entry.path().extension() != ".txt") continue;
        const int n = std::stoi(entry.path().stem().string());
        const auto stage = DataManager::LoadStage(n, 0);
        ASSERT_TRUE(stage.has_value()) << n;
        ++stages;
        if (n > 10000) continue; // the special-mission stages stand outside the map
        const auto family = world->Find(n);
        ASSERT_TRUE(family.has_value()) << n;
        EXPECT_EQ(stage->missionType, *family) << "stage " << n;
        for (const MissionInfo& g : stage->missionInfo) EXPECT_EQ(g.type, *family) << "stage " << n;
    }
    EXPECT_GE(stages, 20);
}

// The stages 11 to 20 show what the board can do: their own gravity, a hole enclosed by
// cells (the outline rings it), focus cells.
TEST(ShippedStages, LaterStagesUseGravityHolesAndFocus) {
    bool gravity = false, enclosedHole = false, focus = false;
    for (int n = 11; n <= 20; ++n) {
        const auto stage = DataManager::LoadStage(n, 0);
        ASSERT_TRUE(stage.has_value()) << n;
        gravity = gravity || stage->isUseGravity;
        focus = focus || !stage->focus.empty();
        auto full = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < Stage::Width && y < Stage::Height &&
                   stage->panels[static_cast<size_t>(x + Stage::Width * y)].listinfo.front().paneltype ==
                       PanelType::Default_Full;
        };
        for (int y = 0; y < Stage::Height; ++y)
            for (int x = 0; x < Stage::Width; ++x)
                if (!full(x, y) && full(x - 1, y) && full(x + 1, y) && full(x, y - 1) && full(x, y + 1))
                    enclosedHole = true;
    }
    EXPECT_TRUE(gravity);
    EXPECT_TRUE(enclosedHole);
    EXPECT_TRUE(focus);
}

// From stage 21 on, special pieces lie side by side at the start, so that a player meets
// the combinations early.
TEST(ShippedStages, StagesFrom21StartWithSpecialPiecesSideBySide) {
    auto special = [](ItemType t) {
        return t == ItemType::Line_X || t == ItemType::Line_Y || t == ItemType::Line_C || t == ItemType::Bomb ||
               t == ItemType::Rainbow || t == ItemType::Butterfly;
    };
    for (int n = 21; n <= 24; ++n) {
        const auto stage = DataManager::LoadStage(n, 0);
        ASSERT_TRUE(stage.has_value()) << n;
        int pairs = 0;
        for (int y = 0; y < Stage::Height; ++y)
            for (int x = 0; x < Stage::Width; ++x) {
                const auto at = [&](int cx, int cy) { return stage->items[static_cast<size_t>(cx + Stage::Width * cy)]; };
                if (!special(at(x, y))) continue;
                if (x + 1 < Stage::Width && special(at(x + 1, y))) ++pairs;
                if (y + 1 < Stage::Height && special(at(x, y + 1))) ++pairs;
            }
        EXPECT_GE(pairs, 2) << "stage " << n;
    }
}

// Stages 26 to 40 are each built round one or two stage pieces: laid out, spawning, or (the
// bears) entering on their start tiles.
TEST(ShippedStages, Stages26To40UseOneOrTwoStagePieces) {
    for (int n = 26; n <= 40; ++n) {
        const auto stage = DataManager::LoadStage(n, 0);
        ASSERT_TRUE(stage.has_value()) << n;
        std::set<ItemType> kinds;
        for (ItemType t : stage->items)
            if (t == ItemType::TimeBomb || t == ItemType::Donut || t == ItemType::Spiral || t == ItemType::Mystery ||
                t == ItemType::Ghost || t == ItemType::JellyMon)
                kinds.insert(t);
        if (stage->Donut_MaxExist > 0) kinds.insert(ItemType::Donut);
        if (stage->Spiral_MaxExist > 0) kinds.insert(ItemType::Spiral);
        if (stage->TimeBomb_MaxExist > 0) kinds.insert(ItemType::TimeBomb);
        if (stage->Mystery_MaxExist > 0) kinds.insert(ItemType::Mystery);
        for (const Pannels& cell : stage->panels)
            for (const PanelData& p : cell.listinfo)
                if (p.paneltype == PanelType::JellyBearStart) kinds.insert(ItemType::JellyBear);
        EXPECT_GE(kinds.size(), 1u) << "stage " << n;
        EXPECT_LE(kinds.size(), 2u) << "stage " << n;
    }
}

} // namespace

namespace {

// Each of the stages 56 to 70 is built around rings, bottle cages, magic colour, chameleons,
// conveyor belts or the trees.
TEST(ShippedStages, StagesFiftySixToSeventyUseTheTurnObstacles) {
    const PanelType kinds[] = {PanelType::Ring,         PanelType::Bottle_Cage, PanelType::MagicColor,
                               PanelType::ConveyerBelt, PanelType::GemvarTree_A, PanelType::S_Tree};
    for (int n = 56; n <= 70; ++n) {
        const auto stage = DataManager::LoadStage(n, 0);
        ASSERT_TRUE(stage.has_value()) << n;
        bool found = false;
        for (int i = 0; i < Stage::CellCount; ++i) {
            found = found || stage->items[static_cast<size_t>(i)] == ItemType::Chameleon;
            for (const PanelData& d : stage->panels[static_cast<size_t>(i)].listinfo)
                for (PanelType k : kinds) found = found || d.paneltype == k;
        }
        EXPECT_TRUE(found) << "stage " << n;
    }
}

} // namespace

namespace {

bool HasPanel(const Stage& s, PanelType type) {
    for (const Pannels& cell : s.panels)
        for (const PanelData& d : cell.listinfo)
            if (d.paneltype == type) return true;
    return false;
}

bool Any(const Stage::Line& line) {
    for (bool b : line)
        if (b) return true;
    return false;
}

// Every stage the world map lists has its file, and it loads without a log line: no entry
// dropped by the panel check, nothing the stage rules refuse.
TEST(ShippedStages, EveryStageOfTheMapLoadsWithoutALogLine) {
    const auto world = DataManager::LoadWorld(0);
    ASSERT_TRUE(world.has_value());
    int n = 1;
    for (; world->Find(n); ++n) {
        engine::LogCapture log;
        const auto stage = DataManager::LoadStage(n, 0);
        EXPECT_TRUE(stage.has_value()) << "stage " << n;
        EXPECT_TRUE(log.Lines().empty()) << "stage " << n << ": " << log.Lines().front().text;
    }
    EXPECT_EQ(n - 1, 292) << "stages on the map";
}

// A goal can only be met when the stage brings what it counts: the colour of a colour goal
// appears, an obstacle goal's obstacle is laid out, food, bears and jam have their tiles and
// spawn settings.
TEST(ShippedStages, EveryGoalHasWhatItCounts) {
    const auto world = DataManager::LoadWorld(0);
    ASSERT_TRUE(world.has_value());
    struct Need {
        MissionKind kind;
        PanelType panel;
    };
    const Need panels[] = {{MissionKind::LollyCage, PanelType::Lolly_Cage}, {MissionKind::IceCage, PanelType::Ice_Cage},
                           {MissionKind::Bread, PanelType::Bread_Block},    {MissionKind::Cracker, PanelType::Cracker},
                           {MissionKind::Bottle, PanelType::Bottle_Cage},   {MissionKind::S_Tree, PanelType::S_Tree},
                           {MissionKind::Wafer, PanelType::Wafer_floor},    {MissionKind::IceCream, PanelType::IceCream_Block},
                           {MissionKind::Jam, PanelType::Jam},              {MissionKind::Bear, PanelType::JellyBearStart}};
    for (int n = 41; world->Find(n); ++n) {
        const auto stage = DataManager::LoadStage(n, 0);
        ASSERT_TRUE(stage.has_value()) << n;
        for (const MissionInfo& g : stage->missionInfo) {
            const int kind = static_cast<int>(g.kind);
            if (kind >= static_cast<int>(MissionKind::Red) && kind <= static_cast<int>(MissionKind::Orange))
                EXPECT_TRUE(stage->appearColor[static_cast<size_t>(kind - 1)]) << "stage " << n << " " << ToString(g.kind);
            for (const Need& need : panels)
                if (g.kind == need.kind) EXPECT_TRUE(HasPanel(*stage, need.panel)) << "stage " << n << " " << ToString(g.kind);
            if (g.kind == MissionKind::Bottle)
                EXPECT_TRUE(Any(stage->KeySpawnLine) && stage->Key_MaxExist > 0) << "stage " << n << ": keys open the cages";
            if (g.kind == MissionKind::Bear) EXPECT_GT(stage->Bear_MaxExist, 0) << "stage " << n;
            if (g.type == MissionType::Food) {
                EXPECT_TRUE(HasPanel(*stage, PanelType::FoodArrive)) << "stage " << n;
                EXPECT_TRUE(Any(stage->foodSpawnLine)) << "stage " << n;
                EXPECT_GT(stage->food_MaxExist, 0) << "stage " << n;
                EXPECT_GT(stage->food_SpawnCnt, 0) << "stage " << n;
            }
            EXPECT_GT(g.count, 0) << "stage " << n << " " << ToString(g.kind);
        }
    }
}

} // namespace
