#include "board/Board.h"
#include "board/SpriteView.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Log.h"
#include "pieces/items/Item.h"
#include "pieces/items/JellyMon.h"
#include "pieces/panels/ConveyerBeltPanel.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>


namespace {
using testsupport::BoardTestScene;
using testsupport::FixedRows;
using testsupport::MakeStage;

struct BeltCell {
    int x, y;
    ConveyerBeltType type;
    ConveyerBeltDir in, out;
};

void AddBelt(Stage& s, const std::vector<BeltCell>& cells, int key) {
    for (const BeltCell& c : cells) {
        ConveyerBeltInfo info{c.type, c.in, c.out, key};
        PanelData entry;
        entry.paneltype = PanelType::ConveyerBelt;
        entry.addData = info.ToJson();
        s.panels[static_cast<size_t>(c.x + 9 * c.y)].listinfo.push_back(entry);
    }
}

using T = ConveyerBeltType;
using D = ConveyerBeltDir;
const std::vector<BeltCell> kRow4 = {
    {2, 4, T::Start, D::Left, D::Right}, {3, 4, T::Mid, D::Left, D::Right}, {4, 4, T::End, D::Left, D::Right}};

// Three belt cells along row 4 under R O G, which no belt turn lines up into a run.
Stage BeltStage() {
    std::vector<std::string> rows = FixedRows();
    rows[4][2] = 'R';
    rows[4][3] = 'O';
    rows[4][4] = 'G';
    Stage s = MakeStage(rows);
    AddBelt(s, kRow4, 2 + 9 * 4);
    return s;
}

int CountPieces(BoardTestScene& scene) {
    int n = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (Item* it = scene.piece(x, y); it && it->gameObject().activeSelf()) ++n;
    return n;
}

// A move through the spare run in the top row, which leaves rows 1 to 8 alone.
void MakeAMove(BoardTestScene& scene) {
    ASSERT_TRUE(scene.RunUntilSettled());
    scene.Drag(3, 0, 2, 0);
    ASSERT_TRUE(scene.RunUntilSettled());
}

// One move: every piece one cell on, the End's piece gone off the board and a copy of it
// (kind, colour, value) on the Start. The belt holds exactly its three pieces.
TEST(ConveyerBeltPanel, AMoveCarriesEveryPieceOneCellRoundTheBelt) {
    BoardTestScene scene;
    scene.Start(BeltStage());
    ASSERT_EQ(Board::m_ListConveyerBeltPanel.size(), 3u);
    EXPECT_EQ(scene.cell(2, 4)->GetConveyerBeltPanel()->EndBoard.Get(), scene.cell(4, 4));
    EXPECT_TRUE(scene.cell(3, 4)->m_IsConveyerBeltBoard);
    ASSERT_TRUE(scene.RunUntilSettled());
    Item* start = scene.piece(2, 4);
    Item* mid = scene.piece(3, 4);
    Item* end = scene.piece(4, 4);
    end->m_Value = 7;
    const int before = CountPieces(scene);

    MakeAMove(scene);
    EXPECT_EQ(scene.piece(3, 4), start);
    EXPECT_EQ(scene.piece(4, 4), mid);
    EXPECT_EQ(start->board(), scene.cell(3, 4));
    Item* wrapped = scene.piece(2, 4);
    ASSERT_TRUE(wrapped);
    EXPECT_NE(wrapped, end);
    EXPECT_EQ(wrapped->m_ItemType, ItemType::Normal);
    EXPECT_EQ(wrapped->m_Color, ColorType::GREEN);
    EXPECT_EQ(wrapped->m_Value, 7);
    EXPECT_FALSE(end->gameObject().activeSelf()); // back in the pool
    for (int x = 2; x <= 4; ++x) {
        EXPECT_EQ(scene.piece(x, 4)->transform().position().x, scene.cell(x, 4)->GetBoardPos().x);
        EXPECT_FALSE(scene.cell(x, 4)->CoveyerItem);
    }
    EXPECT_EQ(CountPieces(scene), before);
}

// A jelly monster that wraps from the End to the Start keeps what it has eaten.
TEST(ConveyerBeltPanel, AJellyMonsterWrapsWithItsEatCount) {
    BoardTestScene scene;
    Stage s = BeltStage();
    s.items[4 + 9 * 4] = ItemType::JellyMon;
    scene.Start(s);
    ASSERT_TRUE(scene.RunUntilSettled());
    auto* monster = dynamic_cast<JellyMon*>(scene.piece(4, 4));
    ASSERT_TRUE(monster);
    monster->m_EatCnt = 3;
    MakeAMove(scene);
    auto* wrapped = dynamic_cast<JellyMon*>(scene.piece(2, 4));
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->m_EatCnt, 3);
}

