#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/Time.h"
#include "pieces/items/Item.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"
#include "support/CallRecorder.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {
using testsupport::BoardTestScene;

using testsupport::SoundRecorder;

int Count(const std::vector<std::string>& clips, const std::string& what) {
    return static_cast<int>(std::count(clips.begin(), clips.end(), what));
}

// Every goal reached with `moves` left: the mission step hands over to Clear, which starts
// bonus time.
void ReachGoals(BoardTestScene& scene, int moves, SoundRecorder& sound) {
    for (auto& g : MissionManager::Instance()->List_MsInfo_PC) g.count = 0;
    scene.mgr().m_CSD->limit_Move = moves;
    sound.Clear();
    scene.mgr().SetStep(StepType::Mission);
}

// A stage cleared with `moves` left, run until bonus time has made `made` pieces.
bool BonusPiecesMade(BoardTestScene& scene, int moves, int made, SoundRecorder& sound) {
    scene.Start(testsupport::MakeStage());
    if (!scene.RunUntilSettled()) return false;
    ReachGoals(scene, moves, sound);
    return scene.engine().StepUntil([&] { return Count(sound.Effects(), "move_make") >= made; }, 600);
}

bool Cleared(const BoardTestScene& scene) { return scene.mgr().m_MatchState == MatchState::GameClear; }

struct SpecialCount {
    int all = 0;
    int bombs = 0;
    int rainbows = 0;
};

SpecialCount Specials(const BoardTestScene& scene) {
    SpecialCount n;
    for (int i = 0; i < 81; ++i)
        if (const Item* it = scene.piece(i % 9, i / 9)) {
            if (it->m_ItemType != ItemType::Normal) ++n.all;
            if (it->m_ItemType == ItemType::Bomb) ++n.bombs;
            if (it->m_ItemType == ItemType::Rainbow) ++n.rainbows;
        }
    return n;
}

struct BonusCase {
    int moves;
    bool banner; // "bonus_time", the banner and "clear_bgm"
};

class BonusTimeMoves : public ::testing::TestWithParam<BonusCase> {};

// n moves left: n bonus pieces 0.15 s apart, the move display counting down from n - 1 to 0,
// every special piece burst before the clear (cascades included).
TEST_P(BonusTimeMoves, EachMoveLeftBecomesOneBonusPieceThenTheStageClears) {
    const BonusCase c = GetParam();
    BoardTestScene scene;
    SoundRecorder sound{"move_make", "bonus_time", "clear_bgm"};
    testsupport::CallRecorder calls;
    scene.Start(testsupport::MakeStage());
    ASSERT_TRUE(scene.RunUntilSettled());
    ReachGoals(scene, c.moves, sound);
    ASSERT_EQ(scene.mgr().m_MatchState, MatchState::BonusTime);
    const double start = engine::Time::time;
    std::vector<int> shown;
    double firstPiece = -1, lastPiece = -1;
    int made = 0;
    ASSERT_TRUE(scene.engine().StepUntil(
        [&] {
            const int now = Count(sound.Effects(), "move_make");
            if (now > made) {
                if (firstPiece < 0) firstPiece = engine::Time::time;
                lastPiece = engine::Time::time;
                made = now;
            }
            const int moves = UI_ThreeMatch::Instance()->shownMoves;
            if (made > 0 && (shown.empty() || shown.back() != moves)) shown.push_back(moves);
            return Cleared(scene);
        },
        3000));
    EXPECT_EQ(made, c.moves);
    EXPECT_EQ(sound.Played("bonus_time"), c.banner);
    EXPECT_EQ(Count(sound.Music(), "clear_bgm"), c.banner ? 1 : 0);
    EXPECT_EQ(calls.Count("UI_ThreeMatch", "BonusTime"), c.banner ? 1 : 0);
    if (c.moves == 0) {
        EXPECT_GE(engine::Time::time - start, 1.0);
    } else {
        std::vector<int> countdown;
        for (int k = c.moves - 1; k >= 0; --k) countdown.push_back(k);
        EXPECT_EQ(shown, countdown);
        EXPECT_NEAR(lastPiece - firstPiece, 0.15 * (c.moves - 1), 0.05 * c.moves);
    }
    EXPECT_EQ(Specials(scene).all, 0) << "a special piece survived bonus time";
    EXPECT_EQ(scene.mgr().GetSpecialItem(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Moves, BonusTimeMoves,
                         ::testing::Values(BonusCase{0, false}, BonusCase{1, true}, BonusCase{6, true}));

// A board without plain or special pieces cannot take bonus pieces: the conversion stops on
// the settled board instead of spinning inside one frame, and the stage clears.
TEST(BonusTime, ABoardWithNothingToConvertStillClears) {
    BoardTestScene scene;
    SoundRecorder sound{"move_make", "bonus_time", "clear_bgm"};
    Stage stage = testsupport::MakeStage(std::vector<std::string>(9, "_________"));
    stage.defaultSpawnLine.fill(false);
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    ASSERT_EQ(scene.mgr().GetNormalItemBoard(), nullptr);
    // Without a piece the start fails for want of a move; the goals are met all the same.
    scene.mgr().m_MatchState = MatchState::Playing;
    ReachGoals(scene, 5, sound);
    int frames = 0;
    EXPECT_TRUE(scene.engine().StepUntil(
        [&] {
            ++frames;
            return Cleared(scene);
        },
        600));
    EXPECT_EQ(Count(sound.Effects(), "move_make"), 0);
}

// The skip stops the conversion, tidies every cell to a plain piece with no run or square
// and clears without bursting what was left.
TEST(BonusTime, SkipLeavesOnlyPlainPiecesWithoutAMatch) {
    BoardTestScene scene;
    SoundRecorder sound{"move_make", "bonus_time", "clear_bgm"};
    ASSERT_TRUE(BonusPiecesMade(scene, 15, 3, sound));
    scene.mgr().SetMatchState(MatchState::BonusTimeSkip);
    ASSERT_TRUE(scene.engine().StepUntil([&] { return Cleared(scene); }, 600));
    const int made = Count(sound.Effects(), "move_make");
    EXPECT_LT(made, 15);
    EXPECT_EQ(Specials(scene).all, 0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            ASSERT_NE(scene.piece(x, y), nullptr) << x << "," << y;
            EXPECT_EQ(scene.piece(x, y)->m_ItemType, ItemType::Normal) << x << "," << y;
            EXPECT_TRUE(scene.cell(x, y)->FindMatchesAround(2).empty()) << x << "," << y;
        }
    // The skipped routine made nothing more afterwards.
    scene.engine().StepUntil([] { return false; }, 60);
    EXPECT_EQ(Count(sound.Effects(), "move_make"), made);
}

// A bonus piece that lands after the skip began (its stage-screen effect takes a while) is
// tidied away too: the skip waits for it, since no turn can run under the skip to burst it.
TEST(BonusTime, SkipWaitsForABonusPieceStillBeingMade) {
    BoardTestScene scene;
    SoundRecorder sound{"move_make"};
    ASSERT_TRUE(BonusPiecesMade(scene, 15, 1, sound));
    MatchManager& m = scene.mgr();
    m.CreateCnt += 1; // a piece under way
    m.SetMatchState(MatchState::BonusTimeSkip);
    scene.engine().StepUntil([] { return false; }, 30);
    EXPECT_EQ(m.m_MatchState, MatchState::BonusTimeSkip);
    scene.cell(4, 4)->GenItem(ItemType::BonusBomb, ColorType::None, 0, false, true, false);
    m.CreateCnt -= 1;
    ASSERT_TRUE(scene.engine().StepUntil([&] { return Cleared(scene); }, 300));
    EXPECT_EQ(Specials(scene).all, 0);
}

struct ContinueCase {
    int type;
    int bombs;
    int rainbows;
};

class ContinueTypes : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(ContinueTypes, PlaceTheirPiecesAddFiveMovesAndPlayOn) {
    const ContinueCase c = GetParam();
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows()));
    ASSERT_TRUE(scene.RunUntilSettled());
    scene.mgr().m_CSD->limit_Move = 0;
    scene.mgr().m_MatchState = MatchState::GameFail;
    MissionManager::Instance()->ContinueBonus(c.type);
    EXPECT_EQ(scene.mgr().m_CSD->limit_Move, 5);
    // The pieces appear 0.1 s after their effect, then play goes on.
    ASSERT_TRUE(scene.engine().StepUntil([&] { return scene.mgr().m_MatchState == MatchState::Playing; }, 120));
    const SpecialCount n = Specials(scene);
    EXPECT_EQ(n.bombs, c.bombs);
    EXPECT_EQ(n.rainbows, c.rainbows);
    EXPECT_EQ(n.all, c.bombs + c.rainbows);
    for (int i = 0; i < 81; ++i)
        if (const Item* it = scene.piece(i % 9, i / 9); it && it->m_ItemType == ItemType::Bomb) {
            EXPECT_GE(static_cast<int>(it->m_Color), 1);
            EXPECT_LE(static_cast<int>(it->m_Color), 6);
        }
    EXPECT_TRUE(scene.RunUntilSettled());
}

