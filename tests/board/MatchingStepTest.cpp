#include "board/Board.h"
#include "board/MatchDefine.h"
#include "board/MatchManager.h"
#include "board/steps/MatchingStep.h"
#include "pieces/items/Item.h"
#include "pieces/items/ItemManager.h"
#include "pvp/PVP_Manager.h"
#include "support/BoardTestScene.h"
#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using Cells = std::vector<std::pair<int, int>>;

struct ShapeCase {
    const char* name;
    Cells red;                   // the red shape on a board without any other match
    std::pair<int, int> c;       // the cell the matching step examines
    ItemType made;               // the special piece the match leaves (None: none)
    std::pair<int, int> receiver;
    Cells bursting;              // the cells of the match
    bool cUnburstable = false;   // c's piece cannot be burst
};

Cells Row(int x0, int x1, int y) {
    Cells out;
    for (int x = x0; x <= x1; ++x) out.emplace_back(x, y);
    return out;
}
Cells Col(int x, int y0, int y1) {
    Cells out;
    for (int y = y0; y <= y1; ++y) out.emplace_back(x, y);
    return out;
}
Cells Join(Cells a, const Cells& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Cells kSquare{{3, 3}, {4, 3}, {3, 4}, {4, 4}};

const ShapeCase kShapes[] = {
    {"ThreeInARow", Row(2, 4, 4), {3, 4}, ItemType::None, {3, 4}, Row(2, 4, 4)},
    {"FourInARowLeavesLineY", Row(2, 5, 4), {3, 4}, ItemType::Line_Y, {3, 4}, Row(2, 5, 4)},
    {"FourInAColumnLeavesLineX", Col(4, 2, 5), {4, 3}, ItemType::Line_X, {4, 3}, Col(4, 2, 5)},
    {"FiveLeavesRainbow", Row(2, 6, 4), {4, 4}, ItemType::Rainbow, {4, 4}, Row(2, 6, 4)},
    {"FiveCrossedByThreeIsARainbowOfSeven", Join(Row(2, 6, 4), {{4, 3}, {4, 5}}), {4, 4}, ItemType::Rainbow, {4, 4},
     Join(Row(2, 6, 4), {{4, 3}, {4, 5}})},
    {"LAtItsCornerLeavesBomb", Join(Row(2, 4, 2), Col(2, 3, 4)), {2, 2}, ItemType::Bomb, {2, 2},
     Join(Row(2, 4, 2), Col(2, 3, 4))},
    {"TAtItsCrossingLeavesLineC", Join(Row(2, 4, 2), Col(3, 3, 4)), {3, 2}, ItemType::Line_C, {3, 2},
     Join(Row(2, 4, 2), Col(3, 3, 4))},
    {"SquareLeavesButterfly", kSquare, {3, 3}, ItemType::Butterfly, {3, 3}, kSquare},
    {"SquareBeatsARunOfThree", Join(kSquare, {{5, 3}}), {3, 3}, ItemType::Butterfly, {3, 3}, kSquare},
    {"UnburstableCellPassesThePieceOnInListOrder", Row(2, 5, 4), {3, 4}, ItemType::Line_Y, {2, 4},
     {{2, 4}, {4, 4}, {5, 4}}, true},
};

class SpecialPieceChoice : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SpecialPieceChoice, ShapeLeavesItsPieceOnTheReceivingCell) {
    const ShapeCase& sc = GetParam();
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows(sc.red)));
    ASSERT_TRUE(scene.RunUntilSettled());
    // The starting board is never searched, so the shape is still there.
    for (auto [x, y] : sc.red) ASSERT_EQ(scene.piece(x, y)->m_Color, ColorType::RED) << x << "," << y;
    if (sc.cUnburstable) scene.piece(sc.c.first, sc.c.second)->m_Brust = false;

    scene.cell(sc.c.first, sc.c.second)->m_MatchingCheck = true;
    scene.mgr().SetStep(StepType::Matching);
    scene.engine().Step();

    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const Board* b = scene.cell(x, y);
            const bool receiver = sc.made != ItemType::None && std::pair(x, y) == sc.receiver;
            EXPECT_EQ(b->m_NextItemType, receiver ? sc.made : ItemType::None) << x << "," << y;
            bool inMatch = false;
            for (auto p : sc.bursting) inMatch |= p == std::pair(x, y);
            EXPECT_EQ(b->m_ItemBrusting, inMatch) << x << "," << y;
        }

    if (sc.made == ItemType::None || !ItemManager::Instance()->HasTemplate(sc.made)) return;
    // Made when the receiving cell's burst completes, in the colour of the piece there.
    Board* r = scene.cell(sc.receiver.first, sc.receiver.second);
    ASSERT_TRUE(scene.engine().StepUntil([r] { return r->m_NextItemType == ItemType::None; }, 120));
    ASSERT_TRUE(r->IsItemExist());
    EXPECT_EQ(r->m_Item->m_ItemType, sc.made);
    EXPECT_EQ(r->m_Item->m_Color, sc.made == ItemType::Rainbow ? ColorType::None : ColorType::RED);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpecialPieceChoice, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatchingStep, NoFallAndNoSearchWhileASpecialEffectHoldsTheBoard) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows(Row(2, 4, 4))));
    ASSERT_TRUE(scene.RunUntilSettled());
    scene.cell(3, 4)->m_MatchingCheck = true;
    scene.mgr().SpecialEffect = true;
    scene.mgr().SetStep(StepType::Matching);
    scene.engine().StepFrames(5);
    EXPECT_FALSE(scene.cell(3, 4)->m_ItemBrusting);
    EXPECT_TRUE(scene.cell(3, 4)->m_MatchingCheck);
    scene.mgr().SpecialEffect = false;
    scene.engine().Step();
    EXPECT_TRUE(scene.cell(3, 4)->m_ItemBrusting);
    EXPECT_TRUE(scene.RunUntilSettled());
}

