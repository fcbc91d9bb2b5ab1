/*
 * Drags one piece onto its neighbour on a fixed board and checks what the swap did to the cells,
 * the move count, the sounds and the counters. Each test first lets the board settle and then
 * notes the pieces and counts, so that whatever happens while the stage opens is not taken for an
 * effect of the swap. The drag starts the swap at once and the frames stepped afterwards finish
 * it. The outcome is read from the manager's m_SwitchResult, which keeps the last result.
 */
#include "board/Board.h"
#include "board/BoardInvariants.h"
#include "board/MatchManager.h"
#include "board/steps/BaseStep.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/NormalItem.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"

#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using Result = MatchManager::SwitchResult;

// The swap's own sounds, in order.
std::vector<std::string> SwapSounds(const testsupport::SoundRecorder& sound) {
    std::vector<std::string> out;
    for (const std::string& s : sound.Effects())
        if (s == "blockchange" || s == "popup") out.push_back(s);
    return out;
}

// A piece that combines with anything; its combination completes at once.
class CombiningItem : public NormalItem {
public:
    // Agrees to every partner kind, so the outcome does not depend on the rules of a real special
    // piece.
    bool CheckCombine(ItemType) override { return true; }
};

// One drag from (x1, y1) to (x2, y2) with its expected outcome. The red list gives the cells that
// are red before the drag.
struct SwapCase {
    const char* name;
    std::vector<std::pair<int, int>> red;
    int x1, y1, x2, y2;
    Result result;
    int moveCost;
    std::vector<std::string> sounds;
    bool forbidFirst = false; // the pressed piece refuses to be swapped
};

// In the first row the red piece at (4, 3) drops into (4, 4) and completes 2, 3, 4 in row 4. In
// the second, red from (5, 4) lands on (4, 4) and closes the two-by-two block at columns 3 and 4,
// while its row has just two reds, so the square alone must let it stand. The last row repeats the
// first layout, so the refusal can come from the flag alone.
const SwapCase kSwaps[] = {
    {"LineOfThreeStands", {{2, 4}, {3, 4}, {4, 3}}, 4, 3, 4, 4, Result::Stood, 1, {"blockchange"}},
    {"SquareOnlyStands", {{3, 3}, {4, 3}, {3, 4}, {5, 4}}, 5, 4, 4, 4, Result::Stood, 1, {"blockchange"}},
    {"NoMatchSlidesBack", {}, 6, 6, 7, 6, Result::Back, 0, {"blockchange", "popup"}},
    {"RefusedCellDoesNothingNotEvenASound", {{2, 4}, {3, 4}, {4, 3}}, 4, 3, 4, 4, Result::Refused, 0, {}, true},
};

class Swap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(Swap, ResultCostAndSounds) {
    const SwapCase& c = GetParam();
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows(c.red)));
    ASSERT_TRUE(scene.RunUntilSettled());
    Item* a = scene.piece(c.x1, c.y1);
    Item* b = scene.piece(c.x2, c.y2);
    // Set after settling and before the drag, on the pressed piece and not on its partner.
    if (c.forbidFirst) a->Switch = false;
    const int moves = scene.mgr().m_CSD->limit_Move;
    testsupport::SoundRecorder sound{"blockchange", "popup"};
    // Cleared so that the result checked below must have been set by this drag.
    scene.mgr().m_SwitchResult = Result::None;

    scene.Drag(c.x1, c.y1, c.x2, c.y2);
    ASSERT_TRUE(scene.RunUntilSettled());
    EXPECT_EQ(scene.mgr().m_SwitchResult, c.result);
    EXPECT_EQ(scene.mgr().m_CSD->limit_Move, moves - c.moveCost);
    EXPECT_EQ(SwapSounds(sound), c.sounds);
    // Pieces are compared just for swaps that leave the board as it was. After one that stood, the
    // matched pieces may have burst, and the old pointers must not be read.
    if (c.result == Result::Back || c.result == Result::Refused) {
        EXPECT_EQ(scene.piece(c.x1, c.y1), a);
        EXPECT_EQ(scene.piece(c.x2, c.y2), b);
        EXPECT_EQ(a->board(), scene.cell(c.x1, c.y1));
        EXPECT_EQ(a->transform().position().x, scene.cell(c.x1, c.y1)->GetBoardPos().x);
        EXPECT_FALSE(BaseStep::isItemStep);
    }
    // The check returns a list of broken rules, so comparing with an empty list prints the broken
    // ones on failure.
    EXPECT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{});
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, Swap, ::testing::ValuesIn(kSwaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwapCombination, CombiningPiecesKeepTheirCellsAndTheMoveCounts) {
    BoardTestScene scene;
    engine::GameObject* tmpl = engine::GameObject::CreateTemplate("CombiningItem", [](engine::GameObject& go) {
        auto* it = go.AddComponent<CombiningItem>();
        it->List_KindSprite = {"a", "b", "c", "d", "e", "f"};
        it->DestoryScore = 20;
    });
    auto& rows = ItemManager::Instance()->List_Item;
    // Put in front, ahead of any row of the same kind the scene already has, and before Start
    // creates the two pieces.
    rows.insert(rows.begin(), ItemObj{ItemType::Line_X, engine::Ref<engine::GameObject>(tmpl)});
    Stage stage = testsupport::MakeStage(testsupport::FixedRows());
    stage.items[4 + 9 * 4] = ItemType::Line_X;
    stage.items[5 + 9 * 4] = ItemType::Line_X;
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    Item* a = scene.piece(4, 4);
    Item* b = scene.piece(5, 4);
    ASSERT_EQ(a->m_ItemType, ItemType::Line_X);
    const int moves = scene.mgr().m_CSD->limit_Move;
    const int combo = scene.mgr().ComboCnt;

    scene.Drag(4, 4, 5, 4);
    // Stops on the frame the combination is reported, within 60 steps. Settling first would be too
    // late: the flags and pieces checked below belong to a combination still under way.
    ASSERT_TRUE(scene.engine().StepUntil([&] { return scene.mgr().m_SwitchResult == Result::Combined; }, 60));
    // No exchange: each piece is still on its own cell; A's cell runs the combination.
    EXPECT_EQ(scene.piece(4, 4), a);
    EXPECT_EQ(scene.piece(5, 4), b);
    // The pressed piece alone takes on the partner's kind; the partner keeps None, so the
    // combination does not run twice.
    EXPECT_EQ(a->m_Conbinetype, ItemType::Line_X);
    EXPECT_EQ(b->m_Conbinetype, ItemType::None);
    EXPECT_TRUE(scene.cell(4, 4)->m_ItemBrusting);
    EXPECT_FALSE(a->m_BrustArround);
    EXPECT_EQ(scene.mgr().m_CSD->limit_Move, moves - 1);
    EXPECT_EQ(scene.mgr().ComboCnt, combo + 1);
    EXPECT_TRUE(scene.RunUntilSettled());
}

