/*
 * Sets off special pieces on a 9 by 9 board and checks which cells burst and on which frame. Tests
 * of a single effect freeze a settled board first, then step it and note when a cell is first seen
 * bursting, so that the hits come from the effect and not from drops or matches. The expected hits
 * are worked out apart from the game code, from the distance to the piece and a fixed number of
 * frames per step. Tests of swaps, matches and chains start on a running board, because there the
 * turn logic has to take part.
 */
#include "pieces/abilities/AbilityManager.h"

#include "board/Board.h"
#include "board/MatchManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "support/PowerPieceScene.h"
#include "pieces/items/Item.h"
#include "support/BoardTestScene.h"

#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using testsupport::kShotStepFrames;
using testsupport::Put;
using testsupport::RecordHits;
using testsupport::StartFrozen;
using testsupport::BoardTestScene;

// Numbers the cells row by row, as RecordHits does for its keys: (5, 2) is 5 + 9 * 2 = 23.
int Index(int x, int y) { return x + 9 * y; }
// A diagonal step counts as one, so the same distance serves rows, columns, diagonals and the
// square rings of a bomb: from (4, 4) to (7, 1) it is 3.
int Chebyshev(int x0, int y0, int x1, int y1) { return std::max(std::abs(x1 - x0), std::abs(y1 - y0)); }

// Whether cell (x, y) lies on the piece's line (the piece's own cell excluded).
bool OnLine(ItemType type, int px, int py, int x, int y) {
    // Without this the piece's own cell would pass the test of its line, and the caller would
    // count it twice and expect it at distance 0, on a negative frame.
    if (x == px && y == py) return false;
    switch (type) {
    case ItemType::Line_X: return y == py;
    case ItemType::Line_Y: return x == px;
    // Equal offsets in both directions cover both diagonals at once.
    case ItemType::Line_C: return std::abs(x - px) == std::abs(y - py);
    default: return false;
    }
}

// Checks the hits both ways: each cell on the line must burst on its frame, and the total must
// match, so that a stray hit elsewhere fails too.
TEST(AbilityManagerShots, LinesAndCrossesHitTheirLineOutwardsOneStepAtATime) {
    struct Case {
        ItemType type;
        int x, y;
    };
    // Middle of the board, and the edges where a shot has no start cell.
    const Case cases[] = {{ItemType::Line_X, 4, 4}, {ItemType::Line_X, 0, 3}, {ItemType::Line_Y, 2, 0},
                          {ItemType::Line_Y, 6, 8}, {ItemType::Line_C, 4, 4}, {ItemType::Line_C, 0, 0},
                          {ItemType::Line_C, 8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " at " + std::to_string(c.x) + ":" + std::to_string(c.y));
        BoardTestScene scene;
        StartFrozen(scene);
        Put(scene, c.x, c.y, c.type, ColorType::GREEN);
        // Made before the burst so that a sound played right at its start is caught.
        testsupport::SoundRecorder sound{"line"};
        scene.cell(c.x, c.y)->Brust(false, 0, true, false, ItemType::None);
        // The farthest cell possible, at distance 8, is due on frame 7 * 5 = 35, so 45 frames
        // leave some room.
        const auto hits = RecordHits(scene, 8 * kShotStepFrames + 5);

        int expected = 1; // the piece's own cell
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                if (!OnLine(c.type, c.x, c.y, x, y)) continue;
                ++expected;
                const auto it = hits.find(Index(x, y));
                // Has to stop the test here, since the iterator is read just below.
                ASSERT_NE(it, hits.end()) << x << ":" << y << " was not hit";
                const int d = Chebyshev(c.x, c.y, x, y);
                // The neighbours burst at once, on frame 0; a cell at distance 3 follows on frame
                // 10.
                EXPECT_EQ(it->second, (d - 1) * kShotStepFrames) << x << ":" << y;
            }
        EXPECT_EQ(hits.count(Index(c.x, c.y)), 1u);
        EXPECT_EQ(static_cast<int>(hits.size()), expected) << "cells off the line were hit";
        EXPECT_TRUE(sound.Played("line"));
    }
}

