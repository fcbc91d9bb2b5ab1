/*
 * Checks the rules a board cell keeps for its floor and panels: which floor picture it shows, how
 * a hole answers, at what depth a panel kind lies, how sprite numbers are read and what a kind
 * without a template leads to. The tests that need cells build a Stage, start a BoardTestScene
 * from it and then read those cells. Edits to the stage or to the template list have to come
 * before Start, because the cells take their panels from both at that point.
 */
#include "board/Board.h"
#include "board/SpriteView.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/panels/DefaultPanel.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

namespace {
using testsupport::BoardTestScene;
using testsupport::MakeStage;

TEST(Panels, FloorTilesAlternateLikeACheckerboard) {
    BoardTestScene scene;
    scene.Start(MakeStage());
    auto shown = [&](int x, int y) {
        return SpriteView::Shown(scene.cell(x, y)->m_DefaultPanel->m_SpriteRender.Get());
    };
    EXPECT_EQ(shown(0, 0), "floor_a");
    EXPECT_EQ(shown(1, 0), "floor_b");
    EXPECT_EQ(shown(0, 1), "floor_b");
    EXPECT_EQ(shown(1, 1), "floor_a");
    // A panel's depth is an offset added to the cell's own z, so the check is made against
    // GetBoardPos and not a fixed number.
    EXPECT_FLOAT_EQ(scene.cell(0, 0)->m_DefaultPanel->transform().position().z,
                    scene.cell(0, 0)->GetBoardPos().z + 1.0f);
}

TEST(Panels, AHoleHoldsNoPieceAndIsNotHit) {
    BoardTestScene scene;
    std::vector<std::string> rows(9, ".........");
    rows[2][2] = '#';
    scene.Start(MakeStage(rows));
    Board* hole = scene.cell(2, 2);
    EXPECT_FALSE(hole->m_DefaultPanel);
    ASSERT_EQ(hole->m_ListPanel.size(), 1u);
    EXPECT_EQ(hole->m_ListPanel[0]->m_PanelType, PanelType::Default_Empty);
    EXPECT_FALSE(hole->IsItemExist());
    EXPECT_FALSE(hole->IsNowItemEmpty());
    EXPECT_TRUE(hole->IsPanelFixed());
    hole->PanelBrust(nullptr);
    // A count above zero marks the cell as busy, so a hit on a hole must leave it at zero or the
    // board would never come to rest.
    EXPECT_EQ(hole->m_PanelBrusting_Ctn, 0);
    EXPECT_FLOAT_EQ(hole->m_ListPanel[0]->transform().position().z, hole->GetBoardPos().z + 1.01f);
}

TEST(Panels, DepthsAndExitEdgePositions) {
    EXPECT_FLOAT_EQ(Panel::Depth(PanelType::Default_Full), 1.0f);
    EXPECT_FLOAT_EQ(Panel::Depth(PanelType::Ice_Cage), -0.61f);
    EXPECT_FLOAT_EQ(Panel::Depth(PanelType::Warp_In), -0.8f);
    BoardTestScene scene;
    scene.Start(MakeStage());
    const engine::Vec3 p = scene.cell(4, 4)->GetDropPanelPostion(PanelType::FoodArrive, false, 0, 0);
    // The exit mark sits on the lower edge of the cell: x stays centred and y drops by 0.36, half
    // of the 0.72 cell size.
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, -0.36f);
    EXPECT_FLOAT_EQ(p.z, -0.82f);
}

TEST(Panels, SpritesCountFromOneAndIgnoreNumbersOutsideTheList) {
    BoardTestScene scene;
    scene.Start(MakeStage());
    Panel* floor = scene.cell(0, 0)->m_DefaultPanel.Get();
    Panel& base = *floor; // the base rule, reached through a plain Panel call
    base.Panel::SetSprite(2);
    EXPECT_EQ(SpriteView::Shown(floor->m_SpriteRender.Get()), "floor_b");
    // The floor's list has two sprites, so only 1 and 2 select one; 0 and 3 fall just outside
    // either end and leave floor_b showing.
    base.Panel::SetSprite(0);
    base.Panel::SetSprite(3);
    EXPECT_EQ(SpriteView::Shown(floor->m_SpriteRender.Get()), "floor_b");
    base.Panel::SetSprite(1);
    EXPECT_EQ(SpriteView::Shown(floor->m_SpriteRender.Get()), "floor_a");
}

TEST(Panels, AKindWithoutATemplateIsSkippedWithALogLine) {
    BoardTestScene scene;
    Stage s = MakeStage();
    PanelData cage;
    cage.paneltype = PanelType::Ice_Cage;
    cage.defence = 1;
    // Cell numbers run row by row, x + 9 * y, so 40 is the cell (4, 4) read below.
    s.panels[40].listinfo.push_back(cage);
    std::erase_if(PanelManager::Instance()->List_Panel, [](const PanelObj& row) { return row.m_PanelType == PanelType::Ice_Cage; });
    engine::LogCapture log;
    scene.Start(s);
    EXPECT_TRUE(log.Contains("No panel template for Ice_Cage"));
    EXPECT_TRUE(scene.cell(4, 4)->m_ListPanel.empty());
    EXPECT_TRUE(scene.cell(4, 4)->IsItemExist());
}

} // namespace