INSTANTIATE_TEST_SUITE_P(Types, ContinueTypes,
                         ::testing::Values(ContinueCase{0, 0, 0}, ContinueCase{1, 1, 0}, ContinueCase{2, 1, 1}));

// An ad reward takes plain pieces first, never a focus cell and never one cell twice; a
// request that finds no cell is logged and left out.
TEST(BonusTime, AdRewardSkipsFocusCellsAndUsesEachCellOnce) {
    BoardTestScene scene;
    Stage stage = testsupport::MakeStage(std::vector<std::string>(9, "#########"));
    // Six cells with pieces, two of them under focus.
    for (int i = 0; i < 6; ++i) {
        stage.panels[static_cast<size_t>(i)].listinfo[0].paneltype = PanelType::Default_Full;
        stage.items[static_cast<size_t>(i)] = ItemType::Normal;
        stage.colors[static_cast<size_t>(i)] = i % 2 ? ColorType::RED : ColorType::BLUE;
    }
    stage.defaultSpawnLine.fill(false);
    stage.focus = {0, 1};
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    std::vector<engine::Vec3> placed;
    bool called = false;
    scene.mgr().AD_BonusItem(
        [&](std::vector<engine::Vec3> at) {
            placed = std::move(at);
            called = true;
        },
        0.2f, std::vector<ItemType>(5, ItemType::Bomb), std::vector<ColorType>(5, ColorType::RED));
    EXPECT_TRUE(called);
    ASSERT_EQ(placed.size(), 4u);
    std::set<std::pair<int, int>> cells;
    for (const engine::Vec3& p : placed)
        for (int i = 0; i < 6; ++i)
            if ((scene.cell(i, 0)->GetBoardPos() - p).Length() < 0.01f) cells.insert({i, 0});
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    ASSERT_TRUE(scene.engine().StepUntil([&] { return Specials(scene).bombs == 4; }, 120));
    EXPECT_EQ(scene.piece(0, 0)->m_ItemType, ItemType::Normal);
    EXPECT_EQ(scene.piece(1, 0)->m_ItemType, ItemType::Normal);
}

} // namespace
