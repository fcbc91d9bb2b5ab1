/*
 * Checks how a cell finds the matching pieces around it: runs along its row or column, two-by-two
 * squares, and the search that combines them. The fixture starts a board painted without matches;
 * each test then recolours chosen cells orange and compares what the searches return. The expected
 * lists leave out the cell the search starts from, so a run of three appears as two entries.
 */
#include "board/Board.h"
#include "engine/GameObject.h"
#include "pieces/items/Item.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using XY = std::pair<int, int>;

// Keeps the list's order, so comparing the result checks the order of the cells as well as which
// ones were found.
std::vector<XY> Coords(const std::vector<Board*>& cells) {
    std::vector<XY> out;
    for (Board* b : cells) out.push_back({b->X(), b->Y()});
    return out;
}

class MatchFinding : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Start(testsupport::MakeStage());
        testsupport::PaintNoMatch(scene);
    }
    // The background never uses orange, so marked cells only match each other.
    void Mark(std::initializer_list<XY> cells) {
        for (auto [x, y] : cells) scene.piece(x, y)->SetColor(ColorType::ORANGE);
    }
    std::vector<XY> Horizontal(int x, int y) {
        std::vector<Board*> l;
        scene.cell(x, y)->FindMatchesHorizontal(l);
        return Coords(l);
    }
    std::vector<XY> Vertical(int x, int y) {
        std::vector<Board*> l;
        scene.cell(x, y)->FindMatchesVertical(l);
        return Coords(l);
    }
    std::vector<XY> Square(int x, int y) {
        std::vector<Board*> l;
        scene.cell(x, y)->FindMatchesSquare(l);
        return Coords(l);
    }
    BoardTestScene scene;
};

TEST_F(MatchFinding, RunsListOneSideThenTheOtherNearestFirst) {
    Mark({{2, 4}, {3, 4}, {4, 4}});
    EXPECT_EQ(Horizontal(3, 4), (std::vector<XY>{{2, 4}, {4, 4}}));
    EXPECT_EQ(Horizontal(2, 4), (std::vector<XY>{{3, 4}, {4, 4}}));
    EXPECT_TRUE(Vertical(3, 4).empty());
    Mark({{6, 0}, {6, 1}, {6, 2}, {6, 3}});
    // Upwards comes first, going outwards from (6, 2) to (6, 1) and (6, 0); the lower side then
    // adds (6, 3).
    EXPECT_EQ(Vertical(6, 2), (std::vector<XY>{{6, 1}, {6, 0}, {6, 3}}));
}

TEST_F(MatchFinding, TwoInARowIsNoMatch) {
    Mark({{2, 4}, {3, 4}});
    EXPECT_TRUE(Horizontal(2, 4).empty());
    EXPECT_TRUE(scene.cell(2, 4)->FindMatchesAround(2).empty());
}

TEST_F(MatchFinding, ARunStopsAtAPieceThatIsStillFalling) {
    Mark({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    scene.cell(4, 0)->m_DropAnim = true;
    EXPECT_EQ(Horizontal(0, 0), (std::vector<XY>{{1, 0}, {2, 0}, {3, 0}}));
    scene.cell(2, 0)->m_ItemBrusting = true;
    // With (2, 0) bursting, only (0, 0) and (1, 0) are left in the run; that is too short, so the
    // list is empty rather than partial.
    EXPECT_TRUE(Horizontal(0, 0).empty());
}

TEST_F(MatchFinding, SquaresAreTriedInFixedOrder) {
    Mark({{4, 4}, {5, 4}, {4, 5}, {5, 5}});
    // Each square lists the vertical neighbour first, then the horizontal one, then the diagonal.
    EXPECT_EQ(Square(4, 4), (std::vector<XY>{{4, 5}, {5, 4}, {5, 5}}));
    EXPECT_EQ(Square(5, 5), (std::vector<XY>{{5, 4}, {4, 5}, {4, 4}}));
    EXPECT_EQ(Square(5, 4), (std::vector<XY>{{5, 5}, {4, 4}, {4, 5}}));
    // In two squares at once only the first (top-left before the others) is reported.
    Mark({{3, 4}, {3, 3}, {4, 3}});
    EXPECT_EQ(Square(4, 4), (std::vector<XY>{{4, 3}, {3, 4}, {3, 3}}));
}

TEST_F(MatchFinding, AroundListsTheRunFirstThenTheNewSquareCells) {
    Mark({{2, 4}, {3, 4}, {4, 4}, {3, 5}, {4, 5}});
    auto& around = scene.cell(3, 4)->FindMatchesAround(2);
    // The run gives (2, 4) and (4, 4). The square below shares (4, 4), which is not repeated, so
    // it adds just (3, 5) and (4, 5).
    EXPECT_EQ(Coords(around), (std::vector<XY>{{2, 4}, {4, 4}, {3, 5}, {4, 5}}));
    // A square alone counts.
    EXPECT_EQ(Coords(scene.cell(4, 5)->FindMatchesAround(2)), (std::vector<XY>{{4, 4}, {3, 5}, {3, 4}}));
}

TEST_F(MatchFinding, AnUnmatchablePieceFindsNothingAndReusesItsList) {
    Mark({{2, 4}, {3, 4}, {4, 4}});
    Board* b = scene.cell(3, 4);
    b->m_Item->Match = false;
    auto* first = &b->FindMatchesAround(2);
    EXPECT_TRUE(first->empty());
    // Both calls return the same list object, so a caller must copy a result it wants to keep past
    // the cell's next search.
    EXPECT_EQ(first, &b->FindMatchesAround(2));
}

TEST_F(MatchFinding, APanelThatForbidsMatchingEndsTheRun) {
    // A cage-like layer: the piece stays, but takes no part in matches.
    engine::GameObject* tmpl = engine::GameObject::CreateTemplate("NoMatchPanel", [](engine::GameObject& go) {
        go.AddComponent<Panel>()->ItemMatch = false;
    });
    PanelManager::Instance()->List_Panel.insert(PanelManager::Instance()->List_Panel.begin(), {PanelType::Lolly_Cage, engine::Ref<engine::GameObject>(tmpl)});
    Mark({{0, 6}, {1, 6}, {2, 6}, {3, 6}});
    scene.cell(2, 6)->GenPanel(PanelType::Lolly_Cage, 1, 0, "");
    EXPECT_FALSE(scene.cell(2, 6)->IsNowItemMatch());
    // The panel at (2, 6) splits the four orange cells into a pair and a single, and neither side
    // reaches three.
    EXPECT_TRUE(Horizontal(0, 6).empty());
    EXPECT_TRUE(scene.cell(1, 6)->FindMatchesAround(2).empty());
}

} // namespace
