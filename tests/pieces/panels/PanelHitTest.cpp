// Which panel of a cell takes a hit: the stack is read from the top down, jam is passed
// over, and the first other panel alone decides. Every hit reaches the cell through its
// burst, so one table covers a match on the cell and beside it, a line shot, a ring of a
// cake's explosion and a booster.
#include "board/Board.h"
#include "board/BoardInvariants.h"
#include "board/MatchManager.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelTestSupport.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::FixedRows;
using testsupport::MakeStage;

enum class Source { MatchOn, MatchBeside, Shot, Ring, Booster };

const char* Name(Source s) {
    switch (s) {
    case Source::MatchOn: return "match on the cell";
    case Source::MatchBeside: return "match beside";
    case Source::Shot: return "line shot";
    case Source::Ring: return "cake ring";
    case Source::Booster: return "hammer";
    }
    return "";
}

struct HitCase {
    std::vector<std::pair<PanelType, int>> stack; // bottom first, after the floor
    Source source;
    std::vector<int> after;                       // each panel's defence once the turn settled
};

constexpr int X = 4, Y = 4;

// Lays the stack out on (4, 4), with a red run through it or just below it for a match,
// hits the cell and reads the defences once the hit has ended: before the refills, whose
// cascades could hit the cell again.
std::vector<int> Hit(const HitCase& c) {
    BoardTestScene scene;
    const bool match = c.source == Source::MatchOn || c.source == Source::MatchBeside;
    const int runY = c.source == Source::MatchBeside ? Y + 1 : Y;
    Stage stage = MakeStage(match ? FixedRows({{X - 1, runY}, {X, runY}, {X + 1, runY}}) : FixedRows());
    for (auto [type, def] : c.stack) stage.panels[X + 9 * Y].listinfo.push_back({type, def, 0, ""});
    scene.Start(stage);
    Board* cell = scene.cell(X, Y);
    switch (c.source) {
    case Source::MatchOn:
    case Source::MatchBeside:
        scene.cell(X - 1, runY)->m_MatchingCheck = true;
        scene.mgr().SetStep(StepType::Matching);
        break;
    case Source::Shot: cell->Brust(true, 0, false, false, ItemType::Line_X); break;
    case Source::Ring: cell->Brust(true, 0, true, false, ItemType::None); break;
    case Source::Booster: cell->Brust(false, 0, true, false, ItemType::None); break;
    }
    scene.engine().Step();
    EXPECT_TRUE(scene.engine().StepUntil([&] { return paneltest::BoardIdle(scene); }, 600));
    std::vector<int> out;
    for (auto [type, def] : c.stack) {
        const Panel* p = cell->GetPanel(type);
        out.push_back(p ? p->Defence : 0);
    }
    EXPECT_TRUE(paneltest::RunUntilIdle(scene));
    EXPECT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{});
    return out;
}

TEST(PanelHit, TheTopPanelThatCanBeHitTakesTheHitAndNoOther) {
    using P = PanelType;
    const HitCase cases[] = {
        // A floor layer under the piece: hit with its piece, never from beside.
        {{{P::Wafer_floor, 3}}, Source::MatchOn, {2}},
        {{{P::Wafer_floor, 3}}, Source::MatchBeside, {3}},
        {{{P::Wafer_floor, 3}}, Source::Shot, {2}},
        {{{P::Wafer_floor, 3}}, Source::Ring, {2}},
        {{{P::Wafer_floor, 3}}, Source::Booster, {2}},
        // A cage over the piece takes the hit; the layer under it waits its turn.
        {{{P::Wafer_floor, 3}, {P::Lolly_Cage, 3}}, Source::MatchOn, {3, 2}},
        {{{P::Wafer_floor, 3}, {P::Lolly_Cage, 3}}, Source::Shot, {3, 2}},
        {{{P::Wafer_floor, 3}, {P::Lolly_Cage, 3}}, Source::Booster, {3, 2}},
        {{{P::Lolly_Cage, 3}}, Source::MatchBeside, {3}},
        {{{P::Ice_Cage, 3}}, Source::MatchBeside, {2}},
        // A block in place of a piece breaks from beside as well.
        {{{P::Bread_Block, 3}}, Source::MatchBeside, {2}},
        {{{P::Bread_Block, 3}}, Source::Ring, {2}},
        {{{P::Bread_Block, 3}}, Source::Shot, {2}},
        // Jam on top is passed over to the panel below; enemy jam on top stops the hit.
        {{{P::Wafer_floor, 3}, {P::Jam, -1}}, Source::Shot, {2, -1}},
        {{{P::Wafer_floor, 3}, {P::Jam, -1}}, Source::MatchOn, {2, -1}},
        {{{P::Wafer_floor, 3}, {P::EnemyJam, -1}}, Source::Shot, {3, -1}},
        {{{P::Wafer_floor, 3}, {P::EnemyJam, -1}}, Source::Booster, {3, -1}},
        // A fixed block takes nothing.
        {{{P::Fixed_Block, 1}}, Source::Booster, {1}},
        {{{P::Fixed_Block, 1}}, Source::MatchBeside, {1}},
    };
    for (const HitCase& c : cases) {
        std::string label = std::string(Name(c.source)) + " on";
        for (auto [type, def] : c.stack) label += std::string(" ") + ToString(type) + "(" + std::to_string(def) + ")";
        SCOPED_TRACE(label);
        EXPECT_EQ(Hit(c), c.after);
    }
}

} // namespace
