#include "board/Board.h"
#include "board/MatchManager.h"
#include "support/PowerPieceScene.h"
#include "pieces/items/JellyMon.h"
#include "shell/ThreematchScene.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

namespace {
using testsupport::Put;
using testsupport::StartFrozen;
using testsupport::BoardTestScene;
using testsupport::MakeStage;

void Tap(Item* it) {
    it->OnMouseDown();
    it->OnMouseUp();
}

int Monsters(BoardTestScene& scene, JellyMon** found = nullptr) {
    int n = 0;
    for (int i = 0; i < 81; ++i)
        if (auto* m = dynamic_cast<JellyMon*>(scene.piece(i % 9, i / 9))) {
            ++n;
            if (found) *found = m;
        }
    return n;
}
} // namespace

// Eat -> full -> select -> drop -> blast -> regenerate, through the real touches and turn.
TEST(JellyMon, EatsItsMatchesFillsUpIsDroppedBlastsAndStandsAgainHungry) {
    BoardTestScene scene;
    Stage s = MakeStage(testsupport::FixedRows({{2, 4}, {3, 5}}));
    s.items[4 + 9 * 4] = ItemType::JellyMon;
    s.colors[4 + 9 * 4] = ColorType::RED;
    scene.Start(s);
    ASSERT_TRUE(scene.RunUntilSettled());
    auto* mon = dynamic_cast<JellyMon*>(scene.piece(4, 4));
    ASSERT_NE(mon, nullptr);
    EXPECT_FALSE(scene.cell(4, 4)->IsItemBrust()) << "no burst takes a monster";

    // Three in a row with the monster: it eats the other two and stays.
    scene.Drag(3, 5, 3, 4);
    ASSERT_TRUE(scene.RunUntilSettled());
    ASSERT_EQ(scene.piece(4, 4), mon);
    EXPECT_EQ(mon->m_EatCnt, 2);
    EXPECT_FALSE(mon->m_IsFull());

    // Tapping a hungry monster selects nothing.
    Tap(mon);
    EXPECT_EQ(JellyMon::m_BrustJellyMon.Get(), nullptr);
    mon->CopyJellyMon(JellyMon::MaxEatCnt);
    ASSERT_TRUE(mon->m_IsFull());
    Tap(mon);
    EXPECT_EQ(JellyMon::m_BrustJellyMon.Get(), mon);
    EXPECT_EQ(scene.mgr().m_TouchState, TouchState::JellyMonDrop);
    // A second tap on it cancels; a third selects again.
    Tap(mon);
    EXPECT_EQ(JellyMon::m_BrustJellyMon.Get(), nullptr);
    EXPECT_EQ(scene.mgr().m_TouchState, TouchState::Switching);
    Tap(mon);

    Tap(scene.piece(7, 1));
    EXPECT_TRUE(JellyMon::JellyMon_Fly);
    ASSERT_TRUE(scene.engine().StepUntil([] { return !JellyMon::JellyMon_Fly; }, 120));
    // The drop is no swap: the turn starts from the blast.
    ASSERT_TRUE(scene.engine().StepUntil([&] { return scene.mgr().m_StepType != StepType::Wait; }, 120));
    ASSERT_TRUE(scene.RunUntilSettled());
    // Made on the drop cell, it then falls into the blasted cells below like any piece.
    JellyMon* reborn = nullptr;
    ASSERT_EQ(Monsters(scene, &reborn), 1);
    EXPECT_EQ(reborn->board()->X(), 7);
    EXPECT_GE(reborn->board()->Y(), 1);
    EXPECT_EQ(reborn->m_EatCnt, 0);
    EXPECT_NE(reborn->m_Color, ColorType::None);
    EXPECT_EQ(JellyMon::m_BrustJellyMon.Get(), nullptr);
    EXPECT_EQ(scene.mgr().m_TouchState, TouchState::Switching);
    EXPECT_EQ(scene.mgr().m_StepType, StepType::Wait);
}

// The versus mode and replays call the drop directly: it must check what it is given.
TEST(JellyMon, ADropIsRefusedUnlessASelectedMonsterIsInPlayAndFull) {
    BoardTestScene scene;
    StartFrozen(scene);
    auto* mon = dynamic_cast<JellyMon*>(Put(scene, 2, 2, ItemType::JellyMon, ColorType::BLUE));
    auto* other = dynamic_cast<JellyMon*>(Put(scene, 6, 6, ItemType::JellyMon, ColorType::GREEN));
    ASSERT_TRUE(mon && other);
    Board* target = scene.cell(4, 4);
    struct Case {
        const char* name;
        bool select, full;
        Board* on;
    };
    const Case cases[] = {{"nothing selected", false, true, target},
                          {"selected but hungry", true, false, target},
                          {"onto another monster", true, true, scene.cell(6, 6)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mon->CopyJellyMon(c.full ? JellyMon::MaxEatCnt : 3);
        JellyMon::m_BrustJellyMon = c.select ? mon : nullptr;
        JellyMon::JellyMonDrop(c.on);
        EXPECT_FALSE(JellyMon::JellyMon_Fly);
    }
    // A monster that left the board since it was selected goes nowhere either.
    mon->CopyJellyMon(JellyMon::MaxEatCnt);
    JellyMon::m_BrustJellyMon = mon;
    scene.cell(2, 2)->ItemDestroy();
    JellyMon::JellyMonDrop(target);
    EXPECT_FALSE(JellyMon::JellyMon_Fly);
}

TEST(JellyMon, AWronglyAuthoredBurstCompletesAndAStageStartClearsFlightAndSelection) {
    BoardTestScene scene;
    StartFrozen(scene);
    auto* mon = dynamic_cast<JellyMon*>(Put(scene, 2, 2, ItemType::JellyMon, ColorType::BLUE));
    int done = 0;
    mon->Brust([&] { ++done; }, ItemType::None);
    EXPECT_EQ(done, 1);
    JellyMon::m_BrustJellyMon = mon;
    JellyMon::JellyMon_Fly = true;
    scene.Start(MakeStage());
    EXPECT_FALSE(JellyMon::JellyMon_Fly);
    EXPECT_EQ(JellyMon::m_BrustJellyMon.Get(), nullptr);
}
