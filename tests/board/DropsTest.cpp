#include "board/Board.h"
#include "board/BoardInvariants.h"
#include "board/MatchManager.h"
#include "board/steps/MatchingStep.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "pieces/items/Item.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::FixedRows;
using testsupport::MakeStage;

// Empties the cell at rest and lets the matching step refill the board.
void EmptyAndRefill(BoardTestScene& scene, int x, int y) {
    scene.cell(x, y)->ItemDestroy();
    scene.mgr().SetStep(StepType::Matching);
}

TEST(Drops, OnePassMovesTheWholeColumnAndTheTopSpawnsAboveTheBoard) {
    BoardTestScene scene;
    scene.Start(MakeStage(FixedRows()));
    ASSERT_TRUE(scene.RunUntilSettled());
    std::vector<Item*> column;
    for (int y = 0; y < 8; ++y) column.push_back(scene.piece(4, y));
    EmptyAndRefill(scene, 4, 8);
    scene.engine().Step();
    for (int y = 1; y < 9; ++y) EXPECT_EQ(scene.piece(4, y), column[static_cast<size_t>(y - 1)]) << y;
    Item* fresh = scene.piece(4, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->m_CreateAnim);
    EXPECT_LT(fresh->transform().localScale().x, 0.5f);
    EXPECT_NEAR(fresh->transform().position().y, scene.cell(4, 0)->GetBoardPos().y + 0.72f, 1e-4f);
    EXPECT_TRUE(scene.RunUntilSettled());
    EXPECT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{});
}

// A piece at rest starts falling in the frame its cell below empties; a fresh one stays at
// its spawn point until its create animation is over and falls from there.
TEST(Drops, APieceAtRestFallsAtOnceAFreshOneAfterItsCreateAnimation) {
    BoardTestScene scene;
    scene.Start(MakeStage(FixedRows()));
    ASSERT_TRUE(scene.RunUntilSettled());
    const float from = scene.cell(4, 7)->GetBoardPos().y;
    EmptyAndRefill(scene, 4, 8);
    scene.engine().Step();
    const Item* moved = scene.piece(4, 8);
    ASSERT_TRUE(moved && scene.cell(4, 8)->m_DropAnim);
    EXPECT_LT(moved->transform().position().y, from);
    EXPECT_GT(moved->transform().position().y, scene.cell(4, 8)->GetBoardPos().y);

    const Item* fresh = scene.piece(4, 0);
    ASSERT_TRUE(fresh && fresh->m_CreateAnim);
    const float spawn = fresh->transform().position().y;
    int frames = 0;
    while (fresh->m_CreateAnim && frames < 200) {
        EXPECT_EQ(fresh->transform().position().y, spawn) << frames;
        scene.engine().Step();
        ++frames;
    }
    ASSERT_FALSE(fresh->m_CreateAnim);
    scene.engine().StepFrames(2);
    EXPECT_LT(fresh->transform().position().y, spawn);
    EXPECT_TRUE(scene.RunUntilSettled());
    EXPECT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{});
}

// A fall belongs to its piece: a piece switched off or destroyed in the middle of it is
// never moved again, and the other falls go on.
TEST(Drops, APieceGoneInTheMiddleOfItsFallIsNotMovedAgain) {
    for (const bool destroy : {false, true}) {
        BoardTestScene scene;
        scene.Start(MakeStage(FixedRows()));
        ASSERT_TRUE(scene.RunUntilSettled());
        EmptyAndRefill(scene, 4, 8);
        scene.engine().StepFrames(2);
        Item* gone = scene.piece(4, 8);
        Item* other = scene.piece(4, 7);
        ASSERT_TRUE(gone && other && scene.cell(4, 8)->m_DropAnim && scene.cell(4, 7)->m_DropAnim);
        const engine::Transform& t = gone->transform();
        const engine::Vec3 where = t.position();
        const float otherFrom = other->transform().position().y;
        if (destroy) engine::GameObject::Destroy(&gone->gameObject());
        else gone->gameObject().SetActive(false);
        scene.engine().StepFrames(3);
        if (!destroy) {
            EXPECT_EQ(t.position().x, where.x);
            EXPECT_EQ(t.position().y, where.y);
        }
        EXPECT_LT(other->transform().position().y, otherFrom) << destroy;
        EXPECT_TRUE(scene.cell(4, 8)->m_DropAnim) << destroy;
    }
}

