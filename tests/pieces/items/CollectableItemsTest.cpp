#include "board/Board.h"
#include "board/MatchManager.h"
#include "support/PowerPieceScene.h"
#include "pieces/items/DonutItem.h"
#include "pieces/items/FoodItem.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/KeyItem.h"
#include "pieces/panels/BottleCagePanel.h"
#include "pieces/items/MysteryItem.h"
#include "pieces/items/SpiralItem.h"
#include "pieces/items/TimeBombItem.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"
#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using testsupport::Put;
using testsupport::StartFrozen;
using testsupport::BoardTestScene;
using testsupport::MakeStage;

// A stage whose goals count every stage piece of this file, so each report shows.
Stage GoalStage() {
    Stage s = MakeStage();
    s.isOrderNMission = s.isOrderSMission = s.isFoodMission = true;
    s.missionInfo = {{MissionType::OrderN, MissionKind::Donut, 5},
                     {MissionType::OrderN, MissionKind::Spiral, 5},
                     {MissionType::OrderS, MissionKind::TimeBomb, 5},
                     {MissionType::Food, MissionKind::MintCake, 5}};
    // A time-bomb goal counts the bombs the stage starts with.
    s.items[0] = ItemType::TimeBomb;
    s.colors[0] = ColorType::ORANGE;
    return s;
}

int Left(MissionKind kind) { return MissionManager::Instance()->GetMissionLeftCnt(MissionType::OrderN, kind); }
} // namespace

// Each stage piece's burst: its look, its sound, the goal it reports when its cell removes
// it, and the frame on which it lets its cell go on.
TEST(CollectableItems, BurstsShowTheirEffectPlayTheirSoundAndReportTheirGoal) {
    struct Case {
        ItemType type;
        ColorType color;
        ItemType hitBy;
        const char* effect; // recorded by the effect manager, or ""
        const char* sound;
        MissionKind goal;   // None: no report
        int completesAt;    // frames after the burst call
        int live;           // the class's live counter with one piece made
    };
    const Case cases[] = {
        {ItemType::Donut, ColorType::None, ItemType::None, "DonutEffect", "holycup_destroy", MissionKind::Donut, 0, 1},
        {ItemType::Donut, ColorType::None, ItemType::Line_X, "LineBombEffect", "holycup_destroy", MissionKind::Donut, 0, 1},
        {ItemType::Spiral, ColorType::None, ItemType::None, "SpiralEffect", "spiral_destroy", MissionKind::Spiral, 0, 1},
        {ItemType::TimeBomb, ColorType::BLUE, ItemType::None, "TimeBombEffect", "timebomb_destroy", MissionKind::TimeBomb, 0, 2},
        {ItemType::Mystery, ColorType::GREEN, ItemType::None, "", "combo1", MissionKind::None, 0, 1},
        {ItemType::Key, ColorType::YELLOW, ItemType::None, "BrustEffect", "combo1", MissionKind::None, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " hit by " + ToString(c.hitBy));
        BoardTestScene scene;
        StartFrozen(scene, GoalStage());
        testsupport::SoundRecorder sound;
        testsupport::CallRecorder calls;
        Item* it = Put(scene, 4, 4, c.type, c.color);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(ItemManager::LiveCount(c.type), c.live);
        const int before = c.goal == MissionKind::None ? 0 : Left(c.goal);
        int completions = 0, at = -1, frame = 0;
        it->Brust([&] { ++completions, at = frame; }, c.hitBy);
        for (frame = 1; frame <= 3; ++frame) scene.engine().Step();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(at, c.completesAt);
        if (*c.effect) EXPECT_EQ(calls.Count("EffectManager", c.effect), 1);
        EXPECT_TRUE(sound.Played(c.sound));
        // The cell reports the goal when it removes the piece.
        it->MissionApply();
        if (c.goal != MissionKind::None) EXPECT_EQ(Left(c.goal), before - 1);
    }
}

TEST(CollectableItems, AMysteryPieceTurnsIntoTheOutcomeOfItsWeightRow) {
    BoardTestScene scene;
    Stage s = MakeStage();
    s.Mystery_SettingType = MysterySettingType::Mystery_Easy;
    StartFrozen(scene, s);
    MysteryData table;
    table.List_Prob[1][static_cast<int>(MysteryItemType::TimeBomb)] = 1;
    table.InitTotal();
    ItemManager::Instance()->m_MysteryData = table;
    Put(scene, 3, 3, ItemType::Mystery, ColorType::PURPLE);
    scene.mgr().SpecialEffect = false;
    scene.cell(3, 3)->Brust(false, 0, true, false, ItemType::None);
    ASSERT_TRUE(scene.engine().StepUntil([&] { return dynamic_cast<TimeBombItem*>(scene.piece(3, 3)) != nullptr; }, 60));
    EXPECT_EQ(scene.piece(3, 3)->m_Color, ColorType::PURPLE);
    EXPECT_EQ(MysteryItem::m_Count, 0);
}

TEST(CollectableItems, FoodIsNotBurstButTakenATenthOfASecondInAndCounted) {
    BoardTestScene scene;
    StartFrozen(scene, GoalStage());
    testsupport::SoundRecorder sound;
    Item* food = Put(scene, 5, 8, ItemType::Misson_Food3, ColorType::None);
    ASSERT_NE(dynamic_cast<FoodItem*>(food), nullptr);
    EXPECT_EQ(MissionManager::Instance()->FoodCount(), 1);
    // No blast counts a food piece as delivered.
    EXPECT_FALSE(scene.cell(5, 8)->IsItemBrust());
    scene.cell(5, 8)->Take();
    scene.engine().StepFrames(5);
    EXPECT_FALSE(sound.Played("object_down"));
    scene.engine().StepFrames(2);
    EXPECT_TRUE(sound.Played("object_down"));
    EXPECT_EQ(MissionManager::Instance()->GetMissionLeftCnt(MissionType::Food, MissionKind::MintCake), 4);
    scene.engine().StepFrames(30);
    EXPECT_EQ(scene.piece(5, 8), nullptr);
    EXPECT_EQ(MissionManager::Instance()->FoodCount(), 0);
}

// A key's burst hands it to every bottle cage of the board, one level off each.
TEST(CollectableItems, AKeyBurstOpensALevelOfEveryCage) {
    BoardTestScene scene;
    Stage s = MakeStage();
    for (int i : {1 + 9 * 1, 7 + 9 * 2}) {
        PanelData cage;
        cage.paneltype = PanelType::Bottle_Cage;
        cage.defence = 2;
        s.panels[static_cast<size_t>(i)].listinfo.push_back(cage);
    }
    StartFrozen(scene, s);
    ASSERT_EQ(Board::m_ListBottlePanel.size(), 2u);
    Item* key = Put(scene, 4, 6, ItemType::Key, ColorType::BLUE);
    ASSERT_NE(dynamic_cast<KeyItem*>(key), nullptr);
    key->Brust([] {}, ItemType::None);
    for (const auto& ref : Board::m_ListBottlePanel) EXPECT_EQ(ref->RemoveChek, 1);
}
