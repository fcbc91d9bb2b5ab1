#include "board/Board.h"
#include "pieces/items/Item.h"
#include "pieces/items/ItemManager.h"
#include "pieces/panels/BottleCagePanel.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

namespace {
using testsupport::BoardTestScene;
using testsupport::FixedRows;
using testsupport::MakeStage;

struct CageAt {
    int x, y, levels;
};

// Cages over the given cells, a Bottle goal of their levels, and keys as plain-looking
// pieces of kind Key at (0, 8) and (8, 8).
Stage CageStage(const std::vector<CageAt>& cages) {
    Stage s = MakeStage(FixedRows());
    int levels = 0;
    for (const CageAt& c : cages) {
        PanelData cage;
        cage.paneltype = PanelType::Bottle_Cage;
        cage.defence = c.levels;
        s.panels[static_cast<size_t>(c.x + 9 * c.y)].listinfo.push_back(cage);
        levels += c.levels;
    }
    s.items[0 + 9 * 8] = ItemType::Key;
    s.items[8 + 9 * 8] = ItemType::Key;
    s.missionInfo = {{MissionType::OrderN, MissionKind::Bottle, levels}};
    return s;
}

// The key piece is another issue's; a plain piece's template stands in for it.
void AddKeyStandIn() {
    ItemManager* items = ItemManager::Instance();
    for (const auto& row : items->List_Item)
        if (row.m_ItemType == ItemType::Normal) {
            items->List_Item.push_back({ItemType::Key, row.m_ItemObj});
            return;
        }
}

int GoalLeft(MissionKind kind) {
    for (const MissionInfo& g : MissionManager::Instance()->List_MsInfo_PC)
        if (g.kind == kind) return g.count;
    return -1;
}

// One key burst with three cages on the board: one flight into each, one level off each.
// The list is walked from its end while cages with no level left to claim leave it.
TEST(BottleCagePanel, AKeyOpensOneLevelOfEveryCageAndTheLastCageFreesTheKeys) {
    BoardTestScene scene;
    AddKeyStandIn();
    scene.Start(CageStage({{1, 1, 1}, {4, 4, 2}, {7, 7, 1}}));
    ASSERT_TRUE(scene.RunUntilSettled());
    ASSERT_EQ(Board::m_ListBottlePanel.size(), 3u);
    BottleCagePanel* middle = scene.cell(4, 4)->GetPanel<BottleCagePanel>();
    ASSERT_TRUE(middle);
    EXPECT_EQ(GoalLeft(MissionKind::Bottle), 4);

    Item* key = scene.piece(0, 8);
    ASSERT_EQ(key->m_ItemType, ItemType::Key);
    BottleCagePanel::BottleBrustAll(key);
    // Claimed at launch: the one-level cages leave the list at once.
    ASSERT_EQ(Board::m_ListBottlePanel.size(), 1u);
    EXPECT_EQ(Board::m_ListBottlePanel[0].Get(), middle);
    EXPECT_EQ(middle->RemoveChek, 1);
    EXPECT_TRUE(middle->isAnim);
    EXPECT_EQ(scene.cell(4, 4)->m_PanelBrusting_Ctn, 1);

    scene.engine().StepFrames(90);
    EXPECT_FALSE(scene.cell(1, 1)->GetPanel<BottleCagePanel>());
    EXPECT_FALSE(scene.cell(7, 7)->GetPanel<BottleCagePanel>());
    EXPECT_EQ(middle->Defence, 1);
    EXPECT_EQ(scene.cell(4, 4)->m_PanelBrusting_Ctn, 0);
    EXPECT_EQ(GoalLeft(MissionKind::Bottle), 1);
    EXPECT_EQ(scene.piece(8, 8)->m_ItemType, ItemType::Key);

    const ColorType keyColor = scene.piece(8, 8)->m_Color;
    BottleCagePanel::BottleBrustAll(scene.piece(8, 8));
    scene.engine().StepFrames(90);
    EXPECT_FALSE(scene.cell(4, 4)->GetPanel<BottleCagePanel>());
    EXPECT_TRUE(Board::m_ListBottlePanel.empty());
    EXPECT_EQ(GoalLeft(MissionKind::Bottle), 0);
    // No cage is left: the keys still on the board turned plain, keeping their colours.
    EXPECT_EQ(scene.piece(8, 8)->m_ItemType, ItemType::Normal);
    EXPECT_EQ(scene.piece(8, 8)->m_Color, keyColor);
    EXPECT_EQ(scene.piece(0, 8)->m_ItemType, ItemType::Normal);
}

// Bursts never reach a cage, and a hit that gets there anyway answers "no hit".
TEST(BottleCagePanel, BurstsDoNothingToACage) {
    BoardTestScene scene;
    scene.Start(CageStage({{4, 4, 2}}));
    ASSERT_TRUE(scene.RunUntilSettled());
    Board* cell = scene.cell(4, 4);
    cell->PanelBrust(nullptr);
    EXPECT_EQ(cell->m_PanelBrusting_Ctn, 0);
    int answers = 0;
    bool hit = true;
    cell->GetPanel<BottleCagePanel>()->Brust(nullptr, [&](bool isbrust, Panel*) {
        ++answers;
        hit = isbrust;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(hit);
    EXPECT_EQ(cell->GetPanel<BottleCagePanel>()->Defence, 2);
}

} // namespace
