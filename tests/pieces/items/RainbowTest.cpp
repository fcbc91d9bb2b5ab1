#include "board/Board.h"
#include "board/MatchManager.h"
#include "support/PowerPieceScene.h"
#include "pieces/abilities/AbilityManager.h"
#include "pieces/items/Item.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/items/RainbowItem.h"
#include "shell/GameManager.h"
#include "ui/ingame/CashItem.h"
#include "ui/ingame/UI_ThreeMatch.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
using testsupport::Put;
using testsupport::StartFrozen;
using testsupport::BoardTestScene;

int Index(int x, int y) { return x + 9 * y; }

std::set<int> CellsOfColor(BoardTestScene& scene, ColorType color) {
    std::set<int> out;
    for (int i = 0; i < 81; ++i)
        if (const Item* it = scene.piece(i % 9, i / 9); it && it->m_Color == color) out.insert(i);
    return out;
}

std::set<int> Keys(const std::map<int, int>& hits) {
    std::set<int> out;
    for (const auto& [cell, frame] : hits) out.insert(cell);
    return out;
}

TEST(Rainbow, TakesEveryPartnerButColourlessAndBonusPiecesAndNobodyTakesIt) {
    BoardTestScene scene;
    StartFrozen(scene);
    Item* rainbow = Put(scene, 4, 4, ItemType::Rainbow, ColorType::None);
    struct Case {
        ItemType partner;
        bool takes;
    };
    const Case cases[] = {
        {ItemType::Normal, true},     {ItemType::Butterfly, true}, {ItemType::Line_X, true},
        {ItemType::Line_Y, true},     {ItemType::Line_C, true},    {ItemType::Bomb, true},
        {ItemType::Rainbow, true},    {ItemType::JellyBear, true}, {ItemType::TimeBomb, true},
        {ItemType::Mystery, true},    {ItemType::Chameleon, true}, {ItemType::JellyMon, true},
        {ItemType::Key, true},        {ItemType::None, false},     {ItemType::Donut, false},
        {ItemType::Spiral, false},    {ItemType::Ghost, false},    {ItemType::BonusCross, false},
        {ItemType::BonusBomb, false}, {ItemType::Misson_Food1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(rainbow->CheckCombine(c.partner), c.takes) << ToString(c.partner);
    // So the rainbow hosts every pair it takes.
    for (ItemType other : {ItemType::Normal, ItemType::Line_X, ItemType::Line_C, ItemType::Bomb, ItemType::Butterfly}) {
        Item* it = Put(scene, 2, 2, other, ColorType::RED);
        EXPECT_FALSE(it->CheckCombine(ItemType::Rainbow)) << ToString(other);
    }
}

// The colour burst of a swap with a plain piece and the board clear of two rainbows: which
// cells they hit and when, seconds from the combination's start.
TEST(Rainbow, ColourBurstAndBoardClearHitTheirCellsOnTime) {
    struct Case {
        ItemType partner;
        int ax, ay, bx, by; // the rainbow on A is dragged onto the partner on B
        float firstHit, lastHit;
    };
    const Case cases[] = {
        {ItemType::Normal, 4, 3, 4, 4, AbilityManager::kRainbowLead, AbilityManager::kRainbowLead},
        {ItemType::Normal, 4, 4, 4, 3, AbilityManager::kRainbowLead, AbilityManager::kRainbowLead},
        // Rings around B from 1.8 s, one each 0.1 s; from a corner the eighth reaches the far one.
        {ItemType::Rainbow, 1, 0, 0, 0, 1.8f, 2.5f},
        {ItemType::Rainbow, 4, 4, 5, 4, 1.8f, 2.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.partner)) + " at " + std::to_string(c.bx) + ":" + std::to_string(c.by));
        BoardTestScene scene;
        StartFrozen(scene);
        Put(scene, c.ax, c.ay, ItemType::Rainbow, ColorType::None);
        Put(scene, c.bx, c.by, c.partner, c.partner == ItemType::Rainbow ? ColorType::None : ColorType::RED);
        std::set<int> expected;
        if (c.partner == ItemType::Rainbow)
            for (int i = 0; i < 81; ++i) expected.insert(i);
        else expected = CellsOfColor(scene, ColorType::RED);
        expected.insert(Index(c.ax, c.ay));
        const testsupport::SwapRecord r = testsupport::SwapAndRecord(scene, c.ax, c.ay, c.bx, c.by, 170);
        EXPECT_EQ(r.host, Index(c.ax, c.ay)) << "the rainbow hosts";
        EXPECT_EQ(Keys(r.hits), expected);
        int first = 1 << 20, last = -1;
        for (const auto& [cell, frame] : r.hits)
            if (cell != Index(c.ax, c.ay) && cell != Index(c.bx, c.by)) {
                first = std::min(first, frame);
                last = std::max(last, frame);
            }
        EXPECT_NEAR(first, c.firstHit * 60, 2);
        EXPECT_NEAR(last, c.lastHit * 60, 2);
    }
}