TEST(AbilityManagerShots, AShotStopsOnASpiralPieceAndBurstsIt) {
    BoardTestScene scene;
    StartFrozen(scene);
    // A spiral has no template yet; a piece that says it is one stops the shot all the same.
    Put(scene, 6, 4, ItemType::Normal, ColorType::RED)->m_ItemType = ItemType::Spiral;
    Put(scene, 4, 4, ItemType::Line_X, ColorType::BLUE);
    scene.cell(4, 4)->Brust(false, 0, true, false, ItemType::None);
    // The longest way here is 4 cells, due on frame 15. After 60 frames a cell without a hit was
    // really spared and is not just late.
    const auto hits = RecordHits(scene, 60);
    EXPECT_TRUE(hits.count(Index(5, 4)));
    EXPECT_TRUE(hits.count(Index(6, 4)));
    EXPECT_FALSE(hits.count(Index(7, 4)));
    EXPECT_FALSE(hits.count(Index(8, 4)));
    EXPECT_TRUE(hits.count(Index(0, 4))) << "the other shot runs on";
}

TEST(AbilityManagerShots, AShotReachingALinePieceSetsItOff) {
    BoardTestScene scene;
    StartFrozen(scene);
    Put(scene, 2, 2, ItemType::Line_X, ColorType::BLUE);
    Put(scene, 5, 2, ItemType::Line_Y, ColorType::RED);
    scene.cell(2, 2)->Brust(false, 0, true, false, ItemType::None);
    const auto hits = RecordHits(scene, 60);
    // The vertical piece is hit at distance 3 and fires its column from there.
    const int fired = 2 * kShotStepFrames;
    ASSERT_EQ(hits.at(Index(5, 2)), fired);
    // The cells beside the second piece burst on the same frame as the piece itself, because its
    // shot starts without a wait. (5, 8) is 6 cells away, hence five more steps: 10 + 25 = 35.
    EXPECT_EQ(hits.at(Index(5, 1)), fired);
    EXPECT_EQ(hits.at(Index(5, 3)), fired);
    EXPECT_EQ(hits.at(Index(5, 8)), fired + 5 * kShotStepFrames);
}

// Calls the ability directly instead of bursting the cell, so that the range can be chosen and the
// completion watched.
TEST(AbilityManagerBomb, RingsGoOffTogetherAfterTheFuse) {
    struct Case {
        int x, y, range;
    };
    // The corner and edge cases check that the square is cut off at the board: range 2 at (1, 0)
    // covers x 0 to 3 and y 0 to 2, which leaves 11 cells besides the bomb's own.
    for (const Case c : {Case{4, 4, 1}, Case{0, 0, 1}, Case{8, 5, 1}, Case{4, 4, 2}, Case{1, 0, 2}}) {
        SCOPED_TRACE(std::to_string(c.x) + ":" + std::to_string(c.y) + " range " + std::to_string(c.range));
        BoardTestScene scene;
        StartFrozen(scene);
        Item* bomb = Put(scene, c.x, c.y, ItemType::Bomb, ColorType::YELLOW);
        scene.cell(c.x, c.y)->m_ItemBrusting = true; // as the cell's own burst would have it
        int completions = 0;
        int completedAt = -1;
        // Declared outside the loop and captured by reference, so the callback reads the number of
        // the frame being stepped when it runs.
        int frame = 0;
        AbilityManager::Instance()->Ability_Bomb(scene.cell(c.x, c.y), bomb, c.range, [&] {
            ++completions;
            completedAt = frame;
        });
        // RecordHits does not fit here: the callback needs the running frame number, and the
        // bomb's cell, marked as bursting beforehand, must be left out.
        std::map<int, int> hits;
        for (frame = 1; frame <= 90; ++frame) {
            scene.engine().Step();
            for (int i = 0; i < 81; ++i)
                if (i != Index(c.x, c.y) && scene.cell(i % 9, i / 9)->m_ItemBrusting && !hits.count(i)) hits[i] = frame;
        }
        EXPECT_EQ(completions, 1);
        // 0.6 s of fuse: two waits of 0.3 s, each ending on the first frame past it.
        EXPECT_NEAR(completedAt, 36, 1);
        int expected = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const int r = Chebyshev(c.x, c.y, x, y);
                if (r == 0 || r > c.range) continue;
                ++expected;
                ASSERT_TRUE(hits.count(Index(x, y))) << x << ":" << y;
                // Measured from the completion seen, not from frame 36, so the one frame of
                // tolerance above does not carry over to the rings: the first ring bursts on that
                // very frame, the second five frames later.
                EXPECT_EQ(hits.at(Index(x, y)), completedAt + (r - 1) * kShotStepFrames) << x << ":" << y;
            }
        EXPECT_EQ(static_cast<int>(hits.size()), expected);
    }
}

