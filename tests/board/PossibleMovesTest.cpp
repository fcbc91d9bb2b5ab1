#include "board/Board.h"
#include "board/HintMove.h"
#include "board/MatchManager.h"
#include "effects/SoundManager.h"
#include "engine/Time.h"
#include "pieces/items/Item.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using Cells = std::vector<std::pair<int, int>>;

Cells Coords(const std::vector<Board*>& cells) {
    Cells out;
    for (const Board* b : cells) out.emplace_back(b->X(), b->Y());
    return out;
}

// A settled board of plain pieces coloured (x + 2y) mod 5: no colour repeats within five
// cells of a row or column and no 2 x 2 holds a colour twice, so no swap makes anything.
void StartWithoutMoves(BoardTestScene& scene, const Stage& stage = testsupport::MakeStage()) {
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    testsupport::PaintNoMatch(scene);
    ASSERT_TRUE(scene.mgr().ShufflingCheck());
}

void Paint(BoardTestScene& scene, const Cells& cells, ColorType color) {
    for (auto [x, y] : cells) scene.piece(x, y)->SetColor(color);
}

// A special piece of a colour the painted board does not use.
void Special(BoardTestScene& scene, int x, int y, ItemType type) {
    scene.cell(x, y)->GenItem(type, ColorType::ORANGE, 0, false, false, false);
}

// Three oranges in an L and a fourth beside its open corner: moving it in makes only a
// square. A hole keeps it from the line it could make by moving up.
TEST(PossibleMoves, ASwapThatOnlyMakesASquareIsNoMoveButStillStands) {
    BoardTestScene scene;
    Stage stage = testsupport::MakeStage();
    stage.panels[6 + 9 * 4].listinfo[0].paneltype = PanelType::Default_Empty;
    stage.items[6 + 9 * 4] = ItemType::None;
    StartWithoutMoves(scene, stage);
    MatchManager& m = scene.mgr();
    Paint(scene, {{4, 4}, {5, 4}, {4, 5}, {6, 5}}, ColorType::ORANGE);
    EXPECT_FALSE(m.IsPossibleMatch(scene.cell(5, 5), ColorType::ORANGE, SQR_DIR::RIGHT));
    EXPECT_TRUE(m.GetCanSwitching(scene.cell(6, 5)).empty());
    // The swap itself accepts the square.
    scene.Drag(6, 5, 5, 5);
    ASSERT_TRUE(scene.RunUntilSettled());
    EXPECT_EQ(m.m_SwitchResult, MatchManager::SwitchResult::Stood);
}

TEST(PossibleMoves, TwoSpecialPiecesSideBySideAreAMoveAndTheHintShowsThePair) {
    BoardTestScene scene;
    StartWithoutMoves(scene);
    MatchManager& m = scene.mgr();
    Special(scene, 2, 6, ItemType::Line_X);
    Special(scene, 3, 6, ItemType::Line_Y);
    EXPECT_FALSE(m.ShufflingCheck());
    EXPECT_TRUE(m.IsPossibleCombin(scene.cell(2, 6), scene.cell(3, 6)));
    EXPECT_EQ(Coords(m.GetCanSwitching(scene.cell(3, 6))), (Cells{{2, 6}}));
    // The higher cell index is found first, its partner to the left.
    EXPECT_EQ(Coords(m.GetHintBoard()), (Cells{{3, 6}, {2, 6}}));
    // A match move anywhere wins over the pair.
    Paint(scene, {{0, 1}, {1, 1}, {3, 1}}, ColorType::ORANGE);
    EXPECT_EQ(Coords(m.GetHintBoard()), (Cells{{1, 1}, {0, 1}, {3, 1}}));
}

struct HintCase {
    const char* name;
    Cells orange;
    Cells hint;            // the lined-up pieces, then the piece to move
    std::pair<int, int> to; // where the hint's move takes it
};

class HintOrder : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintOrder, LowestCellFirstThenTopLeftBottomRight) {
    const HintCase& c = GetParam();
    BoardTestScene scene;
    StartWithoutMoves(scene);
    Paint(scene, c.orange, ColorType::ORANGE);
    MatchManager& m = scene.mgr();
    EXPECT_EQ(Coords(m.GetHintBoard()), c.hint) << c.name;
    const auto move = HintMove::Find(m);
    ASSERT_TRUE(move.has_value()) << c.name;
    EXPECT_EQ((std::pair<int, int>{move->from->X(), move->from->Y()}), c.hint.back()) << c.name;
    EXPECT_EQ((std::pair<int, int>{move->to->X(), move->to->Y()}), c.to) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintOrder,
    ::testing::Values(
        HintCase{"one row move", {{0, 2}, {1, 2}, {3, 2}}, {{1, 2}, {0, 2}, {3, 2}}, {2, 2}},
        // Of two moves the one whose piece lies lower (higher index) is shown.
        HintCase{"lower move wins", {{0, 2}, {1, 2}, {3, 2}, {5, 6}, {6, 6}, {8, 6}}, {{6, 6}, {5, 6}, {8, 6}}, {7, 6}},
        // The piece at (4, 4) could line up going up (a row) or going left (a row): up first.
        HintCase{"top before left", {{3, 3}, {5, 3}, {2, 4}, {1, 4}, {4, 4}}, {{3, 3}, {5, 3}, {4, 4}}, {4, 3}},
        // Moved up into a row and a column at once: the row's pieces, then the column's.
        HintCase{"row and column", {{3, 4}, {5, 4}, {4, 3}, {4, 2}, {4, 5}},
                 {{3, 4}, {5, 4}, {4, 3}, {4, 2}, {4, 5}}, {4, 4}}));