TEST(Rainbow, BurstByAnotherEffectItStrikesOneOfTheStagesColoursOnly) {
    for (ColorType only : {ColorType::GREEN, ColorType::PURPLE}) {
        SCOPED_TRACE(ToString(only));
        BoardTestScene scene;
        StartFrozen(scene);
        scene.mgr().m_AppearColor = {only};
        Put(scene, 4, 4, ItemType::Rainbow, ColorType::None);
        std::set<int> expected = CellsOfColor(scene, only);
        expected.insert(Index(4, 4));
        scene.cell(4, 4)->Brust(false, 0, true, false, ItemType::None);
        const auto hits = testsupport::RecordHits(scene, 160);
        EXPECT_EQ(Keys(hits), expected);
        // The rainbow's cell goes on when the colour burst ends, at 2.2 s.
        EXPECT_EQ(scene.piece(4, 4), nullptr);
    }
}

// A rainbow swapped with a line, cross or bomb turns the partner's colour into such pieces:
// plain pieces and pieces of the partner's kind (any line for a line), then all of them
// burst 0.05 s apart in board order.
TEST(Rainbow, ColourChangeTurnsThePartnersColourIntoItsKindAndSetsThemOffInOrder) {
    struct Case {
        ItemType partner;
        std::vector<ItemType> becomes;
    };
    const Case cases[] = {
        {ItemType::Line_Y, {ItemType::Line_X, ItemType::Line_Y}},
        {ItemType::Line_C, {ItemType::Line_C}},
        {ItemType::Bomb, {ItemType::Bomb}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.partner));
        BoardTestScene scene;
        StartFrozen(scene);
        Put(scene, 4, 3, ItemType::Rainbow, ColorType::None);
        Put(scene, 4, 4, c.partner, ColorType::RED);
        // Red special pieces of another kind stay as they are.
        const ItemType other = c.partner == ItemType::Bomb ? ItemType::Line_C : ItemType::Bomb;
        Put(scene, 0, 8, other, ColorType::RED);
        Put(scene, 8, 0, ItemType::Line_X, ColorType::BLUE);
        std::set<int> expected;
        for (int i : CellsOfColor(scene, ColorType::RED))
            if (i != Index(0, 8)) expected.insert(i);
        // Init gives a fresh piece its value again: a piece that lost the mark was replaced
        // (the pool may hand out the same object).
        constexpr int kMark = -7;
        for (int i = 0; i < 81; ++i)
            if (Item* it = scene.piece(i % 9, i / 9)) it->m_Value = kMark;

        Item::Swap_A = scene.piece(4, 3);
        Item::Swap_B = scene.piece(4, 4);
        scene.mgr().Switching(Item::Swap_A.Get(), Item::Swap_B.Get());
        ASSERT_TRUE(scene.engine().StepUntil([&] { return scene.cell(4, 3)->m_ItemBrusting; }, 60));
        // Changed cells get a fresh piece; watch until the first of them is set off.
        std::set<int> changed;
        std::map<int, int> hidden; // changed cell -> frame its piece was set off
        for (int f = 0; f < 400 && (changed.empty() || hidden.size() < changed.size()); ++f) {
            scene.engine().Step();
            scene.mgr().SpecialEffect = true;
            for (int i = 0; i < 81; ++i) {
                Item* it = scene.piece(i % 9, i / 9);
                if (it && it->m_Value != kMark && !changed.count(i) && !scene.cell(i % 9, i / 9)->m_ItemBrusting) {
                    changed.insert(i);
                    EXPECT_NE(std::find(c.becomes.begin(), c.becomes.end(), it->m_ItemType), c.becomes.end());
                    EXPECT_EQ(it->m_Color, ColorType::RED);
                }
                if (changed.count(i) && !hidden.count(i) && (!it || !it->gameObject().activeInHierarchy() ||
                                                             it->m_SpriteRender->enabled() == false))
                    hidden[i] = f;
            }
        }
        EXPECT_EQ(changed, expected);
        ASSERT_EQ(hidden.size(), changed.size());
        int previous = -1;
        for (const auto& [cell, frame] : hidden) {
            EXPECT_GE(frame, previous) << cell;
            previous = frame;
        }
        const float spread = (hidden.size() - 1) * AbilityManager::kChangedBrustStep * 60;
        EXPECT_NEAR(hidden.rbegin()->second - hidden.begin()->second, spread, 3);
    }
}