// Belts that would lose or copy pieces are refused at load, with a line naming the belt; the
// stage still starts and its cells are plain.
TEST(ConveyerBeltPanel, BrokenBeltsStandStill) {
    struct Case {
        const char* name;
        std::vector<BeltCell> cells;
        std::string addData; // replaces the first entry's record when set
        const char* logged;
    };
    const Case cases[] = {
        {"start without an end", {{2, 4, T::Start, D::Left, D::Right}, {3, 4, T::Mid, D::Left, D::Right}}, "",
         "has no end"},
        {"previous cell off the board",
         {{1, 4, T::Start, D::Left, D::Right}, {0, 5, T::End, D::Left, D::Right}}, "", "off the board"},
        {"previous cell of another kind",
         {{2, 4, T::Start, D::Left, D::Right}, {4, 4, T::End, D::Left, D::Right}}, "", "no cell of this belt"},
        {"two starts on one end",
         {{2, 4, T::Start, D::Left, D::Right}, {3, 4, T::End, D::Left, D::Right}, {3, 3, T::Start, D::Top, D::Bottom}},
         "", "a second Start"},
        {"addData that is no record", {{2, 4, T::Start, D::Left, D::Right}}, "{\"Type\": 12", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardTestScene scene;
        Stage s = MakeStage(FixedRows());
        AddBelt(s, c.cells, 2 + 9 * 4);
        if (!c.addData.empty()) {
            const BeltCell& first = c.cells.front();
            s.panels[static_cast<size_t>(first.x + 9 * first.y)].listinfo.back().addData = c.addData;
        }
        engine::LogCapture log;
        scene.Start(s);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(Board::m_ListConveyerBeltPanel.empty());
        for (const BeltCell& b : c.cells) EXPECT_FALSE(scene.cell(b.x, b.y)->m_IsConveyerBeltBoard);
        EXPECT_TRUE(scene.RunUntilSettled());
    }
}

// At rest the straight sprite runs left to right and the corner enters left, leaves at the
// bottom; a corner that leaves at the top is the corner turned over.
TEST(ConveyerBeltPanel, StraightAndCornerLooks) {
    struct Case {
        D in, out;
        int endX, endY;
        D endIn;
        bool straight;
        engine::Vec3 angles;
    };
    const Case cases[] = {
        {D::Left, D::Right, 5, 4, D::Left, true, {0, 0, 0}},
        {D::Top, D::Bottom, 4, 5, D::Top, true, {0, 0, -90}},
        {D::Left, D::Bottom, 4, 5, D::Top, false, {0, 0, 0}},
        {D::Left, D::Top, 4, 3, D::Bottom, false, {180, 0, 0}},
    };
    for (const Case& c : cases) {
        BoardTestScene scene;
        Stage s = MakeStage(FixedRows());
        AddBelt(s, {{4, 4, T::Start, c.in, c.out}, {c.endX, c.endY, T::End, c.endIn, c.out}}, 40);
        scene.Start(s);
        ConveyerBeltPanel* belt = scene.cell(4, 4)->GetConveyerBeltPanel();
        ASSERT_TRUE(belt);
        EXPECT_EQ(belt->isStraight, c.straight);
        const engine::Vec3 a = belt->m_SpriteRender->transform().localEulerAngles();
        EXPECT_FLOAT_EQ(a.x, c.angles.x);
        EXPECT_FLOAT_EQ(a.z, c.angles.z);
        EXPECT_EQ(SpriteView::Shown(belt->m_SpriteRender.Get()), c.straight ? "belt_straight" : "belt_corner");
    }
}

} // namespace
