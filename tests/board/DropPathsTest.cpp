#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::MakeStage;

std::vector<int> Indices(const std::vector<engine::Ref<Board>>& cells) {
    std::vector<int> out;
    for (const auto& r : cells) out.push_back(r->Index());
    return out;
}

std::vector<int> Range(int from, int to, int step = 1) {
    std::vector<int> out;
    for (int i = from; i <= to; i += step) out.push_back(i);
    return out;
}

void AddPanel(Stage& s, int x, int y, PanelType type, int value) {
    PanelData d;
    d.paneltype = type;
    d.value = value;
    s.panels[static_cast<size_t>(x + 9 * y)].listinfo.push_back(d);
}

TEST(DropPaths, PlainBoardStartsAtTheBottomAndHeadsAtTheTop) {
    BoardTestScene scene;
    scene.Start(MakeStage());
    EXPECT_EQ(Indices(scene.mgr().m_ListDropStart), Range(72, 80));
    EXPECT_EQ(Indices(scene.mgr().m_ListDropHead), Range(0, 8));
}

TEST(DropPaths, ListedStartsAreUsedAsGivenAndNothingIsDerived) {
    BoardTestScene scene;
    Stage s = MakeStage();
    testsupport::SetCellDirs(s, 7, 8, {DROP_DIR::U, DROP_DIR::List});
    testsupport::SetCellDirs(s, 2, 5, {DROP_DIR::List, DROP_DIR::U});
    scene.Start(s);
    EXPECT_EQ(Indices(scene.mgr().m_ListDropStart), (std::vector<int>{2 + 9 * 5, 7 + 9 * 8}));
    EXPECT_EQ(scene.cell(2, 5)->PossibleDrop_Dirs, std::vector<DROP_DIR>{DROP_DIR::U});
}

TEST(DropPaths, AHoleCutsAColumnIntoTwoChains) {
    BoardTestScene scene;
    std::vector<std::string> rows(9, ".........");
    rows[4][4] = '#';
    scene.Start(MakeStage(rows));
    const auto starts = Indices(scene.mgr().m_ListDropStart);
    // (4, 3) is found from the column's head; (4, 8) later, from (4, 5), whose supplier is the hole.
    EXPECT_EQ(starts, (std::vector<int>{72, 73, 74, 75, 4 + 9 * 3, 77, 78, 79, 80, 76}));
    // (4, 5) is fed from above (through the hole), so it is no head.
    EXPECT_EQ(Indices(scene.mgr().m_ListDropHead), Range(0, 8));
    // The hole holds no piece and the cell under it gets pieces through it.
    ASSERT_TRUE(scene.RunUntilSettled());
    EXPECT_FALSE(scene.cell(4, 4)->IsItemExist());
    EXPECT_EQ(scene.cell(4, 5)->GetDropBoard(), scene.cell(4, 3));
}

TEST(DropPaths, DirectionRulesPickTheSupplierAndItsSides) {
    BoardTestScene scene;
    Stage s = MakeStage();
    testsupport::SetDirs(s, {"UUUUUUUUU", "UUUUUUUUU", "UUUUUUUUU", "UUUUUUUUU", "UDLRUUUUU", "UUUUUUUUU",
                             "UUUUUUUUU", "UUUUUUUUU", "UUUUUUUUU"});
    scene.Start(s);
    struct Case {
        int x;
        DROP_DIR dir;
        int supplier, left, right; // cell indices
    };
    const Case cases[] = {
        {0, DROP_DIR::U, 0 + 9 * 3, -1, 1 + 9 * 3},
        {1, DROP_DIR::D, 1 + 9 * 5, 2 + 9 * 5, 0 + 9 * 5},
        {2, DROP_DIR::L, 1 + 9 * 4, 1 + 9 * 5, 1 + 9 * 3},
        {3, DROP_DIR::R, 4 + 9 * 4, 4 + 9 * 3, 4 + 9 * 5},
    };
    auto index = [](Board* b) { return b ? b->Index() : -1; };
    for (const Case& c : cases) {
        Board* b = scene.cell(c.x, 4);
        EXPECT_EQ(b->Drop_Dir(), c.dir) << c.x;
        EXPECT_EQ(index(b->Drop()), c.supplier) << c.x;
        EXPECT_EQ(index(b->DropLeft()), c.left) << c.x;
        EXPECT_EQ(index(b->DropRight()), c.right) << c.x;
    }
    // (4, 4) is (3, 4)'s supplier, and (2, 4) takes from (1, 4): both reference lists say so.
    auto refs = scene.cell(4, 4)->DropReference();
    EXPECT_NE(std::find(refs.begin(), refs.end(), scene.cell(3, 4)), refs.end());
}