// The callback throws while the bomb is in the middle of its routine; the ring must still go off
// and the error must end up in the log.
TEST(AbilityManagerBomb, AFailingCompletionDoesNotStopTheExplosion) {
    BoardTestScene scene;
    StartFrozen(scene);
    Item* bomb = Put(scene, 4, 4, ItemType::Bomb, ColorType::RED);
    engine::LogCapture log;
    AbilityManager::Instance()->Ability_Bomb(scene.cell(4, 4), bomb, 1, [] { throw std::runtime_error("goal"); });
    const auto hits = RecordHits(scene, 45);
    // The eight neighbours only: the bomb's own cell was not marked as bursting in this test, so
    // it does not count.
    EXPECT_EQ(hits.size(), 8u);
    EXPECT_TRUE(log.Contains("Bomb complete"));
}

TEST(AbilityManagerBomb, TheShakeMovesEveryPieceAlikeAndPutsThemBack) {
    BoardTestScene scene;
    StartFrozen(scene);
    AbilityManager::Instance()->StartRoutine(AbilityManager::Instance()->Co_Shake(0.05f));
    auto offset = [&](int x, int y) { return scene.piece(x, y)->m_SpriteRender->transform().localPosition(); };
    // The first offset is read before any step, so the shake must move the pieces as soon as the
    // routine is started.
    for (int f = 0; f < 6; ++f) {
        const engine::Vec3 a = offset(0, 0);
        // An offset stays between 0.02 and the given 0.05 in size, so a shaken piece visibly
        // leaves its place; 1e-6 allows for rounding.
        EXPECT_GE(std::abs(a.x), 0.02f - 1e-6f);
        EXPECT_LE(std::abs(a.x), 0.05f + 1e-6f);
        EXPECT_GE(std::abs(a.y), 0.02f - 1e-6f);
        // Compares opposite corners of the board: the whole field has to move as one.
        EXPECT_EQ(offset(8, 8), a);
        scene.engine().Step();
    }
    // The sixth step ends the shake, and the offsets must return to exactly zero so that no drift
    // remains.
    EXPECT_EQ(offset(0, 0), engine::Vec3(0, 0, 0));
    EXPECT_EQ(offset(5, 3), engine::Vec3(0, 0, 0));
}

TEST(AbilityManagerBonus, BonusCrossAndBonusBombHitTheirNeighboursOnTime) {
    struct Case {
        ItemType type;
        int x, y;
        std::vector<std::pair<int, int>> cells; // offsets hit
        int frame;                              // when they are hit
        int released;                           // when the piece lets its cell go on
    };
    // The bonus cross: diagonals after 0.11 s (7 frames), cell released at once; the bonus
    // bomb: the four sides at 0.3 s, the moment its cell is released.
    const Case cases[] = {
        {ItemType::BonusCross, 4, 4, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}, 7, 0},
        {ItemType::BonusCross, 0, 8, {{1, -1}}, 7, 0},
        {ItemType::BonusBomb, 4, 4, {{0, -1}, {0, 1}, {-1, 0}, {1, 0}}, 18, 18},
        {ItemType::BonusBomb, 8, 0, {{0, 1}, {-1, 0}}, 18, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " at " + std::to_string(c.x) + ":" + std::to_string(c.y));
        BoardTestScene scene;
        StartFrozen(scene);
        Item* piece = Put(scene, c.x, c.y, c.type, ColorType::None);
        scene.cell(c.x, c.y)->m_ItemBrusting = true; // as the cell's own burst would have it
        int completions = 0, releasedAt = -1, frame = 0;
        // The cross releases its cell inside this call, while frame is still 0; the bomb does so
        // later, from within a step.
        piece->Brust([&] { ++completions, releasedAt = frame; }, ItemType::None);
        std::map<int, int> hits;
        for (frame = 1; frame <= 40; ++frame) {
            scene.engine().Step();
            for (int i = 0; i < 81; ++i)
                if (i != Index(c.x, c.y) && scene.cell(i % 9, i / 9)->m_ItemBrusting && !hits.count(i))
                    hits[i] = frame;
        }
        EXPECT_EQ(completions, 1);
        // One frame either way is allowed, because adding up sixtieths of a second may pass 0.3 s
        // a frame early or late.
        EXPECT_NEAR(releasedAt, c.released, 1);
        // With the counts equal and each listed cell found below, no other cell can have been hit.
        EXPECT_EQ(hits.size(), c.cells.size());
        for (auto [dx, dy] : c.cells) {
            ASSERT_TRUE(hits.count(Index(c.x + dx, c.y + dy))) << dx << "," << dy;
            EXPECT_NEAR(hits.at(Index(c.x + dx, c.y + dy)), c.frame, 1) << dx << "," << dy;
        }
    }
}