TEST(Hint, ShowsAfterFiveIdleSecondsPulsesItsPiecesAndEndsWithTheMove) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows()));
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    const double start = engine::Time::time;
    ASSERT_TRUE(scene.engine().StepUntil([&] { return m.m_HintOffer; }, 600));
    EXPECT_NEAR(engine::Time::time - start, 5.0, 0.1);
    // The spare move of the fixed rows: orange at (0, 0) and (1, 0), the piece at (3, 0).
    EXPECT_EQ(m.List_HintItem.size(), 3u);
    scene.engine().StepUntil([] { return false; }, 20);
    for (const auto& ref : m.List_HintItem) EXPECT_GT(ref->transform().localScale().x, 1.0f);
    std::vector<engine::Ref<Item>> pulsed = m.List_HintItem;
    const auto move = HintMove::Find(m);
    ASSERT_TRUE(move.has_value());
    scene.Drag(move->from->X(), move->from->Y(), move->to->X(), move->to->Y());
    ASSERT_TRUE(scene.engine().StepUntil([&] { return !m.m_HintOffer; }, 120));
    EXPECT_TRUE(m.List_HintItem.empty());
    for (const auto& ref : pulsed)
        if (Item* it = ref.Get()) EXPECT_FLOAT_EQ(it->transform().localScale().x, 1.0f);
}

TEST(Hint, NotOfferedWhileTheFocusShows) {
    BoardTestScene scene;
    Stage stage = testsupport::MakeStage(testsupport::FixedRows());
    stage.focus = {40, 41};
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    EXPECT_TRUE(m.m_IsFocus);
    EXPECT_EQ(m.List_FocusItem.size(), 2u);
    scene.engine().StepUntil([] { return false; }, 8 * 60);
    EXPECT_FALSE(m.m_HintOffer);
    EXPECT_GT(scene.piece(4, 4)->transform().localScale().x, 1.0f);
}

TEST(Shuffling, ANoMoveBoardRecoloursOnlyPlainPiecesAndPlaysOn) {
    BoardTestScene scene;
    Stage stage = testsupport::MakeStage();
    stage.panels[40].listinfo[0].paneltype = PanelType::Default_Empty; // a hole at (4, 4)
    stage.items[40] = ItemType::None;
    StartWithoutMoves(scene, stage);
    MatchManager& m = scene.mgr();
    Special(scene, 6, 2, ItemType::Bomb);
    Item* bomb = scene.piece(6, 2);
    ASSERT_TRUE(m.ShufflingCheck());
    testsupport::CallRecorder calls;
    testsupport::SoundRecorder sound;
    m.SetStep(StepType::Wait);
    EXPECT_EQ(m.m_MatchState, MatchState::Shuffling);
    const double start = engine::Time::time;
    ASSERT_TRUE(scene.RunUntilSettled());
    EXPECT_GE(engine::Time::time - start, 1.0);
    EXPECT_EQ(m.m_MatchState, MatchState::Playing);
    EXPECT_EQ(calls.Count("UI_ThreeMatch", "ShufflingText"), 1);
    EXPECT_TRUE(sound.Played("shuffle"));
    EXPECT_FALSE(m.ShufflingCheck());
    EXPECT_EQ(scene.piece(6, 2), bomb);
    EXPECT_EQ(bomb->m_ItemType, ItemType::Bomb);
    EXPECT_TRUE(scene.cell(4, 4)->IsHole());
    EXPECT_EQ(scene.piece(4, 4), nullptr);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            EXPECT_TRUE(scene.cell(x, y)->FindMatchesAround(2).empty()) << x << "," << y;
            if (Item* it = scene.piece(x, y)) EXPECT_FLOAT_EQ(it->transform().localScale().x, 1.0f);
        }
}

// Pieces standing apart between holes can never be swapped: the start's quiet reshuffle and
// the animated one both give up after 1000 recolourings and fail the stage.
TEST(Shuffling, ABoardThatCannotBeHelpedFailsWithShufflingOver) {
    BoardTestScene scene;
    std::vector<std::string> rows(9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) rows[static_cast<size_t>(y)] += (x + y) % 2 ? '#' : '.';
    Stage stage = testsupport::MakeStage(rows);
    stage.defaultSpawnLine.fill(false);
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    EXPECT_EQ(m.m_MatchState, MatchState::GameFail);
    EXPECT_EQ(MissionManager::Instance()->m_FailType, FailType::ShufflingOver);

    m.m_MatchState = MatchState::Playing;
    MissionManager::Instance()->m_FailType = FailType::None;
    m.SetStep(StepType::Wait);
    ASSERT_TRUE(scene.RunUntilSettled());
    EXPECT_EQ(m.m_MatchState, MatchState::GameFail);
    EXPECT_EQ(MissionManager::Instance()->m_FailType, FailType::ShufflingOver);
}

} // namespace