// The cells marked in one frame burst in cell order, not in the order the passes found their
// matches (the four in a row, found by the line pass, lies below the run of three). A versus
// match reports each cell as it is matched and again as its burst starts.
TEST(MatchingStep, MarkedCellsBurstInCellOrder) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows(Join(Row(2, 5, 6), Row(2, 4, 1)))));
    ASSERT_TRUE(scene.RunUntilSettled());
    Gemvar::Net::PVP_Manager::Instance()->isPlayingPVP = true;
    scene.cell(3, 6)->m_MatchingCheck = true;
    scene.cell(3, 1)->m_MatchingCheck = true;
    testsupport::CallRecorder calls;
    scene.mgr().SetStep(StepType::Matching);
    scene.engine().Step();
    Gemvar::Net::PVP_Manager::Instance()->isPlayingPVP = false;
    std::vector<int> reported;
    for (const ManagerCall& c : calls.Of("PVP_Manager", "SendItemBurst"))
        reported.push_back(static_cast<const Board*>(c.target)->Index());
    ASSERT_EQ(reported.size(), 14u);
    const std::vector<int> matched(reported.begin(), reported.begin() + 7);
    const std::vector<int> burst(reported.begin() + 7, reported.end());
    EXPECT_EQ(matched.front() / MatchDefine::MaxX, 6) << "the line pass comes first";
    EXPECT_EQ(burst, (std::vector<int>{11, 12, 13, 56, 57, 58, 59}));
}