TEST(SwapAccounting, MoveAndCountersAreSpentBeforeTheEventAndTheStepFlagAfter) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows({{2, 4}, {3, 4}, {4, 3}})));
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    ItemManager& im = *ItemManager::Instance();
    const int moves = m.m_CSD->limit_Move;
    const int spiral = im.Spiral_Interval, key = im.Key_Interval;
    // The starting values are ones the event should not show, so a handler that never ran fails
    // the checks below.
    struct Seen {
        int moves = -1, spiral = -1, key = -1;
        bool itemStep = true;
        StepType step = StepType::Mission;
        int raised = 0;
    } seen;
    // Copies the state at the moment the event is raised. Reading it after settling could not tell
    // what was spent before the event from what was spent after.
    MatchManager::SwitchingApply.Add(&seen, "test", [&] {
        seen.moves = m.m_CSD->limit_Move;
        seen.spiral = im.Spiral_Interval;
        seen.key = im.Key_Interval;
        seen.itemStep = BaseStep::isItemStep;
        seen.step = m.m_StepType;
        seen.raised += 1;
    });
    // Cleared before the drag, so a flag left set by earlier play cannot be mistaken for one this
    // swap set too early.
    BaseStep::isItemStep = false;
    scene.Drag(4, 3, 4, 4);
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager::SwitchingApply.Remove(&seen, "test");
    EXPECT_EQ(seen.raised, 1);
    EXPECT_EQ(seen.moves, moves - 1);
    EXPECT_EQ(seen.spiral, spiral + 1);
    EXPECT_EQ(seen.key, key + 1);
    EXPECT_FALSE(seen.itemStep);
    EXPECT_EQ(seen.step, StepType::Wait);
}

TEST(SwapWhileSwapping, ASecondDragDuringTheAnimationIsRefused) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows({{2, 4}, {3, 4}, {4, 3}})));
    ASSERT_TRUE(scene.RunUntilSettled());
    MatchManager& m = scene.mgr();
    const int moves = m.m_CSD->limit_Move;
    scene.Drag(4, 3, 4, 4);
    // No frame has run since the drag, so this shows that the swap begins inside the touch
    // handlers.
    ASSERT_TRUE(m.IsSwitching());
    scene.engine().Step();
    ASSERT_TRUE(m.IsSwitching());
    // Still the Wait step, so the touch rule lets the press through: the swap must not.
    const int calls = m.m_SwitchCalls;
    Item* c = scene.piece(6, 6);
    Item* d = scene.piece(7, 6);
    scene.Drag(6, 6, 7, 6);
    // The call count tells the two kinds of refusal apart: it rises by one, so the drag did reach
    // the swap code and was turned down there, not by the touch rule.
    EXPECT_EQ(m.m_SwitchCalls, calls + 1);
    EXPECT_EQ(m.m_SwitchResult, Result::Refused);
    ASSERT_TRUE(scene.RunUntilSettled());
    // Two drags, one move spent: the refused one costs nothing.
    EXPECT_EQ(m.m_CSD->limit_Move, moves - 1);
    // The refused pair never moved (the cascade runs in columns 2 to 4 only).
    EXPECT_EQ(scene.piece(6, 6), c);
    EXPECT_EQ(scene.piece(7, 6), d);
    EXPECT_EQ(BoardInvariants::Check(m), std::vector<std::string>{});
}

} // namespace