TEST(DropPaths, AWarpCarriesTheChainToItsExit) {
    BoardTestScene scene;
    Stage s = MakeStage();
    AddPanel(s, 0, 8, PanelType::Warp_In, 1);
    AddPanel(s, 1, 0, PanelType::Warp_Out, 1);
    scene.Start(s);
    EXPECT_TRUE(scene.cell(0, 8)->m_IsWarpInBoard);
    EXPECT_EQ(scene.cell(0, 8)->m_WarpOutBoard.Get(), scene.cell(1, 0));
    EXPECT_EQ(scene.cell(1, 0)->m_WarpInBoard.Get(), scene.cell(0, 8));
    EXPECT_EQ(Board::m_WarpCount, 1);
    // Column 0 ends in the warp: its chain goes on down column 1.
    EXPECT_EQ(Indices(scene.mgr().m_ListDropStart), Range(73, 80));
}

TEST(DropPaths, ALoopingDropGraphIsCutInsteadOfOverflowing) {
    BoardTestScene scene;
    Stage s = MakeStage();
    // The exit of the warp sits at the top of its own entrance's column.
    AddPanel(s, 0, 8, PanelType::Warp_In, 1);
    AddPanel(s, 0, 0, PanelType::Warp_Out, 1);
    engine::LogCapture log;
    scene.Start(s);
    EXPECT_TRUE(log.Contains("Drop path loops"));
    const auto starts = Indices(scene.mgr().m_ListDropStart);
    EXPECT_EQ(starts.front(), 0 + 9 * 8);
    EXPECT_EQ(starts.size(), 9u);
    // The drop pass through the same loop stops too, and play goes on.
    EXPECT_TRUE(scene.RunUntilSettled());
}

TEST(DropPaths, AMultiDirectionCellIsAStartOfItsOwn) {
    BoardTestScene scene;
    // The corner cell (0, 0) lists U and L: both suppliers lie off the board.
    Stage s = MakeStage();
    testsupport::SetCellDirs(s, 0, 0, {DROP_DIR::U, DROP_DIR::L});
    scene.Start(s);
    const auto heads = Indices(scene.mgr().m_ListDropHead);
    EXPECT_EQ(heads, Range(0, 8));
    // A multi-direction cell is a drop start of its own.
    const auto starts = Indices(scene.mgr().m_ListDropStart);
    EXPECT_EQ(starts.front(), 0);
}

// A landing asks whether a cell that takes from the landing cell still waits: which cells take
// from it is kept, what they hold is read at every ask, and a cell of several directions takes
// from each of them, whichever it has picked.
TEST(DropPaths, ALandingAsksTheCellsThatTakeFromItWhatTheyHoldNow) {
    BoardTestScene scene;
    Stage s = MakeStage();
    testsupport::SetCellDirs(s, 5, 4, {DROP_DIR::U, DROP_DIR::L});
    scene.Start(s);
    ASSERT_TRUE(scene.RunUntilSettled());
    Board* cell = scene.cell(4, 4);
    Board* taker = scene.cell(5, 4);
    for (DROP_DIR picked : {DROP_DIR::U, DROP_DIR::L}) {
        taker->SetDrop_Dir(picked);
        EXPECT_TRUE(cell->CheckLastDrop()) << static_cast<int>(picked);
    }
    taker->ItemDestroy();
    for (DROP_DIR picked : {DROP_DIR::U, DROP_DIR::L}) {
        taker->SetDrop_Dir(picked);
        EXPECT_FALSE(cell->CheckLastDrop()) << static_cast<int>(picked);
    }
    EXPECT_TRUE(scene.cell(3, 4)->CheckLastDrop());
}

} // namespace

TEST(DropPaths, ASupplierFollowsHolesMadeAndTakenOffDuringPlay) {
    BoardTestScene scene;
    std::vector<std::string> rows(9, ".........");
    rows[4][4] = '#';
    scene.Start(MakeStage(rows));
    ASSERT_TRUE(scene.RunUntilSettled());
    Board* below = scene.cell(4, 5);
    ASSERT_EQ(below->GetDropBoard(), scene.cell(4, 3));
    // The hole taken off: the cell under it is fed by it again.
    scene.cell(4, 4)->PanelDestroy(PanelType::Default_Empty);
    EXPECT_EQ(below->GetDropBoard(), scene.cell(4, 4));
    // A hole made in another column is passed over at once, and so is one on top of it.
    scene.cell(2, 4)->GenPanel(PanelType::Default_Empty, 0, 0, "");
    ASSERT_TRUE(scene.cell(2, 4)->IsHole());
    EXPECT_EQ(scene.cell(2, 5)->GetDropBoard(), scene.cell(2, 3));
    scene.cell(2, 3)->GenPanel(PanelType::Default_Empty, 0, 0, "");
    EXPECT_EQ(scene.cell(2, 5)->GetDropBoard(), scene.cell(2, 2));
    // A hole whose panel is destroyed outright is a hole no more.
    Panel* hole = scene.cell(2, 3)->GetPanel(PanelType::Default_Empty);
    ASSERT_NE(hole, nullptr);
    engine::GameObject::Destroy(&hole->gameObject());
    EXPECT_EQ(scene.cell(2, 5)->GetDropBoard(), scene.cell(2, 3));
    // Play goes on over the changed columns.
    EXPECT_TRUE(scene.RunUntilSettled());
}
