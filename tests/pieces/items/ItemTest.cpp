/*
 * Checks the behaviour that pieces share: drawing colours, being initialised again, reacting to
 * touches, falling into a cell and being spawned from the tutorial seeds. Most tests take a piece
 * from a freshly started board, set its fields or the match manager's directly, and then call one
 * method or step the engine. The drop tests go through the cell, which makes the piece, starts its
 * fall and holds the flag that says it is still waiting. The last test drives a whole swap through
 * injected pointer input instead of direct calls.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "pieces/items/Item.h"
#include "pieces/items/ItemDrop.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <map>

namespace {
using testsupport::BoardTestScene;
using testsupport::MakeStage;

// GoogleTest builds a new fixture for each test, so the board is fresh every time, but static
// members such as Item::SwitchStart are not part of it and are set by the tests that need them.
class ItemBase : public ::testing::Test {
protected:
    void SetUp() override { scene.Start(MakeStage()); }
    BoardTestScene scene;
};

TEST_F(ItemBase, ColourDrawsFollowTheCrazyOdds) {
    MatchManager& m = scene.mgr();
    Item* it = scene.piece(0, 0);
    // The last entry is the crazy colour, here BLUE; its share of the draws is what the odds
    // change.
    m.m_AppearColor = {ColorType::RED, ColorType::GREEN, ColorType::BLUE};
    struct Case {
        int prob;
        bool include;
        int minLast, maxLast; // draws of the last colour out of 3000
    };
    // Odds 0: all three alike; odds 3 with the crazy colour allowed: 3/10 x 1/3; not allowed: never.
    for (const Case c : {Case{0, true, 850, 1150}, Case{3, true, 200, 400}, Case{3, false, 0, 0}}) {
        m.m_CrazyColorProb = c.prob;
        std::map<ColorType, int> seen;
        for (int i = 0; i < 3000; ++i) seen[it->GetColorRandom(c.include)]++;
        // Indexing the map adds a zero entry when BLUE was never drawn, which is how the barred
        // case reads 0.
        EXPECT_GE(seen[ColorType::BLUE], c.minLast) << c.prob << c.include;
        EXPECT_LE(seen[ColorType::BLUE], c.maxLast) << c.prob << c.include;
        EXPECT_EQ(seen.count(ColorType::YELLOW), 0u);
    }
}

TEST_F(ItemBase, RecolouringPicksAnotherColourOrKeepsTheOnlyOne) {
    MatchManager& m = scene.mgr();
    Item* it = scene.piece(1, 1);
    m.m_CrazyColorProb = 0;
    m.m_AppearColor = {ColorType::RED, ColorType::GREEN};
    it->SetColor(ColorType::RED);
    // With two colours and no odds, the only other colour is the one the piece does not have, so
    // it must flip on every round.
    for (int i = 0; i < 20; ++i) {
        const ColorType before = it->m_Color;
        it->SetColorRandomOther();
        EXPECT_NE(it->m_Color, before);
    }
    m.m_AppearColor = {ColorType::RED};
    it->SetColor(ColorType::RED);
    it->SetColorRandomOther();
    EXPECT_EQ(it->m_Color, ColorType::RED);
    // With odds on and the crazy colour barred, a lone ordinary colour is kept as well.
    m.m_AppearColor = {ColorType::RED, ColorType::GREEN};
    // GREEN is now last and so the crazy colour; barring it leaves only RED, which the piece
    // already has.
    m.m_CrazyColorProb = 3;
    EXPECT_EQ(it->GetColorRandomOther(false), ColorType::RED);
}

// Every field changed here must be put back by Init, or a piece used a second time would start
// shrunken, tilted or with an old warp count. Passing ColorType::Rnd must also end in a real
// colour, neither Rnd nor None.
TEST_F(ItemBase, InitUndoesAPreviousLife) {
    Item* it = scene.piece(2, 2);
    it->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    it->transform().SetLocalEulerAngles({0, 0, 45});
    it->SetVisible(false);
    it->m_BrustScore = it->m_BrustEffect = false;
    it->m_WarpPassCount = 3;
    it->ItemDestoryTime = 0.5f;
    it->m_ItemDrop->E_Speed = 12;
    it->Init(scene.cell(2, 2), ItemType::Normal, ColorType::Rnd, 0, false);
    EXPECT_EQ(it->transform().localScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(it->transform().localEulerAngles().z, 0);
    EXPECT_TRUE(it->m_BrustScore && it->m_BrustEffect);
    EXPECT_EQ(it->m_WarpPassCount, 0);
    EXPECT_FLOAT_EQ(it->ItemDestoryTime, 0.25f);
    EXPECT_FLOAT_EQ(it->m_ItemDrop->E_Speed, ItemDrop::E_StartSpeed);
    EXPECT_NE(it->m_Color, ColorType::Rnd);
    EXPECT_NE(it->m_Color, ColorType::None);
}

TEST_F(ItemBase, ASpriteIndexPastTheListIsLoggedAndIgnored) {
    engine::LogCapture log;
    scene.piece(0, 0)->SetSprite(6);
    EXPECT_TRUE(log.Contains("이미지 갯수를 넘어가는 세팅 : Normal"));
}

TEST_F(ItemBase, NeighboursAreTheFourSidesOnly) {
    Item* it = scene.piece(4, 4);
    EXPECT_TRUE(it->CheackNeighbor(scene.piece(4, 3)));
    EXPECT_TRUE(it->CheackNeighbor(scene.piece(3, 4)));
    EXPECT_FALSE(it->CheackNeighbor(scene.piece(5, 5)));
    EXPECT_FALSE(it->CheackNeighbor(scene.piece(4, 6)));
}

// The board has to settle first, because a touch is taken only in the Wait step. The same press is
// then tried in two match states, so the state alone explains the different result.
TEST_F(ItemBase, TouchesActOnlyWhilePlayingAndWaiting) {
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    Item::SwitchStart = false;
    m.m_MatchState = MatchState::PrepareGame;
    scene.piece(4, 4)->OnMouseDown();
    EXPECT_FALSE(Item::SwitchStart);
    m.m_MatchState = MatchState::Playing;
    scene.piece(4, 4)->OnMouseDown();
    EXPECT_TRUE(Item::SwitchStart);
    EXPECT_EQ(Item::Swap_A.Get(), scene.piece(4, 4));
    // A diagonal neighbour leaves the gesture open; a side neighbour swaps.
    scene.piece(5, 5)->OnMouseEnter();
    EXPECT_TRUE(Item::SwitchStart);
    Item* side = scene.piece(5, 4);
    side->OnMouseEnter();
    EXPECT_FALSE(Item::SwitchStart);
    EXPECT_TRUE(Item::SwitchingTouch);
    EXPECT_EQ(Item::Swap_B.Get(), side);
}

TEST_F(ItemBase, ANewPieceFallsInAcceleratingSteps) {
    Board* b = scene.cell(4, 0);
    b->ItemDestroy();
    Item* it = b->GenItem(ItemType::Normal, ColorType::RED, 0, true, false, false);
    ASSERT_NE(it, nullptr);
    EXPECT_TRUE(it->m_CreateAnim);
    // A new piece starts 0.72 above its cell at 0.3 of its size, and reaches full size before it
    // falls.
    EXPECT_NEAR(it->transform().position().y - b->GetBoardPos().y, 0.72f, 1e-5f);
    EXPECT_FLOAT_EQ(it->transform().localScale().x, 0.3f);
    b->ItemDropAnim(true, false);
    // Grows for 0.13 s first, then falls: speed 8.8 + 0.03, then + 0.06 more, ...
    ASSERT_TRUE(scene.engine().StepUntil([&] { return !it->m_CreateAnim; }, 30));
    scene.engine().StepUntil([&] { return it->m_ItemDrop->CreateDrop; }, 5);
    float expected = ItemDrop::C_StartSpeed, accel = 0;
    // The first fall step has already run when CreateDrop is seen, so the speed is compared before
    // stepping: 8.8 + 0.03 = 8.83, then 8.83 + 0.06 = 8.89.
    for (int i = 0; i < 2 && b->m_DropAnim; ++i) {
        accel += 0.03f;
        expected += accel;
        EXPECT_NEAR(it->m_ItemDrop->C_Speed, expected, 1e-4f) << i;
        scene.engine().Step();
    }
    ASSERT_TRUE(scene.engine().StepUntil([&] { return !b->m_DropAnim; }, 60));
    EXPECT_NEAR(it->transform().position().y, b->GetBoardPos().y, 1e-5f);
    EXPECT_TRUE(b->m_MatchingCheck);
}

// A fall runs on its piece: switched off halfway, the piece stays where it was and never lands,
// and switched on again it is not moved by the fall it had.
TEST_F(ItemBase, AFallStopsWithItsPiece) {
    Board* b = scene.cell(4, 0);
    b->ItemDestroy();
    Item* it = b->GenItem(ItemType::Normal, ColorType::RED, 0, true, false, false);
    ASSERT_NE(it, nullptr);
    b->ItemDropAnim(true, false);
    ASSERT_TRUE(scene.engine().StepUntil([&] { return it->m_ItemDrop->CreateDrop; }, 30));
    scene.engine().Step();
    // The piece must still be in mid-fall here, otherwise switching it off would prove nothing.
    ASSERT_TRUE(b->m_DropAnim);
    it->gameObject().SetActive(false);
    const engine::Vec3 stopped = it->transform().position();
    const float speed = it->m_ItemDrop->C_Speed;
    scene.engine().StepFrames(3);
    it->gameObject().SetActive(true);
    scene.engine().StepFrames(30);
    EXPECT_EQ(it->transform().position(), stopped);
    EXPECT_FLOAT_EQ(it->m_ItemDrop->C_Speed, speed);
    EXPECT_TRUE(b->m_DropAnim) << "the cell still waits for the piece";
    EXPECT_NE(it->transform().position().y, b->GetBoardPos().y);
}

// Unlike a piece switched off in mid-fall, one that is already inactive when the drop starts is
// completed within a step, so its cell does not wait for it.
TEST_F(ItemBase, AnInactivePieceStillCompletesItsDrop) {
    Board* b = scene.cell(3, 0);
    Item* it = b->m_Item.Get();
    it->gameObject().SetActive(false);
    engine::LogCapture log;
    b->ItemDropAnim(false, false);
    scene.engine().Step();
    EXPECT_FALSE(b->m_DropAnim);
    EXPECT_TRUE(b->m_MatchingCheck);
    EXPECT_TRUE(log.Contains("DropAnim of an inactive piece"));
}

// The piece stands at (1, 1). Coming from above it has arrived once it is level with or below the
// target: a target at y 1.5 is passed, one at 0.5 is still ahead. The other sides mirror this, and
// List is no side, so it does not arrive even exactly on the target.
TEST_F(ItemBase, ArrivalDependsOnTheSideThePieceComesFrom) {
    Item* it = scene.piece(0, 0);
    it->transform().SetPosition({1, 1, 0});
    EXPECT_TRUE(ItemDrop::Arrive(DROP_DIR::U, it->transform().position(), {1, 1.5f, 0}));
    EXPECT_FALSE(ItemDrop::Arrive(DROP_DIR::U, it->transform().position(), {1, 0.5f, 0}));
    EXPECT_TRUE(ItemDrop::Arrive(DROP_DIR::D, it->transform().position(), {1, 0.5f, 0}));
    EXPECT_TRUE(ItemDrop::Arrive(DROP_DIR::L, it->transform().position(), {0.5f, 1, 0}));
    EXPECT_TRUE(ItemDrop::Arrive(DROP_DIR::R, it->transform().position(), {1.5f, 1, 0}));
    EXPECT_FALSE(ItemDrop::Arrive(DROP_DIR::List, it->transform().position(), {1, 1, 0}));
}

TEST_F(ItemBase, AnEmptyTutorialSeedListFallsBackToTheSpawnRules) {
    Board* b = scene.cell(6, 0);
    b->ItemDestroy();
    // The flag and the seed list are static, shared by all cells. An empty list must still produce
    // a piece, and must clear the flag so that later spawns use the normal rules.
    Board::isTutorialSeed = true;
    Board::List_Seed.clear();
    engine::LogCapture log;
    EXPECT_TRUE(b->TopSpawnItem());
    EXPECT_TRUE(log.Contains("Tutorial seed list is empty"));
    EXPECT_FALSE(Board::isTutorialSeed);
    ASSERT_NE(b->m_Item.Get(), nullptr);
    // A seeded list is used front first and clears the flag when it runs out.
    b->ItemDestroy();
    // The fallback cleared the flag, so it is set again. The single seed is used up by one spawn,
    // which clears it once more.
    Board::isTutorialSeed = true;
    Board::List_Seed = {ColorType::GREEN};
    EXPECT_TRUE(b->TopSpawnItem());
    EXPECT_EQ(b->m_Item->m_Color, ColorType::GREEN);
    EXPECT_FALSE(Board::isTutorialSeed);
}

} // namespace

namespace {
TEST(ItemTouch, DraggingAPieceOntoItsNeighbourSwapsThem) {
    testsupport::BoardTestScene scene;
    scene.Start(testsupport::MakeStage());
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    auto cells = m.GetHintBoard();
    ASSERT_FALSE(cells.empty());
    // The pair comes from the board's own hint, so the swap makes a match and is not turned back.
    Board* from = cells.back();
    Board* to = m.GetCanSwitching(from).front();
    Item* a = from->m_Item.Get();
    const engine::Vec3 pa = from->GetBoardPos(), pb = to->GetBoardPos();
    // The pointer takes board positions directly. The press gets a step of its own, so that the
    // piece is picked up before the pointer moves on to the neighbour.
    engine::Input::InjectPointerDown({pa.x, pa.y});
    scene.engine().Step();
    engine::Input::InjectPointerMove({(pa.x + pb.x) / 2, (pa.y + pb.y) / 2});
    engine::Input::InjectPointerMove({pb.x, pb.y});
    scene.engine().Step();
    engine::Input::InjectPointerUp({pb.x, pb.y});
    // Read before the turn leaves Wait; exactly one move must be gone once it has.
    const int moves = m.m_CSD->limit_Move;
    ASSERT_TRUE(scene.engine().StepUntil([&] { return m.m_StepType != StepType::Wait; }, 60));
    EXPECT_EQ(Item::Swap_A.Get(), a);
    EXPECT_EQ(m.m_CSD->limit_Move, moves - 1);
    EXPECT_TRUE(scene.RunUntilSettled());
}
} // namespace
