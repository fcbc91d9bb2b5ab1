#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/NormalItem.h"
#include "pieces/items/SpiralItem.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::MakeStage;

// A stage piece that never matches and never bursts, made ahead of the scene's own template,
// so the pieces of its kind on the board are exactly the ones that spawned.
template <class T>
void AddInertTemplate(ItemType type) {
    engine::GameObject* tmpl = engine::GameObject::CreateTemplate(ToString(type), [](engine::GameObject& go) {
        auto* it = go.AddComponent<T>();
        it->Match = false;
        it->ArountBrust = false;
        it->m_Brust = false;
    });
    auto& rows = ItemManager::Instance()->List_Item;
    rows.insert(rows.begin(), {type, engine::Ref<engine::GameObject>(tmpl)});
}

// The hint's move through the touch handlers; false when the board offers none.
bool PlayHint(BoardTestScene& scene) {
    MatchManager& m = scene.mgr();
    auto cells = m.GetHintBoard();
    if (cells.empty()) return false;
    Board* from = cells.back();
    auto targets = m.GetCanSwitching(from);
    if (targets.empty()) return false;
    scene.Drag(from->X(), from->Y(), targets.front()->X(), targets.front()->Y());
    return scene.RunUntilSettled();
}

TEST(SpawnRules, IntervalSpawnCountAndMaximumOverASequenceOfMoves) {
    BoardTestScene scene(3);
    AddInertTemplate<SpiralItem>(ItemType::Spiral);
    AddInertTemplate<NormalItem>(ItemType::Key);
    Stage stage = MakeStage();
    stage.missionInfo[0].count = 1000; // the stage must not end under the moves
    stage.SpiralSpawnLine.fill(true);
    stage.Spiral_Interval = 3, stage.Spiral_SpawnCnt = 1, stage.Spiral_MinExist = 0, stage.Spiral_MaxExist = 2;
    // Keys would come every move, but the board has no bottle cage.
    stage.KeySpawnLine.fill(true);
    stage.Key_Interval = 0, stage.Key_SpawnCnt = 5, stage.Key_MinExist = 0, stage.Key_MaxExist = 5;
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    std::vector<int> spirals;
    for (int move = 0; move < 8; ++move) {
        ASSERT_TRUE(PlayHint(scene)) << "move " << move + 1;
        ASSERT_EQ(scene.mgr().m_CSD->limit_Move, 19 - move);
        spirals.push_back(ItemManager::LiveCount(ItemType::Spiral));
        EXPECT_EQ(ItemManager::LiveCount(ItemType::Key), 0);
    }
    // None before the third move's cascade; the move after a spawn restarts the count at 1.
    EXPECT_EQ(spirals, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2}));
}

// A stage that lets in a single one of the kinds, whichever it is, gets it from the top row.
TEST(SpawnRules, EachKindAloneEntersFromTheTop) {
    struct Case {
        ItemType type;
        void (*allow)(Stage&);
    };
    const Case cases[] = {
        {ItemType::Donut,
         [](Stage& s) { s.DonutSpawnLine.fill(true), s.Donut_SpawnCnt = 1, s.Donut_MaxExist = 3; }},
        {ItemType::TimeBomb,
         [](Stage& s) { s.TimeBombSpawnLine.fill(true), s.TimeBomb_SpawnCnt = 1, s.TimeBomb_MaxExist = 3; }},
        {ItemType::Mystery,
         [](Stage& s) { s.MysterySpawnLine.fill(true), s.Mystery_SpawnCnt = 1, s.Mystery_MaxExist = 3; }},
        {ItemType::Chameleon,
         [](Stage& s) { s.ChameleonSpawnLine.fill(true), s.Chameleon_SpawnCnt = 1, s.Chameleon_MaxExist = 3; }},
    };
    for (const Case& tc : cases) {
        BoardTestScene scene(3);
        AddInertTemplate<NormalItem>(tc.type);
        Stage stage = MakeStage();
        stage.missionInfo[0].count = 1000;
        tc.allow(stage);
        scene.Start(stage);
        ASSERT_TRUE(scene.RunUntilSettled()) << ToString(tc.type);
        int found = 0;
        for (int move = 0; move < 3 && found == 0; ++move) {
            ASSERT_TRUE(PlayHint(scene)) << ToString(tc.type);
            for (const auto& ref : scene.mgr().m_ListBoard)
                if (const Board* b = ref.Get(); b && b->IsItemExist() && b->m_Item->m_ItemType == tc.type) ++found;
        }
        EXPECT_GT(found, 0) << ToString(tc.type);
    }
}

TEST(SpawnRules, OnlySpiralDonutAndTimeBombCountersRestartWithAStage) {
    BoardTestScene scene;
    scene.Start(MakeStage());
    ASSERT_TRUE(scene.RunUntilSettled());
    ItemManager& im = *ItemManager::Instance();
    im.Spiral_Interval = im.Donut_Interval = im.TimeBomb_Interval = 4;
    im.Mystery_Interval = im.Chameleon_Interval = im.Key_Interval = 4;
    im.Spiral_Create = im.Mystery_Create = true;
    scene.Start(MakeStage());
    EXPECT_EQ(im.Spiral_Interval, 0);
    EXPECT_EQ(im.Donut_Interval, 0);
    EXPECT_EQ(im.TimeBomb_Interval, 0);
    EXPECT_EQ(im.Mystery_Interval, 4);
    EXPECT_EQ(im.Chameleon_Interval, 4);
    EXPECT_EQ(im.Key_Interval, 4);
    EXPECT_TRUE(im.Spiral_Create);
    EXPECT_TRUE(im.Mystery_Create);
}

TEST(SpawnRules, AMysteryDrawWalksTheStageRowAndFallsBackToPlain) {
    BoardTestScene scene;
    scene.Start(MakeStage());
    ItemManager& im = *ItemManager::Instance();
    MysteryData table;
    table.List_Prob[0][static_cast<int>(MysteryItemType::Bread2)] = 10;
    table.List_Prob[0][static_cast<int>(MysteryItemType::Spiral)] = 10;
    table.InitTotal();
    im.m_MysteryData = table;
    int bread = 0, spiral = 0;
    for (int i = 0; i < 200; ++i) {
        const MysteryItemType t = im.DrawMysteryOutcome(false);
        bread += t == MysteryItemType::Bread2;
        spiral += t == MysteryItemType::Spiral;
        // A conveyor-belt cell only draws bare pieces.
        EXPECT_EQ(im.DrawMysteryOutcome(true), MysteryItemType::Spiral);
    }
    EXPECT_EQ(bread + spiral, 200);
    EXPECT_GT(bread, 50);
    EXPECT_GT(spiral, 50);
    im.m_MysteryData = MysteryData{};
    im.m_MysteryData->InitTotal();
    EXPECT_EQ(im.DrawMysteryOutcome(false), MysteryItemType::Normal);
}

} // namespace
