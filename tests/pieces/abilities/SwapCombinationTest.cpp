/*
 * Swaps pairs of power pieces on a 9 by 9 board and checks which cells burst, when they burst, how
 * long the board is held and which goals drop. Combine performs a full swap and records the first
 * bursting frame per cell, and the first test compares that record with the shape from Clears and
 * the delay from LeadIn. The two tests after it start a combination directly, without Switching,
 * to time its shots and its hold. The last test swaps again and reads the goal counters. Time is
 * counted in engine steps, 60 to the second.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "support/PowerPieceScene.h"
#include "pieces/abilities/AbilityManager.h"
#include "pieces/items/Item.h"
#include "support/BoardTestScene.h"
#include "stages/MissionManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {
using testsupport::Put;
using testsupport::BoardTestScene;

// Row by row numbering, so (4, 3) is 31; the loops over 81 cells undo it with i % 9 and i / 9.
int Index(int x, int y) { return x + 9 * y; }

// The cells a combination clears, by the pair's kinds, around the target cell B (dx, dy
// measured from B).
bool Clears(ItemType a, ItemType b, int dx, int dy) {
    auto has = [&](ItemType t) { return a == t || b == t; };
    // True for the column of B as well as its row.
    const bool row = dy == 0 || dx == 0;
    const bool diagonal = std::abs(dx) == std::abs(dy);
    if (has(ItemType::Bomb)) {
        // A 5 by 5 square, so the pair's order and colours play no part.
        if (a == b) return std::abs(dx) <= 2 && std::abs(dy) <= 2;
        // Both diagonals, three cells wide: (3, 2) is hit because the difference is 1, while (2,
        // 0) is missed because sum and difference are both 2.
        if (has(ItemType::Line_C)) return std::abs(dx - dy) <= 1 || std::abs(dx + dy) <= 1;
        // Three full rows and three full columns, whichever way the line piece points.
        return std::abs(dx) <= 1 || std::abs(dy) <= 1;
    }
    if (has(ItemType::Line_C)) return row || diagonal;
    // Two line pieces clear a row and a column even when both are of the same kind.
    return row;
}

// Seconds from the swap's combine call to the first cell beyond the pair.
float LeadIn(ItemType a, ItemType b) {
    const bool bomb = a == ItemType::Bomb || b == ItemType::Bomb;
    if (!bomb) return 0;
    // Equal kinds can only mean two bombs here, since pairs without a bomb have already returned.
    if (a == b) return 0.9f;
    return (a == ItemType::Line_C || b == ItemType::Line_C) ? AbilityManager::kBombCrossLead
                                                             : AbilityManager::kBombLineLead;
}

struct Outcome {
    std::map<int, int> hits; // cell -> first frame seen bursting, frame 0 = the combine call
    Item* host = nullptr;
    ItemType hostCombined = ItemType::None;
    ItemType partnerCombined = ItemType::None;
};

// Drags the piece on A onto the piece on B and records, with the board held still so that
// nothing but the combination bursts, which cells burst when.
Outcome Combine(ItemType ta, ItemType tb, int ax, int ay, int bx, int by, int frames = 150) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage());
    scene.RunUntilSettled();
    testsupport::PaintNoMatch(scene);
    Item* a = Put(scene, ax, ay, ta, ColorType::RED);
    Item* b = Put(scene, bx, by, tb, ColorType::BLUE);
    Item::Swap_A = a;
    Item::Swap_B = b;
    scene.mgr().Switching(a, b);
    Outcome out;
    // The step on which either cell starts to burst becomes frame 0, so the time the swap itself
    // takes stays out of the recorded frames.
    EXPECT_TRUE(scene.engine().StepUntil(
        [&] { return scene.cell(ax, ay)->m_ItemBrusting || scene.cell(bx, by)->m_ItemBrusting; }, 60));
    // The piece that holds a combined kind is the host; if the dragged piece has none, the target
    // piece is taken.
    out.host = a->m_Conbinetype != ItemType::None ? a : b;
    Item* partner = out.host == a ? b : a;
    out.hostCombined = out.host->m_Conbinetype;
    for (int f = 0; f <= frames; ++f) {
        if (f > 0) scene.engine().Step();
        // Raised again after every step, because a bomb combination lets go of the flag by itself
        // after about 1.7 seconds, which is inside the 150 recorded frames.
        scene.mgr().SpecialEffect = true;
        // Keeps the first kind other than None, so a combination fired by the partner on a later
        // frame is still noticed.
        if (f == 0 || out.partnerCombined == ItemType::None) out.partnerCombined = partner->m_Conbinetype;
        for (int i = 0; i < 81; ++i)
            if (scene.cell(i % 9, i / 9)->m_ItemBrusting && !out.hits.count(i)) out.hits[i] = f;
    }
    return out;
}

const ItemType kKinds[] = {ItemType::Line_X, ItemType::Line_Y, ItemType::Line_C, ItemType::Bomb};

TEST(SwapCombinations, EveryPairHasItsHostAndClearsAroundTheTargetCellFromEitherOrder) {
    struct Case {
        ItemType a, b;
        int ax, ay, bx, by;
    };
    std::vector<Case> cases;
    for (ItemType a : kKinds)
        for (ItemType b : kKinds) cases.push_back({a, b, 4, 3, 4, 4});
    // On the border the shots that would start beyond the edge do nothing; rings are clipped.
    cases.push_back({ItemType::Bomb, ItemType::Line_X, 1, 4, 0, 4});
    cases.push_back({ItemType::Line_C, ItemType::Bomb, 0, 7, 0, 8});
    // In the corner only the part of the square with x and y from 0 to 2 is left, nine cells.
    cases.push_back({ItemType::Bomb, ItemType::Bomb, 1, 0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.a)) + " dragged onto " + ToString(c.b) + " at " + std::to_string(c.bx) +
                     ":" + std::to_string(c.by));
        const Outcome out = Combine(c.a, c.b, c.ax, c.ay, c.bx, c.by);
        // The dragged piece hosts when it takes the other's kind; otherwise the target does.
        const bool hostA = AbilityManager::CombinationBuilt(c.a, c.b);
        EXPECT_EQ(out.host->m_ItemType, hostA ? c.a : c.b);
        EXPECT_EQ(out.hostCombined, hostA ? c.b : c.a);
        EXPECT_EQ(out.partnerCombined, ItemType::None) << "the partner fired a combination of its own";
        const int lead = static_cast<int>(LeadIn(c.a, c.b) * 60);
        // Larger than any recorded frame, so the timing check fails if nothing beyond the pair was
        // hit.
        int first = 1 << 20;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const bool pair = (x == c.ax && y == c.ay) || (x == c.bx && y == c.by);
                const bool hit = out.hits.count(Index(x, y)) == 1;
                // Checked in both directions: a missing cell fails and so does an extra one. The
                // pair's own cells must burst whatever the shape says.
                EXPECT_EQ(hit, pair || Clears(c.a, c.b, x - c.bx, y - c.by)) << x << ":" << y;
                if (hit && !pair) first = std::min(first, out.hits.at(Index(x, y)));
            }
        EXPECT_NEAR(first, lead, 2);
    }
}

TEST(SwapCombinations, BigShotsStepOutwardsFromTheirFirstCell) {
    struct Case {
        ItemType partner;
        int nearX, nearY, farX, farY; // two cells along one shot, from B at 4:4
        float firstStep;              // seconds from the shot's first cell to its second
    };
    for (const Case c : {Case{ItemType::Line_X, 5, 4, 5, 3, 0.04f}, Case{ItemType::Line_C, 3, 3, 2, 2, 0.056f}}) {
        SCOPED_TRACE(ToString(c.partner));
        BoardTestScene scene;
        testsupport::StartFrozen(scene);
        Put(scene, 4, 4, ItemType::Bomb, ColorType::RED);
        Put(scene, 4, 3, c.partner, ColorType::RED);
        Item::Swap_A = scene.piece(4, 3);
        Item::Swap_B = scene.piece(4, 4);
        scene.cell(4, 4)->CombineBrust(c.partner);
        const auto hits = testsupport::RecordHits(scene, 150);
        // Guards the lookups below, since at throws for a cell that was never hit.
        ASSERT_TRUE(hits.count(Index(c.nearX, c.nearY)) && hits.count(Index(c.farX, c.farY)));
        // A step is seen on a whole frame, hence the half frame added: 0.04 s is 2.4 frames,
        // giving 2.9, so a gap of 2 or 3 passes; 0.056 s gives 3.86, so 3 or 4 passes.
        EXPECT_NEAR(hits.at(Index(c.farX, c.farY)) - hits.at(Index(c.nearX, c.nearY)), c.firstStep * 60 + 0.5f, 1);
    }
}

TEST(SwapCombinations, BombCombinationsHoldTheBoardStillThroughTheirLeadIn) {
    struct Case {
        ItemType partner;
        float from, to; // seconds during which the matching step is held
    };
    for (const Case c : {Case{ItemType::Line_Y, 0, 1.7f}, Case{ItemType::Line_C, 0, 1.7f}, Case{ItemType::Bomb, 0, 0}}) {
        SCOPED_TRACE(ToString(c.partner));
        BoardTestScene scene;
        scene.Start(testsupport::MakeStage());
        scene.RunUntilSettled();
        testsupport::PaintNoMatch(scene);
        Put(scene, 4, 4, ItemType::Bomb, ColorType::RED);
        Put(scene, 4, 3, c.partner, ColorType::RED);
        Item::Swap_A = scene.piece(4, 4);
        Item::Swap_B = scene.piece(4, 3);
        int completions = 0;
        // The combination is started on the piece and not through its cell, so the test marks the
        // cell as bursting itself.
        scene.cell(4, 4)->m_ItemBrusting = true;
        scene.piece(4, 4)->CombineBrust(c.partner, [&] { ++completions; });
        int heldFrom = -1, heldTo = -1;
        for (int f = 0; f < 150; ++f) {
            // Read before the step, so index 0 is the state straight after the call. Unlike in
            // Combine the flag is only observed, never set.
            if (scene.mgr().SpecialEffect) {
                if (heldFrom < 0) heldFrom = f;
                heldTo = f;
            }
            scene.engine().Step();
        }
        EXPECT_EQ(completions, 1);
        // Two bombs must never raise the flag, although their first hit comes 0.9 seconds in.
        if (c.to == 0) {
            EXPECT_EQ(heldFrom, -1);
            continue;
        }
        EXPECT_EQ(heldFrom, 0);
        // 1.7 seconds is 102 frames, so the last held frame may lie from 100 to 104.
        EXPECT_NEAR(heldTo, c.to * 60, 2);
    }
}

TEST(SwapCombinations, GoalsCountTheHostsCombinedKindAndThePartnerAlone) {
    using K = MissionKind;
    struct Case {
        ItemType a, b;
        std::vector<K> goals;
        std::vector<int> left; // of 50, after the swap
    };
    // Each row includes at least one goal that must stay at 50. Two bombs take Bomb down to 48,
    // one for each piece, but Bomb_Bomb only to 49.
    const Case cases[] = {
        {ItemType::Line_X, ItemType::Bomb, {K::Bomb, K::Bomb_Line, K::Line, K::Line_Line}, {49, 49, 49, 50}},
        {ItemType::Bomb, ItemType::Line_C, {K::Bomb, K::Bomb_Cross, K::Cross, K::Cross_Line}, {49, 49, 49, 50}},
        {ItemType::Bomb, ItemType::Bomb, {K::Bomb, K::Bomb_Bomb, K::Bomb_Line, K::Line}, {48, 49, 50, 50}},
        {ItemType::Line_Y, ItemType::Line_C, {K::Cross, K::Cross_Line, K::Line, K::Line_Line}, {49, 49, 49, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.a)) + " onto " + ToString(c.b));
        Stage stage = testsupport::MakeStage();
        stage.isOrderSMission = true;
        // Leaves only the goals of this case, in their order, so that the counters can be compared
        // by index below.
        stage.missionInfo.clear();
        for (K k : c.goals) stage.missionInfo.push_back({MissionType::OrderS, k, 50});
        BoardTestScene scene;
        scene.Start(stage);
        scene.RunUntilSettled();
        testsupport::PaintNoMatch(scene);
        Item* a = Put(scene, 4, 3, c.a, ColorType::RED);
        Item* b = Put(scene, 4, 4, c.b, ColorType::BLUE);
        Item::Swap_A = a;
        Item::Swap_B = b;
        scene.mgr().Switching(a, b);
        // Held still, so that nothing but the pair can report a goal.
        for (int f = 0; f < 200; ++f) {
            scene.engine().Step();
            // Waits for the target cell to burst, so the swap and the start of the combination run
            // without the hold.
            if (scene.cell(4, 4)->m_ItemBrusting) scene.mgr().SpecialEffect = true;
        }
        const auto& pc = MissionManager::Instance()->List_MsInfo_PC;
        ASSERT_EQ(pc.size(), c.goals.size());
        for (size_t i = 0; i < pc.size(); ++i) EXPECT_EQ(pc[i].count, c.left[i]) << ToString(c.goals[i]);
    }
}

} // namespace
