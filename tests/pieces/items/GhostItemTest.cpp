/*
 * Bursts a ghost piece on a frozen board and checks its effect frame by frame, then checks which
 * kinds of piece it agrees to combine with. The burst test varies how many plain pieces are left
 * as targets, steps the engine until the completion callback runs, and compares the frame, the owl
 * count and the bombs seen with the expected values.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "support/PowerPieceScene.h"
#include "pieces/items/BombItem.h"
#include "pieces/items/GhostItem.h"
#include "support/BoardTestScene.h"
#include "support/CallRecorder.h"

#include <gtest/gtest.h>

namespace {
using testsupport::Put;
using testsupport::StartFrozen;
using testsupport::BoardTestScene;

// Every cell holds a donut (no plain piece) but the first `plain` cells in index order.
void LeaveOnlyPlain(BoardTestScene& scene, int plain) {
    // Index i is column i % 9, row i / 9, so 40 is cell (4, 4), left alone because the ghost is
    // put there.
    for (int i = 0; i < 81; ++i)
        if (i >= plain && i != 40) Put(scene, i % 9, i / 9, ItemType::Donut, ColorType::None);
}
} // namespace

// The ghost's effect: 0.19 s to its fire, 1.3 s to the draw, one owl 0.1 s apart per target
// (at most three plain pieces), 0.9 s to its completion; each target becomes a bomb.
TEST(Ghost, FiresAnOwlAtUpToThreePlainPiecesAndCompletesOnTime) {
    struct Case {
        int plain;
        int owls;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{30, 3}}) {
        SCOPED_TRACE(c.plain);
        BoardTestScene scene;
        StartFrozen(scene);
        testsupport::CallRecorder calls;
        testsupport::SoundRecorder sound;
        LeaveOnlyPlain(scene, c.plain);
        Item* ghost = Put(scene, 4, 4, ItemType::Ghost, ColorType::None);
        ASSERT_NE(dynamic_cast<GhostItem*>(ghost), nullptr);
        int done = 0, frame = 0, doneAt = -1;
        ghost->Brust([&] { ++done, doneAt = frame; }, ItemType::None);
        EXPECT_TRUE(scene.mgr().SpecialEffect);
        bool bombSeen = false;
        // The callback captures frame by reference, so doneAt is the step it ran in; 0 would mean
        // inside Brust itself.
        for (frame = 1; frame <= 240 && !done; ++frame) {
            scene.engine().Step();
            for (int i = 0; i < 81; ++i)
                if (dynamic_cast<BombItem*>(scene.piece(i % 9, i / 9))) bombSeen = true;
        }
        EXPECT_EQ(done, 1);
        // Three owls give (0.19 + 1.3 + 0.2 + 0.9) * 60 = 155.4 frames; with no owl the gap term
        // is held at 0, giving 143.4.
        const double expected = (0.19 + 1.3 + 0.1 * (c.owls > 0 ? c.owls - 1 : 0) + 0.9) * 60;
        EXPECT_NEAR(doneAt, expected, 4);
        EXPECT_EQ(calls.Count("EffectManager", "OwlEffect"), c.owls);
        // The sound is expected even in the case that sends no owl.
        EXPECT_TRUE(sound.Played("owl"));
        EXPECT_EQ(bombSeen, c.owls > 0);
        EXPECT_FALSE(scene.mgr().SpecialEffect);
    }
}

TEST(Ghost, CombinesWithColouredPiecesButNotWithCollectablesFoodOrGhosts) {
    BoardTestScene scene;
    StartFrozen(scene);
    auto* ghost = dynamic_cast<GhostItem*>(Put(scene, 4, 4, ItemType::Ghost, ColorType::None));
    ASSERT_NE(ghost, nullptr);
    for (ItemType t : {ItemType::Normal, ItemType::Bomb, ItemType::Rainbow, ItemType::TimeBomb, ItemType::JellyMon,
                       ItemType::JellyBear, ItemType::Key, ItemType::Mystery})
        EXPECT_TRUE(ghost->CheckCombine(t)) << ToString(t);
    for (ItemType t : {ItemType::Donut, ItemType::Spiral, ItemType::Ghost, ItemType::Misson_Food2, ItemType::BonusBomb})
        EXPECT_FALSE(ghost->CheckCombine(t)) << ToString(t);
}