TEST(Drops, AColumnOffTheSpawnLineSpawnsNothingAndTheTurnStillEnds) {
    BoardTestScene scene;
    Stage stage = MakeStage(FixedRows());
    stage.defaultSpawnLine[4] = false;
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    EmptyAndRefill(scene, 4, 8);
    ASSERT_TRUE(scene.RunUntilSettled());
    EXPECT_FALSE(scene.cell(4, 0)->IsItemExist());
    for (int y = 1; y < 9; ++y) EXPECT_TRUE(scene.cell(4, y)->IsItemExist()) << y;
}

TEST(Drops, TutorialSeedsGiveTheNextTopSpawnsThenTheRulesAgain) {
    BoardTestScene scene;
    std::vector<std::string> rows = FixedRows();
    rows[0][4] = rows[1][4] = '_';
    scene.Start(MakeStage(rows));
    Board::isTutorialSeed = true;
    Board::List_Seed = {ColorType::RED, ColorType::BLUE};
    ASSERT_TRUE(scene.RunUntilSettled());
    EXPECT_EQ(scene.piece(4, 1)->m_Color, ColorType::RED);
    EXPECT_EQ(scene.piece(4, 0)->m_Color, ColorType::BLUE);
    EXPECT_FALSE(Board::isTutorialSeed);
    EXPECT_TRUE(Board::List_Seed.empty());
}

struct SlideCase {
    const char* name;
    SQR_DIR sideDir;   // the cell's preferred side before the slide
    bool leftBlocked;  // the left supplier's piece cannot move
    int fromX;         // the column the piece slides in from
    SQR_DIR after;
};

class DiagonalSlide : public ::testing::TestWithParam<SlideCase> {};

// Column 4 does not spawn and its two top cells start empty: (4, 1) takes a piece across
// from a neighbouring top cell, whose own receiver holds a piece so it would not fall on.
TEST_P(DiagonalSlide, ComesFromThePreferredSideAndRemembersTheOther) {
    const SlideCase& c = GetParam();
    BoardTestScene scene;
    std::vector<std::string> rows = FixedRows();
    rows[0][4] = rows[1][4] = '_';
    Stage stage = MakeStage(rows);
    stage.defaultSpawnLine[4] = false;
    scene.Start(stage);
    Board* cell = scene.cell(4, 1);
    cell->Side_Dir = c.sideDir;
    if (c.leftBlocked) scene.piece(3, 0)->Drop = false;
    Item* expected = scene.piece(c.fromX, 0);
    ASSERT_TRUE(scene.engine().StepUntil([cell] { return cell->IsItemExist(); }, 120));
    EXPECT_EQ(cell->m_Item.Get(), expected);
    EXPECT_EQ(cell->Side_Dir, c.after);
    if (c.leftBlocked) scene.piece(3, 0)->Drop = true;
    EXPECT_TRUE(scene.RunUntilSettled());
}

const SlideCase kSlides[] = {
    {"LeftFirst", SQR_DIR::TOPLEFT, false, 3, SQR_DIR::TOPLEFT},
    {"RightFirst", SQR_DIR::TOPRIGHT, false, 5, SQR_DIR::TOPRIGHT},
    {"OnlyRightCanGive", SQR_DIR::TOPLEFT, true, 5, SQR_DIR::TOPRIGHT},
};
INSTANTIATE_TEST_SUITE_P(Sides, DiagonalSlide, ::testing::ValuesIn(kSlides),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drops, AWarpPassesThePieceOnceAndTheTurnEndClearsTheCount) {
    BoardTestScene scene;
    Stage stage = MakeStage(FixedRows());
    for (auto [x, y, type] : {std::tuple{0, 8, PanelType::Warp_In}, std::tuple{1, 0, PanelType::Warp_Out}}) {
        PanelData d;
        d.paneltype = type;
        d.value = 1;
        stage.panels[static_cast<size_t>(x + 9 * y)].listinfo.push_back(d);
    }
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    Board* entrance = scene.cell(0, 8);
    Board* exit = scene.cell(1, 0);
    const ColorType entering = entrance->m_Item->m_Color;
    Item* below = scene.piece(1, 0);

    EmptyAndRefill(scene, 1, 8);
    ASSERT_TRUE(scene.engine().StepUntil([&] { return exit->m_Item.Get() != below && exit->IsItemExist(); }, 60));
    EXPECT_EQ(exit->m_Item->m_Color, entering);
    EXPECT_EQ(exit->m_Item->m_WarpPassCount, 1);
    // The piece that took the entrance's place could pass once; one that has passed stays.
    ASSERT_TRUE(scene.engine().StepUntil([&] { return entrance->IsItemExist() && !entrance->m_DropAnim; }, 120));
    EXPECT_TRUE(entrance->IsNowItemDrop());
    entrance->m_Item->m_WarpPassCount = 1;
    EXPECT_FALSE(entrance->IsNowItemDrop());
    entrance->m_Item->m_WarpPassCount = 0;

    ASSERT_TRUE(scene.RunUntilSettled());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(scene.piece(x, y)->m_WarpPassCount, 0) << x << "," << y;
    EXPECT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{});
}