// With the shortcuts taken, the search stops collecting marked cells once it has as many as
// are marked: a mark with no match on the way and the last cell's mark are both still seen.
TEST(MatchingStep, EveryMarkedCellIsSearchedWithTheShortcutsTaken) {
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows(Join(Row(2, 4, 1), Row(6, 8, 8)))));
    ASSERT_TRUE(scene.RunUntilSettled());
    const bool checking = MatchingStep::s_CheckSkips;
    MatchingStep::s_CheckSkips = false;
    scene.cell(3, 1)->m_MatchingCheck = true;
    scene.cell(0, 5)->m_MatchingCheck = true; // no match there
    scene.cell(8, 8)->m_MatchingCheck = true; // the board's last cell
    scene.mgr().SetStep(StepType::Matching);
    scene.engine().Step();
    MatchingStep::s_CheckSkips = checking;
    for (auto [x, y] : Join(Row(2, 4, 1), Row(6, 8, 8))) EXPECT_TRUE(scene.cell(x, y)->m_ItemBrusting) << x << "," << y;
    EXPECT_FALSE(scene.cell(0, 5)->m_ItemBrusting);
    EXPECT_FALSE(scene.cell(0, 5)->m_MatchingCheck);
    EXPECT_EQ(TurnFlag::Marked(), 0);
    EXPECT_TRUE(scene.RunUntilSettled());
}

// A match taken marks its cells as done: a marked cell inside it makes no second match, while
// a shape further on in a later pass is still found (the square comes before the run).
TEST(MatchingStep, ACellOfATakenMatchIsNotSearchedAgain) {
    BoardTestScene scene;
    const Cells square{{6, 6}, {7, 6}, {6, 7}, {7, 7}};
    scene.Start(testsupport::MakeStage(testsupport::FixedRows(Join(Row(2, 5, 4), square))));
    ASSERT_TRUE(scene.RunUntilSettled());
    const bool checking = MatchingStep::s_CheckSkips;
    MatchingStep::s_CheckSkips = false;
    for (auto [x, y] : Cells{{3, 4}, {4, 4}, {6, 6}}) scene.cell(x, y)->m_MatchingCheck = true;
    scene.mgr().SetStep(StepType::Matching);
    scene.engine().Step();
    MatchingStep::s_CheckSkips = checking;
    EXPECT_EQ(scene.cell(3, 4)->m_NextItemType, ItemType::Line_Y);
    EXPECT_EQ(scene.cell(4, 4)->m_NextItemType, ItemType::None);
    EXPECT_EQ(scene.cell(6, 6)->m_NextItemType, ItemType::Butterfly);
    for (auto [x, y] : Join(Row(2, 5, 4), square)) EXPECT_TRUE(scene.cell(x, y)->m_ItemBrusting) << x << "," << y;
    EXPECT_EQ(TurnFlag::Marked(), 0);
    EXPECT_TRUE(scene.RunUntilSettled());
}

// The step hands over only in the frame no cell is busy, whichever cell was busy before:
// each row is the cells busy in one frame (by index; a burst count or a drop mark).
TEST(MatchingStep, HandsOverOnlyOnceNoCellIsBusy) {
    const std::vector<std::vector<int>> frames{{10, 60}, {60}, {5, 70}, {70}, {}};
    BoardTestScene scene;
    scene.Start(testsupport::MakeStage(testsupport::FixedRows()));
    ASSERT_TRUE(scene.RunUntilSettled());
    scene.mgr().SetStep(StepType::Matching);
    std::vector<Board*> busy;
    for (size_t f = 0; f < frames.size(); ++f) {
        for (Board* b : busy) b->m_PanelBrusting_Ctn = 0, b->m_DropAnim = false;
        busy.clear();
        for (int i : frames[f]) {
            Board* b = scene.cell(i % MatchDefine::MaxX, i / MatchDefine::MaxX);
            if (i % 2 == 0) b->m_PanelBrusting_Ctn = 1;
            else b->m_DropAnim = true;
            busy.push_back(b);
        }
        scene.engine().Step();
        EXPECT_EQ(scene.mgr().m_StepType == StepType::Matching, !frames[f].empty()) << "frame " << f;
    }
    EXPECT_TRUE(scene.RunUntilSettled());
}

} // namespace
