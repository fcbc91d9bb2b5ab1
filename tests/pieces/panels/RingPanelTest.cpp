#include "board/Board.h"
#include "board/BoardInvariants.h"
#include "engine/Log.h"
#include "pieces/items/Item.h"
#include "pieces/panels/RingPanel.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using testsupport::BoardTestScene;
using testsupport::FixedRows;
using testsupport::MakeStage;

// A ring on the empty cell (4, 4); the cell above supplies it.
Stage RingStage(int colorCode, ItemType above) {
    std::vector<std::string> rows = FixedRows({{4, 3}});
    rows[4][4] = '_';
    Stage s = MakeStage(rows);
    s.items[4 + 9 * 3] = above;
    PanelData ring;
    ring.paneltype = PanelType::Ring;
    ring.defence = colorCode;
    s.panels[4 + 9 * 4].listinfo.push_back(ring);
    return s;
}

// The start gives a ring's suppliers other colours than the ring's; a piece of its colour
// arrives there later, as after a move.
void Arrives(BoardTestScene& scene, int x, int y, ColorType color) {
    Item* piece = scene.piece(x, y);
    ASSERT_TRUE(piece);
    EXPECT_NE(piece->m_Color, color) << "the start recoloured the supplier";
    piece->SetColor(color);
}

// A red plain piece above a red ring is pulled in and becomes a red line piece; a red
// special piece there is left alone and the ring waits.
TEST(RingPanel, TakesAPlainPieceOfItsColourAndLeavesALinePiece) {
    struct Case {
        ItemType above;
        bool fires;
    };
    for (const Case& c : {Case{ItemType::Normal, true}, Case{ItemType::Line_C, false}}) {
        SCOPED_TRACE(ToString(c.above));
        BoardTestScene scene;
        scene.Start(RingStage(1, c.above));
        Arrives(scene, 4, 3, ColorType::RED);
        Board* cell = scene.cell(4, 4);
        ASSERT_TRUE(cell->GetPanel<RingPanel>());
        EXPECT_EQ(cell->GetPanel<RingPanel>()->m_Color, ColorType::RED);
        EXPECT_TRUE(cell->m_IsRingBoard);
        ASSERT_TRUE(scene.RunUntilSettled());
        if (c.fires) {
            EXPECT_FALSE(cell->GetPanel<RingPanel>());
            EXPECT_FALSE(cell->m_IsRingBoard);
            EXPECT_TRUE(Board::m_ListRingPanel.empty());
            ASSERT_TRUE(scene.piece(4, 4));
            EXPECT_TRUE(scene.piece(4, 4)->m_ItemType == ItemType::Line_X ||
                        scene.piece(4, 4)->m_ItemType == ItemType::Line_Y);
            EXPECT_EQ(scene.piece(4, 4)->m_Color, ColorType::RED);
            // The refill took the supplier's place.
            EXPECT_TRUE(scene.piece(4, 3));
        } else {
            EXPECT_TRUE(cell->GetPanel<RingPanel>());
            EXPECT_EQ(Board::m_ListRingPanel.size(), 1u);
            EXPECT_FALSE(scene.piece(4, 4));
            EXPECT_EQ(scene.piece(4, 3)->m_ItemType, ItemType::Line_C);
        }
    }
}

// A ring with two supplying cells that both hold a red piece takes one of them: a second
// piece pulled into the same cell would be lost under the first.
TEST(RingPanel, TakesOnePieceEvenWhenTwoSuppliersQualify) {
    BoardTestScene scene;
    Stage s = RingStage(1, ItemType::Normal);
    s.colors[3 + 9 * 4] = ColorType::RED;
    testsupport::SetCellDirs(s, 4, 4, {DROP_DIR::U, DROP_DIR::L});
    scene.Start(s);
    Arrives(scene, 4, 3, ColorType::RED);
    Arrives(scene, 3, 4, ColorType::RED);
    ASSERT_TRUE(scene.RunUntilSettled());
    EXPECT_FALSE(scene.cell(4, 4)->GetPanel<RingPanel>());
    ASSERT_TRUE(scene.piece(4, 4));
    EXPECT_NE(scene.piece(4, 4)->m_ItemType, ItemType::Normal);
    EXPECT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{});
}

// Code 7 draws one of the stage's appearing colours. A code out of range is skipped at load;
// given to a ring directly it takes an appearing colour too, with a line.
TEST(RingPanel, ColourCodeSevenOrOutOfRangeTakesAnAppearingColour) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        BoardTestScene scene(seed);
        scene.Start(RingStage(7, ItemType::None));
        RingPanel* ring = scene.cell(4, 4)->GetPanel<RingPanel>();
        const auto& appear = scene.mgr().m_AppearColor;
        EXPECT_NE(std::find(appear.begin(), appear.end(), ring->m_Color), appear.end());
        engine::LogCapture log;
        ring->SetColorSprite(9);
        EXPECT_TRUE(log.Contains("colour code 9 is out of range"));
        EXPECT_NE(std::find(appear.begin(), appear.end(), ring->m_Color), appear.end());
    }
    BoardTestScene scene;
    engine::LogCapture log;
    scene.Start(RingStage(0, ItemType::None));
    EXPECT_TRUE(log.Contains("colour code 0 is out of range"));
    EXPECT_FALSE(scene.cell(4, 4)->GetPanel<RingPanel>());
}

} // namespace
