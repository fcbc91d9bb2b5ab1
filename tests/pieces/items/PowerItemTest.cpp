/*
 * Checks the special pieces from creation to burst: that each is made with the right class and
 * sprite, when its burst lets the cell go on, which goals it counts, and which match shape creates
 * it. Most tests put a piece on a frozen board and burst it directly or through its cell, then
 * step the engine and read the cell flags or the remaining goal counts. The tests of match shapes
 * start a real board and make a swap instead. The final test removes the ability runner and
 * expects every cell to be released all the same.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/SpriteView.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "support/PowerPieceScene.h"
#include "pieces/abilities/AbilityManager.h"
#include "pieces/items/BombItem.h"
#include "pieces/items/BonusBombItem.h"
#include "pieces/items/BonusCrossItem.h"
#include "pieces/items/ButterFlyItem.h"
#include "pieces/items/Item.h"
#include "pieces/items/LineCItem.h"
#include "pieces/items/LineXItem.h"
#include "pieces/items/LineYItem.h"
#include "pieces/items/RainbowItem.h"
#include "pieces/items/PowerItemTemplates.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using testsupport::Put;
using testsupport::StartFrozen;
using testsupport::BoardTestScene;
using testsupport::MakeStage;

// The creation test and the test without the ability runner both loop over this list, so a kind
// added here also needs a case in IsClassOf, and in Colourless if it has no colour.
const ItemType kSpecialKinds[] = {ItemType::Line_X,    ItemType::Line_Y,  ItemType::Line_C,
                                  ItemType::Bomb,      ItemType::Rainbow, ItemType::Butterfly,
                                  ItemType::BonusCross, ItemType::BonusBomb};

// The cast result turns into true when the piece really is of that class. An unlisted type gives
// false, so a forgotten case fails the test instead of passing unnoticed.
bool IsClassOf(ItemType type, Item* it) {
    switch (type) {
    case ItemType::Line_X: return dynamic_cast<LineXItem*>(it);
    case ItemType::Line_Y: return dynamic_cast<LineYItem*>(it);
    case ItemType::Line_C: return dynamic_cast<LineCItem*>(it);
    case ItemType::Bomb: return dynamic_cast<BombItem*>(it);
    case ItemType::Rainbow: return dynamic_cast<RainbowItem*>(it);
    case ItemType::Butterfly: return dynamic_cast<ButterFlyItem*>(it);
    case ItemType::BonusCross: return dynamic_cast<BonusCrossItem*>(it);
    case ItemType::BonusBomb: return dynamic_cast<BonusBombItem*>(it);
    default: return false;
    }
}

bool Colourless(ItemType type) {
    return type == ItemType::Rainbow || type == ItemType::BonusCross || type == ItemType::BonusBomb;
}

TEST(SpecialItems, EveryKindIsMadeFromItsTemplateAndShowsItsSprite) {
    BoardTestScene scene;
    StartFrozen(scene);
    for (ItemType type : kSpecialKinds) {
        SCOPED_TRACE(ToString(type));
        const ColorType color = Colourless(type) ? ColorType::None : ColorType::BLUE;
        // Every kind goes into the same cell, so each round also checks that the new piece has
        // taken the place of the one before.
        Item* it = Put(scene, 3, 3, type, color);
        ASSERT_NE(it, nullptr);
        EXPECT_TRUE(IsClassOf(type, it));
        EXPECT_EQ(it->m_ItemType, type);
        EXPECT_EQ(scene.cell(3, 3)->m_Item.Get(), it);
        EXPECT_EQ(SpriteView::Shown(it->m_SpriteRender.Get()), PowerItemTemplates::Sprite(type, color));
        // Colourless pieces share "no colour" and must never match one another.
        EXPECT_EQ(it->Match, !Colourless(type));
    }
}

TEST(SpecialItems, EveryBurstAndCombineBurstCompletesExactlyOnceAtItsMoment) {
    struct Case {
        ItemType type;
        int releasedAt; // frames of 1/60 s
    };
    // Lines, crosses and the butterfly let the cell go on at once; the bonus bomb after 0.3 s;
    // the bomb when it goes off, 0.6 s in; the rainbow when its colour burst ends, 2.2 s in.
    const Case cases[] = {{ItemType::Line_X, 0},     {ItemType::Line_Y, 0},    {ItemType::Line_C, 0},
                          {ItemType::Bomb, 36},      {ItemType::Rainbow, 132}, {ItemType::Butterfly, 0},
                          {ItemType::BonusCross, 0}, {ItemType::BonusBomb, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        BoardTestScene scene;
        StartFrozen(scene);
        Item* it = Put(scene, 4, 4, c.type, Colourless(c.type) ? ColorType::None : ColorType::RED);
        int bursts = 0, burstAt = -1, combines = 0, frame = 0;
        // frame is still 0 during this call, so a burst that completes at once records 0, and a
        // later one records the step it completed in.
        it->Brust([&] { ++bursts, burstAt = frame; }, ItemType::None);
        Item* other = Put(scene, 7, 7, c.type, Colourless(c.type) ? ColorType::None : ColorType::RED);
        other->CombineBrust(ItemType::None, [&] { ++combines; });
        // The loop runs past the longest release, 132, and does not stop at the first completion,
        // so a second call of either callback would be counted.
        for (frame = 1; frame <= 150; ++frame) scene.engine().Step();
        EXPECT_EQ(bursts, 1);
        EXPECT_NEAR(burstAt, c.releasedAt, 1);
        EXPECT_EQ(combines, 1);
    }
}

TEST(SpecialItems, ABombsCellStaysBurstingUntilTheBombGoesOff) {
    BoardTestScene scene;
    StartFrozen(scene);
    Put(scene, 4, 4, ItemType::Bomb, ColorType::GREEN);
    Board* cell = scene.cell(4, 4);
    cell->Brust(false, 0, true, false, ItemType::None);
    // 34 frames is just short of the 36 at which the bomb goes off, so its own cell is still held
    // and the neighbour is untouched.
    scene.engine().StepFrames(34);
    EXPECT_TRUE(cell->m_ItemBrusting);
    EXPECT_FALSE(scene.cell(4, 3)->m_ItemBrusting);
    // The bomb goes off at 0.6 s; its cell removes it one ItemDestoryTime later.
    scene.engine().StepFrames(4 + 16 + 2);
    EXPECT_FALSE(cell->m_ItemBrusting);
    EXPECT_EQ(cell->m_Item.Get(), nullptr);
    // The neighbour may still be bursting or may already be empty by now; either shows that the
    // blast reached it.
    EXPECT_TRUE(scene.cell(4, 3)->m_ItemBrusting || scene.cell(4, 3)->m_Item.Get() == nullptr);
}

// ---- goals -----------------------------------------------------------------------------

TEST(SpecialItemGoals, EachPieceReportsItsKindAndTheCombinationItFired) {
    using K = MissionKind;
    // A stage holds four goals at most: each case sets the goals of its piece's family.
    const std::vector<K> lines = {K::Line, K::Line_Line, K::Cross, K::Bomb};
    const std::vector<K> crosses = {K::Cross, K::Cross_Line, K::Cross_Cross, K::Line};
    const std::vector<K> bombs = {K::Bomb, K::Bomb_Line, K::Bomb_Cross, K::Bomb_Bomb};
    const std::vector<K> others = {K::Line, K::Cross, K::Bomb, K::Rainbow};
    struct Case {
        ItemType type;
        ItemType combine;
        // A reference to one of the lists above, which have to outlive the cases.
        const std::vector<K>& goals;
        std::vector<K> counted;
    };
    // A combination counts on top of the piece's own kind: a bomb fired with a line counts Bomb
    // and Bomb_Line. A line fired with a bomb counts only Line, not Bomb, and the butterfly and
    // both bonus pieces count for none of the goals set here.
    const Case cases[] = {
        {ItemType::Line_X, ItemType::None, lines, {K::Line}},
        {ItemType::Line_Y, ItemType::Line_X, lines, {K::Line, K::Line_Line}},
        {ItemType::Line_X, ItemType::Bomb, lines, {K::Line}},
        {ItemType::Line_C, ItemType::None, crosses, {K::Cross}},
        {ItemType::Line_C, ItemType::Line_Y, crosses, {K::Cross, K::Cross_Line}},
        {ItemType::Line_C, ItemType::Line_C, crosses, {K::Cross, K::Cross_Cross}},
        {ItemType::Bomb, ItemType::None, bombs, {K::Bomb}},
        {ItemType::Bomb, ItemType::Line_Y, bombs, {K::Bomb, K::Bomb_Line}},
        {ItemType::Bomb, ItemType::Line_C, bombs, {K::Bomb, K::Bomb_Cross}},
        {ItemType::Bomb, ItemType::Bomb, bombs, {K::Bomb, K::Bomb_Bomb}},
        {ItemType::Rainbow, ItemType::None, others, {K::Rainbow}},
        {ItemType::Butterfly, ItemType::None, others, {}},
        {ItemType::BonusCross, ItemType::None, others, {}},
        {ItemType::BonusBomb, ItemType::None, others, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " + " + ToString(c.combine));
        const auto& list = c.goals;
        Stage stage = MakeStage();
        stage.isOrderSMission = true;
        stage.missionInfo.clear();
        for (MissionKind k : list) stage.missionInfo.push_back({MissionType::OrderS, k, 50});
        BoardTestScene scene;
        StartFrozen(scene, stage);
        Item* it = Put(scene, 4, 4, c.type, Colourless(c.type) ? ColorType::None : ColorType::RED);
        // CombineBrust comes first because MissionApply takes no argument: the piece has to know
        // its combination by then. No frame is stepped between them, so pieces hit later by the
        // blast cannot change the counts.
        it->CombineBrust(c.combine, [] {});
        it->MissionApply();
        const auto& pc = MissionManager::Instance()->List_MsInfo_PC;
        ASSERT_EQ(pc.size(), list.size());
        // The counts are what is left of 50. Goals outside the expected list must stay at 50, so
        // counting too much fails as well as counting too little.
        for (size_t i = 0; i < list.size(); ++i) {
            const bool counted = std::find(c.counted.begin(), c.counted.end(), list[i]) != c.counted.end();
            EXPECT_EQ(pc[i].count, counted ? 49 : 50) << ToString(list[i]);
        }
    }
}

TEST(SpecialItemGoals, ALinePieceBurstOnTheBoardCountsOnce) {
    Stage stage = MakeStage();
    stage.isOrderSMission = true;
    stage.missionInfo = {{MissionType::OrderS, MissionKind::Line, 50}, {MissionType::OrderN, MissionKind::Red, 50}};
    BoardTestScene scene;
    StartFrozen(scene, stage);
    Put(scene, 4, 0, ItemType::Line_X, ColorType::RED);
    scene.cell(4, 0)->Brust(false, 0, true, false, ItemType::None);
    scene.engine().StepFrames(90);
    const auto& pc = MissionManager::Instance()->List_MsInfo_PC;
    EXPECT_EQ(pc[0].count, 49);
    // The shots burst the row's plain red pieces, each counted once.
    int reds = 0;
    // Row 0 of the board pattern is red where x % 5 is 0, that is at x = 0 and 5, so 48 should be
    // left. Column 4 is skipped because the line piece stands there, and its own red is not
    // expected to count.
    for (int x = 0; x < 9; ++x)
        if (x != 4 && (x + 0) % 5 == 0) ++reds;
    EXPECT_EQ(pc[1].count, 50 - reds);
}

// ---- special pieces made by matches ------------------------------------------------------

// The no-match pattern of PaintNoMatch as stage rows, with some cells set to orange, which
// the pattern never uses.
std::vector<std::string> Rows(const std::vector<std::pair<int, int>>& orange) {
    static const char letters[] = "RYGBP";
    std::vector<std::string> rows(9, std::string(9, '.'));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = letters[(x + 2 * y) % 5];
    for (auto [x, y] : orange) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'O';
    return rows;
}

TEST(SpecialItemsFromMatches, EachShapeLeavesItsPieceStandingAndItsMakerCountsTwice) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> orange;
        std::pair<int, int> a, b; // the swap
        ItemType made;
        int counted; // orange goal count reached when the piece appears
    };
    // Each shape is one swap short: moving the orange piece from a to b completes it. For four in
    // a row, (2, 3) drops to (2, 4) between (0, 4), (1, 4) and (3, 4). The count is the matched
    // pieces plus one, so 4 gives 5 and 5 gives 6.
    const Case cases[] = {
        // Four in a row leaves a vertical line; four in a column a horizontal one.
        {"four in a row", {{0, 4}, {1, 4}, {3, 4}, {2, 3}}, {2, 3}, {2, 4}, ItemType::Line_Y, 5},
        {"four in a column", {{4, 0}, {4, 1}, {4, 3}, {3, 2}}, {3, 2}, {4, 2}, ItemType::Line_X, 5},
        {"five in a row", {{0, 4}, {1, 4}, {3, 4}, {4, 4}, {2, 3}}, {2, 3}, {2, 4}, ItemType::Rainbow, 6},
        {"square", {{3, 3}, {4, 3}, {3, 4}, {5, 4}}, {5, 4}, {4, 4}, ItemType::Butterfly, 5},
        {"corner", {{5, 4}, {6, 4}, {4, 5}, {4, 6}, {3, 4}}, {3, 4}, {4, 4}, ItemType::Bomb, 6},
        {"tee", {{3, 4}, {5, 4}, {4, 5}, {4, 6}, {4, 3}}, {4, 3}, {4, 4}, ItemType::Line_C, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage = MakeStage(Rows(c.orange));
        stage.missionInfo = {{MissionType::OrderN, MissionKind::Orange, 40}};
        // All six colours are switched on so that orange belongs to the stage.
        stage.appearColor = {true, true, true, true, true, true};
        BoardTestScene scene;
        scene.Start(stage);
        ASSERT_TRUE(scene.RunUntilSettled());
        // Settling must leave the painted board as it was, or the swap below would not complete
        // the shape.
        ASSERT_EQ(scene.piece(c.a.first, c.a.second)->m_Color, ColorType::ORANGE) << "the board was not kept";
        // The swap is made without touches, so the two static slots that a drag would fill are set
        // by hand before Switching is called.
        Item::Swap_A = scene.piece(c.a.first, c.a.second);
        Item::Swap_B = scene.piece(c.b.first, c.b.second);
        scene.mgr().Switching(Item::Swap_A.Get(), Item::Swap_B.Get());
        auto made = [&]() -> Item* {
            for (int i = 0; i < 81; ++i)
                if (Item* it = scene.piece(i % 9, i / 9); it && it->m_ItemType == c.made) return it;
            return nullptr;
        };
        // Stepping stops in the frame the piece appears. Pieces that fall in later can be orange
        // too and could change the count that is checked below.
        ASSERT_TRUE(scene.engine().StepUntil([&] { return made() != nullptr; }, 120));
        Item* it = made();
        EXPECT_TRUE(IsClassOf(c.made, it));
        const ColorType color = c.made == ItemType::Rainbow ? ColorType::None : ColorType::ORANGE;
        EXPECT_EQ(it->m_Color, color);
        EXPECT_EQ(SpriteView::Shown(it->m_SpriteRender.Get()), PowerItemTemplates::Sprite(c.made, color));
        // The piece the special piece replaced counts once when it bursts and once more when
        // it is replaced.
        EXPECT_EQ(MissionManager::Instance()->List_MsInfo_PC[0].count, 40 - c.counted);
        EXPECT_TRUE(scene.RunUntilSettled());
    }
}

} // namespace

namespace {

TEST(SpecialItems, WithoutTheEffectRunnerEveryPieceStillLetsItsCellGoOn) {
    BoardTestScene scene;
    StartFrozen(scene);
    // The step after this lets the destruction take effect; the assertion then makes sure the
    // pieces really have no runner to turn to.
    engine::GameObject::Destroy(&AbilityManager::Instance()->gameObject());
    scene.engine().Step();
    ASSERT_EQ(AbilityManager::Instance(), nullptr);
    engine::LogCapture log;
    int x = 0;
    for (ItemType type : kSpecialKinds) {
        SCOPED_TRACE(ToString(type));
        Put(scene, x, 4, type, Colourless(type) ? ColorType::None : ColorType::RED);
        scene.cell(x, 4)->Brust(false, 0, true, false, ItemType::None);
        x += 1;
    }
    // A rainbow normally holds its cell for 132 frames, so finding it released after 60 shows that
    // the pieces did not wait for the missing effect. The eight kinds stand in row 4 from column 0
    // to 7.
    scene.engine().StepFrames(60);
    for (int i = 0; i < x; ++i) {
        EXPECT_FALSE(scene.cell(i, 4)->m_ItemBrusting) << i;
        EXPECT_EQ(scene.piece(i, 4), nullptr) << i;
    }
    EXPECT_TRUE(log.Contains("BombItem: no AbilityManager"));
}

} // namespace