TEST(AbilityManagerStop, StoppingCutsEveryRunningEffectShort) {
    BoardTestScene scene;
    StartFrozen(scene);
    Put(scene, 0, 4, ItemType::Line_X, ColorType::RED);
    scene.cell(0, 4)->Brust(false, 0, true, false, ItemType::None);
    // Distance 1 burst on frame 0 and distance 2 on frame 5; distance 3 would be due on frame 10.
    scene.engine().StepFrames(kShotStepFrames); // two cells of the shot are hit
    AbilityManager::Instance()->StopAllAbility();
    // Recording starts after the stop, yet (2, 4) is found: the cells hit earlier are still marked
    // as bursting on the first look.
    const auto hits = RecordHits(scene, 60);
    EXPECT_TRUE(hits.count(Index(2, 4)));
    EXPECT_FALSE(hits.count(Index(3, 4)));
    EXPECT_FALSE(hits.count(Index(8, 4)));
}

} // namespace

namespace {

// Swaps the pieces of two cells as a drag from `a` onto `b` would.
void Drag(BoardTestScene& scene, int ax, int ay, int bx, int by) {
    // Both static slots are filled before Switching runs, and its arguments are read back from
    // them, so the slots and the call name the same two pieces.
    Item::Swap_A = scene.piece(ax, ay);
    Item::Swap_B = scene.piece(bx, by);
    scene.mgr().Switching(Item::Swap_A.Get(), Item::Swap_B.Get());
}

// The effect is centred on (3, 4), the cell dragged onto, and not on (3, 3) where the drag began.
TEST(AbilityManagerCombinations, TwoLinesSwappedClearTheRowAndColumnOfTheTargetCell) {
    struct Case {
        ItemType a, b;
        bool diagonals;
    };
    // Two horizontal lines still clear a row and a column; a cross with a line adds the
    // diagonals, whichever of the two was dragged.
    const Case cases[] = {{ItemType::Line_X, ItemType::Line_Y, false},
                          {ItemType::Line_X, ItemType::Line_X, false},
                          {ItemType::Line_Y, ItemType::Line_C, true},
                          {ItemType::Line_C, ItemType::Line_X, true},
                          {ItemType::Line_C, ItemType::Line_C, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.a)) + " onto " + ToString(c.b));
        BoardTestScene scene;
        scene.Start(testsupport::MakeStage());
        scene.RunUntilSettled();
        testsupport::PaintNoMatch(scene);
        Put(scene, 3, 3, c.a, ColorType::RED);
        Put(scene, 3, 4, c.b, ColorType::BLUE);
        Drag(scene, 3, 3, 3, 4);
        // Hold the board still once the swap has been taken, so that only the effect bursts.
        ASSERT_TRUE(scene.engine().StepUntil([&] { return scene.cell(3, 3)->m_ItemBrusting; }, 60));
        // Freezing any earlier would be too soon, as the board still has to carry out the swap.
        scene.mgr().SpecialEffect = true;
        // The effect is already under way here, so only which cells burst is checked, not when.
        const auto hits = RecordHits(scene, 60);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const bool straight = x == 3 || y == 4;
                // Measured from the target cell: (5, 6) is 2 away both ways and lies on a
                // diagonal, (0, 3) is 3 and 1 away and does not.
                const bool diagonal = std::abs(x - 3) == std::abs(y - 4);
                const bool expected = straight || (c.diagonals && diagonal);
                EXPECT_EQ(hits.count(Index(x, y)) == 1, expected) << x << ":" << y;
            }
        // Both pieces left without firing their own lines: row 3 beyond the column is untouched.
        EXPECT_FALSE(hits.count(Index(0, 3)));
        // Both ends of row 3 are off the diagonals too, so this holds for the cross cases as well.
        EXPECT_FALSE(hits.count(Index(8, 3)));
    }
}

TEST(AbilityManagerCombinations, APairWithoutItsCombinedEffectIsAnOrdinarySwap) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage());
    scene.RunUntilSettled();
    testsupport::PaintNoMatch(scene);
    // A bonus piece combines with nothing.
    Item* line = Put(scene, 3, 3, ItemType::Line_X, ColorType::RED);
    Item* bomb = Put(scene, 3, 4, ItemType::BonusBomb, ColorType::None);
    // Asked from both sides, since either piece could be the one dragged.
    EXPECT_FALSE(line->CheckCombine(ItemType::BonusBomb));
    EXPECT_FALSE(bomb->CheckCombine(ItemType::Line_X));
    Drag(scene, 3, 3, 3, 4);
    ASSERT_TRUE(scene.RunUntilSettled());
    // No match: both went back to their cells untouched.
    EXPECT_EQ(scene.piece(3, 3), line);
    // Comparing pointers proves that the very same pieces came back, not new ones of the same
    // kind.
    EXPECT_EQ(scene.piece(3, 4), bomb);
}