// The drop pass keeps which cells wait for a piece from frame to frame; each way a cell can
// come to wait, with its handle left as it was, must still refill it on the next pass.
struct WaitCase {
    const char* name;
    bool block; // (4, 8) starts under a breakable block instead of with a piece
    std::function<void(Board&)> empty;
};
const WaitCase kWaits[] = {
    {"PieceHidden", false, [](Board& b) { b.m_Item->gameObject().SetActive(false); }},
    {"PieceDestroyed", false, [](Board& b) { engine::GameObject::Destroy(&b.m_Item->gameObject()); }},
    {"BlockDestroyed", true, [](Board& b) { engine::GameObject::Destroy(&b.m_ListPanel.back()->gameObject()); }},
};

class KeptWaitingCells : public ::testing::TestWithParam<WaitCase> {};

TEST_P(KeptWaitingCells, ACellThatCameToWaitIsRefilledOnTheNextPass) {
    const WaitCase& wc = GetParam();
    BoardTestScene scene;
    Stage stage = MakeStage(FixedRows());
    if (wc.block) {
        PanelData d;
        d.paneltype = PanelType::Cracker;
        d.defence = 1;
        stage.panels[static_cast<size_t>(4 + 9 * 8)].listinfo.push_back(d);
        stage.items[static_cast<size_t>(4 + 9 * 8)] = ItemType::None;
    }
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    // A pass over the settled board, so that what waits is kept before the change.
    scene.mgr().SetStep(StepType::Matching);
    scene.engine().Step();
    ASSERT_TRUE(scene.RunUntilSettled());
    Board* bottom = scene.cell(4, 8);
    ASSERT_EQ(bottom->IsItemExist(), !wc.block);
    const Item* above = scene.piece(4, 7);

    const bool checking = MatchingStep::s_CheckSkips;
    MatchingStep::s_CheckSkips = false; // the kept set alone decides
    wc.empty(*bottom);
    ASSERT_TRUE(bottom->IsNowItemEmpty());
    scene.mgr().SetStep(StepType::Matching);
    scene.engine().Step();
    MatchingStep::s_CheckSkips = checking;
    EXPECT_EQ(bottom->m_Item.Get(), above);
    EXPECT_TRUE(scene.RunUntilSettled());
}
INSTANTIATE_TEST_SUITE_P(Ways, KeptWaitingCells, ::testing::ValuesIn(kWaits),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell waiting under a supplier held in place finds nothing to take pass after pass, and the
// pass stops walking a chain that changed nothing; each way the hold can end, with no piece
// moved, must let the next pass take the supplier's piece.
struct HoldCase {
    const char* name;
    std::function<void(Board&, bool)> hold;
};
const HoldCase kHolds[] = {
    {"BurstMarkCleared", [](Board& b, bool on) { b.m_ItemBrusting = on; }},
    {"FallMarkCleared", [](Board& b, bool on) { b.m_DropAnim = on; }},
};

class HeldSupplier : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HeldSupplier, TheNextPassAfterTheHoldEndsTakesItsPiece) {
    const HoldCase& hc = GetParam();
    BoardTestScene scene;
    scene.Start(MakeStage(FixedRows()));
    ASSERT_TRUE(scene.RunUntilSettled());
    Board* supplier = scene.cell(4, 7);
    Board* bottom = scene.cell(4, 8);
    Item* held = scene.piece(4, 7);

    const bool checking = MatchingStep::s_CheckSkips;
    MatchingStep::s_CheckSkips = false; // the kept walks alone decide
    hc.hold(*supplier, true);
    EmptyAndRefill(scene, 4, 8);
    for (int frame = 0; frame < 5; ++frame) {
        scene.engine().Step();
        EXPECT_FALSE(bottom->IsItemExist()) << frame;
        EXPECT_EQ(supplier->m_Item.Get(), held) << frame;
    }
    hc.hold(*supplier, false);
    scene.engine().Step();
    MatchingStep::s_CheckSkips = checking;
    EXPECT_EQ(bottom->m_Item.Get(), held);
    EXPECT_TRUE(scene.RunUntilSettled());
    EXPECT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{});
}
INSTANTIATE_TEST_SUITE_P(Ways, HeldSupplier, ::testing::ValuesIn(kHolds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