// The effects that hold the board still let it go however they end: stopped half-way (the
// bonus skip stops every effect), the matching step must not stay frozen.
TEST(Rainbow, AHoldingEffectStoppedHalfWayLetsTheBoardGoOn) {
    struct Case {
        ItemType a, b;
    };
    for (const Case c : {Case{ItemType::Rainbow, ItemType::Line_Y}, Case{ItemType::Rainbow, ItemType::Rainbow},
                         Case{ItemType::Bomb, ItemType::Line_X}}) {
        SCOPED_TRACE(std::string(ToString(c.a)) + " onto " + ToString(c.b));
        BoardTestScene scene;
        scene.Start(testsupport::MakeStage());
        scene.RunUntilSettled();
        testsupport::PaintNoMatch(scene);
        Put(scene, 4, 3, c.a, c.a == ItemType::Rainbow ? ColorType::None : ColorType::RED);
        Put(scene, 4, 4, c.b, c.b == ItemType::Rainbow ? ColorType::None : ColorType::RED);
        Item::Swap_A = scene.piece(4, 3);
        Item::Swap_B = scene.piece(4, 4);
        scene.mgr().Switching(Item::Swap_A.Get(), Item::Swap_B.Get());
        ASSERT_TRUE(scene.engine().StepUntil([&] { return scene.mgr().SpecialEffect; }, 120));
        scene.engine().StepFrames(20);
        ASSERT_TRUE(scene.mgr().SpecialEffect);
        AbilityManager::Instance()->StopAllAbility();
        EXPECT_FALSE(scene.mgr().SpecialEffect);
    }
}

TEST(Boosters, EachReachesItsCellsOnTime) {
    struct Case {
        CashItem booster;
        int x, y;
    };
    for (const Case c : {Case{CashItem::Hammer, 4, 4}, Case{CashItem::Bomb, 0, 0}, Case{CashItem::Lightning, 4, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.booster));
        BoardTestScene scene;
        StartFrozen(scene);
        // The lightning on a line piece strikes it with the rest of its colour.
        if (c.booster == CashItem::Lightning) Put(scene, c.x, c.y, ItemType::Line_X, ColorType::RED);
        // Frame each cell is expected to be first seen bursting.
        std::map<int, int> expected;
        if (c.booster == CashItem::Hammer) expected[Index(c.x, c.y)] = 0;
        if (c.booster == CashItem::Bomb)
            for (int d = 0; d < 9; ++d) {
                const int at = d <= 1 ? 0 : (d - 1) * testsupport::kShotStepFrames;
                expected[Index(d, 0)] = at;
                expected[Index(0, d)] = at;
            }
        if (c.booster == CashItem::Lightning)
            for (int i : CellsOfColor(scene, ColorType::RED)) expected[i] = AbilityManager::kThunderLead * 60;
        AbilityManager* am = AbilityManager::Instance();
        int completed = 0;
        const auto done = [&] { ++completed; };
        Board* cell = scene.cell(c.x, c.y);
        if (c.booster == CashItem::Hammer) am->StartRoutine(am->Hammer(cell, done));
        if (c.booster == CashItem::Bomb) am->StartRoutine(am->CrossBomb(cell, done));
        if (c.booster == CashItem::Lightning) am->StartRoutine(am->ColorThunder(cell, done));
        // Up to just before the struck pieces burst at 2.1 s and set off more.
        const auto hits = testsupport::RecordHits(scene, 120);
        ASSERT_EQ(Keys(hits).size(), expected.size());
        for (const auto& [i, at] : expected) {
            ASSERT_TRUE(hits.count(i)) << i;
            EXPECT_NEAR(hits.at(i), at, 2) << i;
        }
        EXPECT_EQ(completed, c.booster == CashItem::Lightning ? 1 : 0);
    }
}

TEST(CheatClear, HitsEveryCellRingByRingOnlyInCheatMode) {
    BoardTestScene scene;
    StartFrozen(scene);
    scene.mgr().SpecialEffect = false;
    UI_ThreeMatch* ui = UI_ThreeMatch::Instance();
    ASSERT_NE(ui, nullptr);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->SetGameState(GAMESTATE::ThreeMatch);
    scene.engine().Step();
    ASSERT_EQ(scene.mgr().m_StepType, StepType::Wait);
    ui->setCheatClearClick();
    EXPECT_TRUE(testsupport::RecordHits(scene, 10).empty()) << "a normal run has no cheat clear";
    gm->isCheatModeOn = true;
    ui->setCheatClearClick();
    const auto hits = testsupport::RecordHits(scene, 70);
    EXPECT_EQ(hits.size(), 81u);
    int last = 0;
    for (const auto& [i, frame] : hits) last = std::max(last, frame);
    EXPECT_NEAR(last, 1.0f * 60, 2);
}

} // namespace