TEST(AbilityManagerShots, ALinePieceInAMatchFiresAfterThePlainPieces) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage());
    scene.RunUntilSettled();
    testsupport::PaintNoMatch(scene);
    // Two orange pieces at (0, 4) and (1, 4) wait for the orange line piece, which completes the
    // three when it is dragged from (2, 3) to (2, 4).
    scene.piece(0, 4)->SetColor(ColorType::ORANGE);
    scene.piece(1, 4)->SetColor(ColorType::ORANGE);
    Put(scene, 2, 3, ItemType::Line_Y, ColorType::ORANGE);
    Drag(scene, 2, 3, 2, 4);
    int matchedAt = -1, firedAt = -1;
    for (int f = 0; f < 120 && firedAt < 0; ++f) {
        scene.engine().Step();
        if (matchedAt < 0 && scene.cell(0, 4)->m_ItemBrusting) matchedAt = f;
        // (2, 0) is in the line piece's column but not in the match, so its burst marks the
        // arrival of the shot.
        if (firedAt < 0 && scene.cell(2, 0)->m_ItemBrusting) firedAt = f;
    }
    // Without a match the difference below would mean nothing.
    ASSERT_GE(matchedAt, 0);
    // 0.1 s after the match its line piece bursts; the shot reaches row 0 (distance 4)
    // three steps later.
    EXPECT_NEAR(firedAt - matchedAt, 6 + 3 * kShotStepFrames, 1);
    EXPECT_TRUE(scene.RunUntilSettled());
}

} // namespace

namespace {

// Starts a chain reaction on an unfrozen board and judges only the end state, since the order of
// so many bursts is not fixed here.
TEST(AbilityManagerChains, ABoardOfSpecialPiecesGoingOffSettlesWithNoCellLeftBursting) {
    const ItemType kinds[] = {ItemType::Line_X, ItemType::Line_Y,    ItemType::Line_C,     ItemType::Bomb,
                              ItemType::Rainbow, ItemType::Butterfly, ItemType::BonusCross, ItemType::BonusBomb};
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        BoardTestScene scene(seed);
        scene.Start(testsupport::MakeStage());
        scene.RunUntilSettled();
        testsupport::PaintNoMatch(scene);
        // Every third cell a special piece, so that each effect reaches others.
        for (int i = 0; i < 81; i += 3) {
            // Goes round the eight kinds: i = 24 gives 8 % 8 = 0, a Line_X again, at (6, 2). The
            // 27 places hold each kind at least three times.
            const ItemType type = kinds[(i / 3) % 8];
            const bool colourless = type == ItemType::Rainbow || type == ItemType::BonusCross ||
                                    type == ItemType::BonusBomb;
            // A coloured piece takes over the colour of the one it replaces, which keeps the
            // painted board free of matches before the first burst.
            Put(scene, i % 9, i / 9, type, colourless ? ColorType::None : scene.piece(i % 9, i / 9)->m_Color);
        }
        // Cell (0, 0) holds a Line_X, whose shot along row 0 reaches the special pieces at x = 3
        // and x = 6 and so starts the chain.
        scene.cell(0, 0)->Brust(false, 0, true, false, ItemType::None);
        // The turn begins when the first burst completes and hands over to matching.
        ASSERT_TRUE(scene.engine().StepUntil([&] { return scene.mgr().m_StepType != StepType::Wait; }, 60));
        // Must hold before the cells are checked: on a board still in motion, bursting or empty
        // cells would be normal.
        ASSERT_TRUE(scene.RunUntilSettled(4000));
        for (int i = 0; i < 81; ++i) {
            const Board* b = scene.cell(i % 9, i / 9);
            // An effect that never completes would show here as a burst flag still set, a panel
            // count above zero or a cell left empty.
            EXPECT_FALSE(b->m_ItemBrusting) << i;
            EXPECT_EQ(b->m_PanelBrusting_Ctn, 0) << i;
            EXPECT_NE(b->m_Item.Get(), nullptr) << i << " was never refilled";
        }
    }
}

} // namespace
