#include "board/Board.h"
#include "engine/Log.h"
#include "pieces/items/Item.h"
#include "pieces/panels/GemvarTreePanel.h"
#include "pieces/panels/S_TreePanel.h"
#include "stages/MissionManager.h"
#include "stages/S_TreeData.h"
#include "support/BoardTestScene.h"
#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <map>

namespace {
using testsupport::BoardTestScene;
using testsupport::FixedRows;
using testsupport::MakeStage;

// A gem tree on the block (3, 3) to (4, 4).
Stage TreeStage() {
    std::vector<std::string> rows = FixedRows();
    for (int y : {3, 4})
        for (int x : {3, 4}) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '_';
    Stage s = MakeStage(rows);
    const PanelType parts[] = {PanelType::GemvarTree_A, PanelType::GemvarTree_B, PanelType::GemvarTree_C,
                               PanelType::GemvarTree_D};
    for (int k = 0; k < 4; ++k) {
        PanelData part;
        part.paneltype = parts[k];
        part.defence = 1;
        s.panels[static_cast<size_t>(3 + k % 2 + 9 * (3 + k / 2))].listinfo.push_back(part);
    }
    s.GemvarTreeItem = {ItemType::Bomb, ItemType::Line_Y, ItemType::Line_X, ItemType::Rainbow};
    s.GemvarTreeItemColor = {ColorType::RED, ColorType::BLUE, ColorType::Rnd, ColorType::None};
    return s;
}

// One panel on the empty cell (4, 4) of the fixed board.
Stage OnePanelStage(PanelType type, int defence) {
    std::vector<std::string> rows = FixedRows();
    rows[4][4] = '_';
    Stage s = MakeStage(rows);
    PanelData entry;
    entry.paneltype = type;
    entry.defence = defence;
    s.panels[4 + 9 * 4].listinfo.push_back(entry);
    return s;
}

// Hits on two cells of the tree in one frame grow one gem; the fourth gem hands out the
// stage's four pieces onto plain pieces. The tree never loses defence or goes away.
TEST(GemvarTreePanel, FourHitsHandOutTheStagesFourPieces) {
    BoardTestScene scene;
    scene.Start(TreeStage());
    ASSERT_TRUE(scene.RunUntilSettled());
    auto* tree = scene.cell(3, 3)->GetPanel<GemvarTreePanel>();
    ASSERT_TRUE(tree);
    for (auto [x, y] : {std::pair{4, 3}, {3, 4}, {4, 4}}) EXPECT_EQ(scene.cell(x, y)->GetPanel<GemvarTreePanel>(), tree);
    scene.cell(3, 3)->PanelBrust(nullptr);
    scene.cell(4, 4)->PanelBrust(scene.cell(5, 4));
    EXPECT_EQ(tree->GemvarCnt, 1);
    for (int hit = 2; hit <= 4; ++hit) {
        scene.engine().StepFrames(70);
        scene.cell(4, 3)->PanelBrust(nullptr);
        EXPECT_EQ(tree->GemvarCnt, hit);
    }
    // The last gem's second, half a second by the tree, the 0.8 s flight.
    scene.engine().StepFrames(200);
    ASSERT_TRUE(scene.RunUntilSettled());
    EXPECT_EQ(tree->GemvarCnt, 0);
    EXPECT_EQ(tree->Defence, 1);
    EXPECT_EQ(scene.cell(3, 3)->GetPanel<GemvarTreePanel>(), tree);
    std::map<ItemType, ColorType> found;
    int made = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (Item* it = scene.piece(x, y); it && it->m_ItemType != ItemType::Normal) {
                found[it->m_ItemType] = it->m_Color;
                ++made;
            }
    EXPECT_EQ(made, 4);
    EXPECT_EQ(found[ItemType::Bomb], ColorType::RED);
    EXPECT_EQ(found[ItemType::Line_Y], ColorType::BLUE);
    EXPECT_NE(found[ItemType::Line_X], ColorType::None);
    EXPECT_EQ(found[ItemType::Rainbow], ColorType::None);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_FALSE(scene.cell(x, y)->m_ItemBrusting) << x << ":" << y;
}

TEST(GemvarTreePanel, GrowsNothingOnceEveryGoalIsMet) {
    BoardTestScene scene;
    scene.Start(TreeStage());
    ASSERT_TRUE(scene.RunUntilSettled());
    for (MissionInfo& g : MissionManager::Instance()->List_MsInfo_PC) g.count = 0;
    scene.cell(3, 3)->PanelBrust(nullptr);
    EXPECT_EQ(scene.cell(3, 3)->GetPanel<GemvarTreePanel>()->GemvarCnt, 0);
    EXPECT_EQ(scene.cell(3, 3)->m_PanelBrusting_Ctn, 0);
}

// A part without its top-left part is skipped at load with a line; the stage still starts.
TEST(GemvarTreePanel, APartWithoutItsOwnerIsSkipped) {
    BoardTestScene scene;
    Stage s = OnePanelStage(PanelType::GemvarTree_D, 1);
    engine::LogCapture log;
    scene.Start(s);
    EXPECT_TRUE(log.Contains("the tree has no part A"));
    EXPECT_TRUE(scene.cell(4, 4)->m_ListPanel.empty());
    EXPECT_TRUE(scene.RunUntilSettled());
}

// The weight walk: the first column whose running sum passes the draw.
TEST(S_TreePanel, DrawWalksTheWeightRow) {
    S_TreeData data;
    data.List_Prob[0] = {5, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    data.List_Prob[1][14] = 4; // keys only
    data.InitTotal();
    struct Case {
        int row, r;
        ItemType type;
        ColorType color;
    };
    const Case cases[] = {
        {0, 0, ItemType::Normal, ColorType::Rnd}, {0, 4, ItemType::Normal, ColorType::Rnd},
        {0, 5, ItemType::Bomb, ColorType::Rnd},   {0, 9, ItemType::Key, ColorType::Rnd},
        {1, 3, ItemType::Key, ColorType::Rnd},    {2, 0, ItemType::Normal, ColorType::Rnd}, // all zeros
        {9, 0, ItemType::Normal, ColorType::Rnd}, // no such row
    };
    for (const Case& c : cases) {
        const auto o = S_TreePanel::Draw(data, c.row, c.r);
        EXPECT_EQ(o.type, c.type) << c.row << "/" << c.r;
        EXPECT_EQ(o.color, c.color) << c.row << "/" << c.r;
    }
}

// A tree panel of three hits: its effects by the hits left, a goal count per hit, and a
// piece on its cell when it breaks.
TEST(S_TreePanel, BreaksAfterItsHitsAndLeavesAPiece) {
    BoardTestScene scene;
    Stage s = OnePanelStage(PanelType::S_Tree, 3);
    s.missionInfo = {{MissionType::OrderN, MissionKind::S_Tree, 3}};
    scene.Start(s);
    ASSERT_TRUE(scene.RunUntilSettled());
    testsupport::CallRecorder calls;
    const std::vector<std::vector<int>> effects = {{5, 6}, {2, 3, 4}, {0, 0, 0}};
    for (const auto& expected : effects) {
        calls.Clear();
        scene.cell(4, 4)->PanelBrust(nullptr);
        std::vector<int> shown;
        for (const auto& c : calls.Of("EffectManager", "S_TreeEffect")) shown.push_back(static_cast<int>(c.a));
        EXPECT_EQ(shown, expected);
        scene.engine().StepFrames(30);
    }
    EXPECT_FALSE(scene.cell(4, 4)->GetPanel<S_TreePanel>());
    EXPECT_TRUE(scene.piece(4, 4));
    EXPECT_EQ(MissionManager::Instance()->List_MsInfo_PC[0].count, 0);
}

} // namespace
