#include "board/Board.h"
#include "engine/Time.h"
#include "pieces/items/ChameleonItem.h"
#include "pieces/items/Item.h"
#include "pieces/panels/MagicColorPanel.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using testsupport::BoardTestScene;
using testsupport::FixedRows;
using testsupport::MakeStage;

// A move through the spare run in the top row; how long `step` stayed current.
double MoveAndTime(BoardTestScene& scene, StepType step) {
    EXPECT_TRUE(scene.RunUntilSettled());
    scene.Drag(3, 0, 2, 0);
    double entered = -1, left = -1;
    for (int frame = 0; frame < 2000 && !(left >= 0 && scene.Settled()); ++frame) {
        scene.engine().Step();
        const bool current = scene.mgr().m_StepType == step;
        if (current && entered < 0) entered = engine::Time::time;
        if (!current && entered >= 0 && left < 0) left = engine::Time::time;
    }
    EXPECT_TRUE(scene.Settled());
    return entered < 0 || left < 0 ? -1 : left - entered;
}

// A red piece at (4, 4) with holes on its four sides, so that no colour it takes lines up.
std::vector<std::string> IsolatedRed() {
    std::vector<std::string> rows = FixedRows({{4, 4}});
    rows[4][3] = rows[4][5] = rows[3][4] = rows[5][4] = '#';
    return rows;
}

bool Appears(BoardTestScene& scene, ColorType c) {
    const auto& colors = scene.mgr().m_AppearColor;
    return std::find(colors.begin(), colors.end(), c) != colors.end();
}

// Two tiles, one under the red piece and one under a hole: one recolouring, which spins the
// piece for 0.96 s and leaves it whole in another appearing colour.
TEST(MagicColorStep, APieceOnATileSpinsIntoAnotherColour) {
    BoardTestScene scene;
    std::vector<std::string> rows = IsolatedRed();
    rows[6][6] = '#';
    Stage s = MakeStage(rows);
    PanelData tile;
    tile.paneltype = PanelType::MagicColor;
    s.panels[4 + 9 * 4].listinfo.push_back(tile);
    s.panels[6 + 9 * 6].listinfo.push_back(tile);
    scene.Start(s);
    ASSERT_EQ(Board::m_ListMagicColorBoard.size(), 2u);
    Item* piece = scene.piece(4, 4);
    const double spun = MoveAndTime(scene, StepType::MagicColor);
    EXPECT_NEAR(spun, 0.96, 0.05);
    ASSERT_EQ(scene.piece(4, 4), piece);
    EXPECT_NE(piece->m_Color, ColorType::RED);
    EXPECT_TRUE(Appears(scene, piece->m_Color));
    EXPECT_FLOAT_EQ(piece->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(piece->transform().localEulerAngles().z, 0);
    // The tile takes no hits and stays.
    scene.cell(4, 4)->PanelBrust(nullptr);
    EXPECT_EQ(scene.cell(4, 4)->m_PanelBrusting_Ctn, 0);
    EXPECT_TRUE(scene.cell(4, 4)->GetPanel<MagicColorPanel>());
}

// A chameleon's change: 10 frames at 20 a second from the second one, so the colour changes
// at 0.5 s and the step ends at 0.55 s. A stage without one passes the step at once.
TEST(ChameleonStep, AChameleonChangesItsColourAfterAMove) {
    for (bool withChameleon : {true, false}) {
        SCOPED_TRACE(withChameleon);
        BoardTestScene scene;
        Stage s = MakeStage(IsolatedRed());
        if (withChameleon) s.items[4 + 9 * 4] = ItemType::Chameleon;
        scene.Start(s);
        EXPECT_EQ(ChameleonItem::m_Count, withChameleon ? 1 : 0);
        Item* piece = scene.piece(4, 4);
        const double changed = MoveAndTime(scene, StepType::Chameleon);
        if (!withChameleon) {
            EXPECT_LT(changed, 0.02);
            continue;
        }
        ASSERT_TRUE(dynamic_cast<ChameleonItem*>(piece));
        EXPECT_NEAR(changed, 0.55, 0.04);
        EXPECT_EQ(scene.piece(4, 4), piece);
        EXPECT_NE(piece->m_Color, ColorType::RED);
        EXPECT_TRUE(Appears(scene, piece->m_Color));
    }
    EXPECT_EQ(ChameleonItem::m_Count, 0);
}

} // namespace
