#include "board/Board.h"
#include "board/BoardInvariants.h"
#include "board/MatchManager.h"
#include "pieces/items/Item.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;

// A red run down (4, 5)..(4, 7) under a row of bread at (3, 4), (5, 4) and, when `sealed`,
// (4, 4): with all three, no chain reaches (4, 5) once its piece bursts (bread passes no piece,
// and the side drops of (4, 5) come from the bread beside its supplier).
Stage BreadOverARun(bool sealed) {
    std::vector<std::string> rows = testsupport::FixedRows({{4, 5}, {4, 6}, {4, 7}});
    for (int x : {3, 4, 5})
        if (x != 4 || sealed) rows[4][static_cast<size_t>(x)] = '_';
    Stage stage = testsupport::MakeStage(rows);
    for (int x : {3, 4, 5})
        if (x != 4 || sealed)
            stage.panels[static_cast<size_t>(x + Stage::Width * 4)].listinfo.push_back({PanelType::Bread_Block, 3, 0, ""});
    return stage;
}

TEST(BoardInvariants, ACellNoChainCanReachStaysEmptyAndTheTurnStillEnds) {
    struct Case {
        const char* name;
        bool sealed;
        std::vector<int> left; // cells left empty at the end of the turn
    };
    const Case cases[] = {
        {"sealed by bread above and beside its supplier", true, {4 + Stage::Width * 5}},
        {"the same cell with a piece above it", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardTestScene scene;
        scene.Start(BreadOverARun(c.sealed));
        ASSERT_TRUE(scene.RunUntilSettled());
        scene.cell(4, 5)->m_MatchingCheck = true;
        scene.mgr().SetStep(StepType::Matching);
        ASSERT_TRUE(scene.RunUntilSettled()) << "the turn ends";
        EXPECT_EQ(scene.cell(4, 5)->IsItemExist(), c.left.empty());
        EXPECT_TRUE(scene.cell(4, 6)->IsItemExist()) << "the side drops fill the cells under it";
        EXPECT_EQ(BoardInvariants::SealedCells(scene.mgr()), c.left);
        EXPECT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{});
    }
}

TEST(BoardInvariants, AnEmptyCellAChainCanReachIsStillReported) {
    BoardTestScene scene;
    scene.Start(BreadOverARun(false));
    ASSERT_TRUE(scene.RunUntilSettled());
    Board* cell = scene.cell(4, 5);
    ASSERT_TRUE(cell->IsItemExist());
    cell->m_Item->gameObject().SetActive(false);
    cell->m_Item.Reset();
    EXPECT_EQ(BoardInvariants::SealedCells(scene.mgr()), std::vector<int>{});
    const auto found = BoardInvariants::Check(scene.mgr());
    EXPECT_NE(std::find(found.begin(), found.end(), "cell 4:5 is empty"), found.end()) << ::testing::PrintToString(found);
}

} // namespace
