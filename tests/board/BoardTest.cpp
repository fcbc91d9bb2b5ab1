/*
 * Checks single board cells on a started 9 by 9 stage: neighbour lookup, area queries, what a cell
 * allows with and without a piece, its drop directions, and its place in the world. The fixture
 * starts a plain stage before each test. Tests that need other directions or a restart call Start
 * again on the same scene, so cell state carried from one stage to the next is checked as well.
 * Expected values are mostly (x, y) pairs with y growing downwards.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "pieces/items/Item.h"
#include "pieces/panels/Panel.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::MakeStage;
using XY = std::pair<int, int>;

// Keeps the order of the cells, so a comparison checks the walk order as well as the set. A null
// cell becomes (-1, -1), which no board cell has.
std::vector<XY> Coords(const std::vector<Board*>& cells) {
    std::vector<XY> out;
    for (Board* b : cells) out.push_back(b ? XY{b->X(), b->Y()} : XY{-1, -1});
    return out;
}

class BoardCell : public ::testing::Test {
protected:
    void SetUp() override { scene.Start(MakeStage()); }
    BoardTestScene scene;
};

TEST_F(BoardCell, NeighboursAndIndexersStopAtTheEdge) {
    // From (0, 0), TopRight would be (1, -1) and BottomLeft (-1, 1): one coordinate is still in
    // range, so both axes have to be checked.
    Board* corner = scene.cell(0, 0);
    EXPECT_EQ(corner->Top(), nullptr);
    EXPECT_EQ(corner->Left(), nullptr);
    EXPECT_EQ(corner->TopLeft(), nullptr);
    EXPECT_EQ(corner->TopRight(), nullptr);
    EXPECT_EQ(corner->BottomLeft(), nullptr);
    EXPECT_EQ(corner->BottomRight(), scene.cell(1, 1));
    Board* mid = scene.cell(4, 4);
    // The side numbers go top, bottom, right, left.
    EXPECT_EQ(mid->Side4(0), scene.cell(4, 3));
    EXPECT_EQ(mid->Side4(1), scene.cell(4, 5));
    EXPECT_EQ(mid->Side4(2), scene.cell(5, 4));
    EXPECT_EQ(mid->Side4(3), scene.cell(3, 4));
    // One past the last side number gives null instead of wrapping round to the top.
    EXPECT_EQ(mid->Side4(4), nullptr);
    EXPECT_EQ((*mid)[SQR_DIR::TOPRIGHT], scene.cell(5, 3));
    EXPECT_EQ((*mid)[SQR_DIR::BOTTOMLEFT], scene.cell(3, 5));
    EXPECT_EQ((*mid)[SQR_DIR::NONE], nullptr);
    EXPECT_EQ((*mid)[DROP_DIR::U], scene.cell(4, 3));
    EXPECT_EQ((*mid)[DROP_DIR::R], scene.cell(5, 4));
    EXPECT_EQ((*mid)[DROP_DIR::List], nullptr);
    // Counted row by row, x = 9 in row 0 would be index 9, which is cell (0, 1); the column needs
    // its own bound to give null here.
    EXPECT_EQ(scene.mgr().GetBoard(9, 0), nullptr);
    EXPECT_EQ(scene.mgr().GetBoard(0, -1), nullptr);
}

TEST_F(BoardCell, AreaQueriesWalkRowsFromTheTopLeft) {
    EXPECT_EQ(Coords(scene.cell(0, 0)->GetBoardAround(1, false)), (std::vector<XY>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // With true the centre (4, 4) is left out, so a radius of 1 gives eight cells instead of nine.
    EXPECT_EQ(Coords(scene.cell(4, 4)->GetBoardAround(1, true)),
              (std::vector<XY>{{3, 3}, {4, 3}, {5, 3}, {3, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}));
    // A radius of 0 returns the centre even with true, so the result isn't empty.
    EXPECT_EQ(Coords(scene.cell(4, 4)->GetBoardAround(0, true)), (std::vector<XY>{{4, 4}}));
    // The square extends right and down from its cell; at (8, 8) just that cell is left.
    EXPECT_EQ(Coords(scene.cell(3, 3)->GetBoardAround2X2(0, false)),
              (std::vector<XY>{{3, 3}, {4, 3}, {3, 4}, {4, 4}}));
    EXPECT_EQ(Coords(scene.cell(8, 8)->GetBoardAround2X2(0, false)), (std::vector<XY>{{8, 8}}));
    // A count of 0 runs to the edge; otherwise the count includes the starting cell, so 2 from (6,
    // 2) ends at (7, 2).
    EXPECT_EQ(Coords(scene.cell(6, 2)->GetBoardDir(SQR_DIR::RIGHT, 0)), (std::vector<XY>{{6, 2}, {7, 2}, {8, 2}}));
    EXPECT_EQ(Coords(scene.cell(6, 2)->GetBoardDir(SQR_DIR::RIGHT, 2)), (std::vector<XY>{{6, 2}, {7, 2}}));
}

TEST_F(BoardCell, ACellWithoutPanelsAllowsEverything) {
    Board* b = scene.cell(4, 4);
    ASSERT_TRUE(b->m_ListPanel.empty());
    ASSERT_TRUE(b->m_DefaultPanel);
    EXPECT_FALSE(b->IsPanelFixed());
    EXPECT_FALSE(b->IsPanelCage());
    EXPECT_FALSE(b->IsPanelArountBrust());
    EXPECT_FALSE(b->IsPanelBrustDestroy());
    EXPECT_TRUE(b->IsPanelItemExist());
    EXPECT_TRUE(b->IsPanelItemDrop());
    EXPECT_TRUE(b->IsNowItemSwitch());
    // Emptied, it waits for a piece.
    b->ItemDestroy();
    EXPECT_TRUE(b->IsNowItemEmpty());
}

TEST_F(BoardCell, AnInactivePieceCountsAsEmptyButKeepsItsFlags) {
    Board* b = scene.cell(2, 2);
    Item* it = b->m_Item.Get();
    ASSERT_NE(it, nullptr);
    // Switching the object off leaves m_Item set: the existence test looks at the active state,
    // while the match flag still answers from the piece.
    it->gameObject().SetActive(false);
    EXPECT_FALSE(b->IsItemExist());
    EXPECT_TRUE(b->IsItemMatch());
    EXPECT_TRUE(b->IsNowItemEmpty());
}

TEST_F(BoardCell, MultiDirectionCellsListEverySupplier) {
    Stage s = MakeStage();
    testsupport::SetCellDirs(s, 4, 4, {DROP_DIR::U, DROP_DIR::L});
    // Column 0 has nothing to its left. Drops keeps a null in that place, so its entries stay in
    // step with the list of directions.
    testsupport::SetCellDirs(s, 0, 4, {DROP_DIR::U, DROP_DIR::L});
    scene.Start(s);
    EXPECT_EQ(scene.cell(4, 4)->Drop(), scene.cell(4, 3));
    EXPECT_EQ(scene.cell(4, 4)->Drops(), (std::vector<Board*>{scene.cell(4, 3), scene.cell(3, 4)}));
    EXPECT_EQ(scene.cell(0, 4)->Drops(), (std::vector<Board*>{scene.cell(0, 3), nullptr}));
    // Choosing a direction moves the index within the cell's own list {U, L}, so L is index 1 and
    // Drop follows it to (3, 4).
    scene.cell(4, 4)->SetDrop_Dir(DROP_DIR::L);
    EXPECT_EQ(scene.cell(4, 4)->SeleteDropIndex, 1);
    EXPECT_EQ(scene.cell(4, 4)->Drop(), scene.cell(3, 4));
}

TEST_F(BoardCell, ListMarksAStartAndIsDroppedFromTheDirections) {
    Stage s = MakeStage();
    testsupport::SetCellDirs(s, 3, 8, {DROP_DIR::U, DROP_DIR::List});
    scene.Start(s);
    EXPECT_TRUE(scene.cell(3, 8)->isListDrop);
    EXPECT_EQ(scene.cell(3, 8)->PossibleDrop_Dirs, std::vector<DROP_DIR>{DROP_DIR::U});
    EXPECT_EQ(scene.cell(3, 8)->Drop_Dir(), DROP_DIR::U);
    // The start mark belongs to the stage, so a restart without List must clear it on the reused
    // cell.
    scene.Start(MakeStage());
    EXPECT_FALSE(scene.cell(3, 8)->isListDrop);
}

TEST_F(BoardCell, ADirectionListOfOnlyListFallsBackToDown) {
    Stage s = MakeStage();
    testsupport::SetCellDirs(s, 5, 5, {DROP_DIR::List});
    // The capture has to exist before Start, since the message is logged while the stage is set
    // up.
    engine::LogCapture log;
    scene.Start(s);
    EXPECT_TRUE(log.Contains("has no drop direction"));
    EXPECT_TRUE(scene.cell(5, 5)->isListDrop);
    // U names the side the piece comes from: the supplier is (5, 4), above, and pieces fall down
    // into (5, 5).
    EXPECT_EQ(scene.cell(5, 5)->PossibleDrop_Dirs, std::vector<DROP_DIR>{DROP_DIR::U});
    EXPECT_EQ(scene.cell(5, 5)->Drop(), scene.cell(5, 4));
}

TEST_F(BoardCell, InitPlacesTheCellsAndResetsTheirState) {
    Board* b = scene.cell(3, 2);
    // A pooled cell's turn marks never reach its next stage; the enemy jam mark is the versus
    // reset's to clear and stays.
    b->m_DropAnim = b->m_ItemBrusting = b->m_MatchingCheck = b->m_isMatchBrust = b->ScoreShowing = true;
    b->m_PanelBrusting_Ctn = 2;
    b->m_BrustScore = 40;
    b->m_NextItemType = ItemType::Bomb;
    b->TempList.push_back(b);
    b->m_isEnemyJamBoard = true;
    // The pointer b is used after this second start, which relies on the scene keeping the same
    // cell objects.
    scene.Start(MakeStage());
    EXPECT_FALSE(b->m_DropAnim || b->m_ItemBrusting || b->m_MatchingCheck || b->m_isMatchBrust || b->ScoreShowing);
    EXPECT_EQ(b->m_PanelBrusting_Ctn, 0);
    EXPECT_EQ(b->m_BrustScore, 0);
    EXPECT_EQ(b->m_NextItemType, ItemType::None);
    EXPECT_TRUE(b->TempList.empty());
    EXPECT_TRUE(b->m_isEnemyJamBoard);
    EXPECT_FALSE(engine::Input::multiTouchEnabled()) << "the board manager takes one finger";
    const engine::Vec3 p = b->transform().localPosition();
    // One pitch is 0.72, so (3, 2) sits at 2.16 and -1.44; y is negated because rows count
    // downwards.
    EXPECT_FLOAT_EQ(p.x, 0.72f * 3);
    EXPECT_FLOAT_EQ(p.y, -0.72f * 2);
    // Next to each other by one pitch in the world too.
    EXPECT_NEAR(scene.cell(4, 2)->GetBoardPos().x - b->GetBoardPos().x, 0.72f, 1e-5f);
}

TEST(BoardPosition, EmptyLinesCentreTheField) {
    BoardTestScene scene;
    scene.Start(MakeStage());
    const MatchManager& m = scene.mgr();
    // Taken by value, so it still holds the unshifted position after the second start moves the
    // field.
    const engine::Vec3 plain = m.GameField->transform().position();
    // Four pitches of 0.72 to the left put the middle column, 4, at x = 0.
    EXPECT_NEAR(plain.x, -2.88f, 1e-5f);
    std::vector<std::string> rows(9, ".........");
    rows[0] = rows[1] = rows[8] = "#########";
    rows[3][0] = rows[4][0] = '#'; // a column that is only partly empty stops the scan
    scene.Start(MakeStage(rows));
    EXPECT_EQ(m.TopEmptyCnt, 2);
    EXPECT_EQ(m.BottomEmptyCnt, 1);
    // Two empty rows above less one below gives 1. Rows 2 to 7 remain, centred on 4.5 instead of
    // 4, so the field rises by half a pitch, 0.36.
    EXPECT_EQ(m.EmptyYCount(), 1);
    EXPECT_EQ(m.EmptyXCount(), 0);
    EXPECT_NEAR(m.GameField->transform().position().y - plain.y, 0.36f, 1e-5f);
    EXPECT_NEAR(m.GameField->transform().position().x, -2.88f, 1e-5f);
}

} // namespace
