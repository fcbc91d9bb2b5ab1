/*
 * Plays whole boards holding ice cream panels and checks how they grow after a move that left them
 * alone, and how they lose layers when hit. IceCreamStage turns a list of sources into a stage,
 * QuietMove plays a turn in the top row, and the block list read before and after shows what grew.
 * The goal count lives in the MissionManager singleton, so it is read after the scene has started.
 * Sound, call and log recorders are created before the action whose output they must hold.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/Log.h"
#include "pieces/items/Item.h"
#include "pieces/panels/IceCreamPanel.h"
#include "pieces/panels/PanelTestSupport.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"
#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::CallRecorder;
using testsupport::FixedRows;
using testsupport::MakeStage;
using testsupport::SoundRecorder;

struct Source {
    int x, y;
    PanelType type;
    int layers;
};

Stage IceCreamStage(const std::vector<Source>& sources, std::vector<std::string> rows = FixedRows()) {
    Stage stage = MakeStage(rows);
    stage.missionType = MissionType::IceCream;
    stage.isOrderNMission = false;
    stage.isIceCreamMission = true;
    stage.missionInfo = {{MissionType::IceCream, MissionKind::IceCream, 40}};
    for (const Source& s : sources) {
        // The layers go into the panel's defence. The cell's piece is set to None as well, because
        // ice cream stands in place of a piece.
        stage.panels[static_cast<size_t>(s.x + 9 * s.y)].listinfo.push_back({s.type, s.layers, 0, ""});
        stage.items[static_cast<size_t>(s.x + 9 * s.y)] = ItemType::None;
    }
    return stage;
}

// Holes beside the bottom-right corner: a block there can never grow.
std::vector<std::string> CornerRows() {
    auto rows = FixedRows();
    // Rows are indexed [y][x], so these holes are (7, 8) and (8, 7), the only side neighbours (8,
    // 8) has on the board.
    rows[8][7] = '#';
    rows[7][8] = '#';
    return rows;
}

int IceCreamLeft() {
    for (const MissionInfo& goal : MissionManager::Instance()->List_MsInfo_PC)
        if (goal.kind == MissionKind::IceCream) return goal.count;
    // -1 tells a stage without an ice cream goal from one whose goal has reached 0.
    return -1;
}

// The block layers on the board, cell by cell ("" for none).
std::vector<int> Blocks(const BoardTestScene& scene) {
    // Each entry packs cell index and defence: three layers on (4, 6) give (4 + 9 * 6) * 10 + 3 =
    // 583. This holds for defences 0 to 9.
    std::vector<int> out;
    for (int i = 0; i < 81; ++i)
        if (const Panel* p = scene.cell(i % 9, i / 9)->GetPanel(PanelType::IceCream_Block)) out.push_back(i * 10 + p->Defence);
    return out;
}

// The top row's spare move: orange to (2, 0) makes three in a row far from the ice cream.
void QuietMove(BoardTestScene& scene) {
    scene.Drag(3, 0, 2, 0);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(paneltest::RunUntilIdle(scene));
}

struct GrowCase {
    const char* name;
    std::vector<Source> sources;
    int grown;     // cells that gained a block
    int layers;    // layers of the new block
};

TEST(IceCream, AQuietMoveGrowsOneBlockWithItsSourcesLayersAndAddsThemToTheGoal) {
    const GrowCase cases[] = {
        {"one-layer block", {{4, 6, PanelType::IceCream_Block, 1}}, 1, 1},
        {"three-layer block", {{4, 6, PanelType::IceCream_Block, 3}}, 1, 3},
        // A block that cannot grow keeps the goal open.
        {"creator", {{4, 6, PanelType::IceCream_Creator, 1}, {8, 8, PanelType::IceCream_Block, 1}}, 1, 1},
    };
    for (const GrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardTestScene scene;
        SoundRecorder sound;
        scene.Start(IceCreamStage(c.sources, CornerRows()));
        ASSERT_TRUE(scene.RunUntilSettled());
        // Read once the board has settled, so that only the quiet move can account for a
        // difference.
        const auto before = Blocks(scene);
        const int goal = IceCreamLeft();
        QuietMove(scene);
        const auto after = Blocks(scene);
        ASSERT_EQ(after.size(), before.size() + static_cast<size_t>(c.grown));
        int made = -1;
        // A grown block is an entry missing from the earlier list. The defence is part of the
        // entry, so an old block with changed layers would show up here too.
        for (int b : after)
            if (std::find(before.begin(), before.end(), b) == before.end()) made = b;
        const int cell = made / 10;
        EXPECT_EQ(made % 10, c.layers);
        // Cell 57 is (3, 6), at distance 1 from (4, 6). In the creator case this also ties the new
        // block to the creator, not to the corner block.
        EXPECT_EQ(std::abs(cell % 9 - 4) + std::abs(cell / 9 - 6), 1) << cell; // a side neighbour
        EXPECT_EQ(scene.cell(cell % 9, cell / 9)->m_Item.Get(), nullptr);
        EXPECT_EQ(IceCreamLeft(), goal + c.layers);
        EXPECT_TRUE(sound.Played("icecream_grows"));
    }
}

std::vector<int> BlockCells(const BoardTestScene& scene) {
    std::vector<int> out;
    // Dropping the last digit leaves the cell, 583 to 58, for checks where layers may change.
    for (int b : Blocks(scene)) out.push_back(b / 10);
    return out;
}

TEST(IceCream, NothingGrowsAfterAMoveThatHitIceCreamOrWhereNoNeighbourCanTakeIt) {
    {
        SCOPED_TRACE("a layer hit beside the move's match");
        BoardTestScene scene;
        // (1, 1) lies right under the top row's match and has layers enough to outlast the hit.
        // (6, 6) has room to grow, so its staying alone shows that one hit holds back growth for
        // the whole board.
        scene.Start(IceCreamStage({{1, 1, PanelType::IceCream_Block, 3}, {6, 6, PanelType::IceCream_Block, 1}}));
        ASSERT_TRUE(scene.RunUntilSettled());
        QuietMove(scene);
        EXPECT_EQ(BlockCells(scene), (std::vector<int>{10, 60}));
        EXPECT_LT(scene.cell(1, 1)->GetPanel(PanelType::IceCream_Block)->Defence, 3);
    }
    {
        SCOPED_TRACE("a corner block between holes");
        BoardTestScene scene;
        scene.Start(IceCreamStage({{8, 8, PanelType::IceCream_Block, 1}}, CornerRows()));
        ASSERT_TRUE(scene.RunUntilSettled());
        QuietMove(scene);
        EXPECT_EQ(BlockCells(scene), (std::vector<int>{80}));
    }
    {
        SCOPED_TRACE("a block with no layer is no source");
        BoardTestScene scene;
        scene.Start(IceCreamStage({{8, 8, PanelType::IceCream_Block, 1}}, CornerRows()));
        ASSERT_TRUE(scene.RunUntilSettled());
        scene.cell(4, 6)->ItemDestroy();
        // Cell 58 has neighbours that could take a block, so only its missing layers keep it from
        // growing.
        scene.cell(4, 6)->GenPanel(PanelType::IceCream_Block, 0, 0, "");
        engine::LogCapture log;
        QuietMove(scene);
        EXPECT_TRUE(log.Contains("이게머지? defence가 0인 아이스크림을 복사???"));
        EXPECT_EQ(BlockCells(scene), (std::vector<int>{58, 80}));
    }
}

TEST(IceCream, TheLastLayerPlaysItsThreeBreakEffectsAndTheBlockGoes) {
    BoardTestScene scene;
    SoundRecorder sound;
    // A second block keeps the goal open.
    scene.Start(IceCreamStage({{4, 6, PanelType::IceCream_Block, 2}, {0, 8, PanelType::IceCream_Block, 3}}));
    ASSERT_TRUE(scene.RunUntilSettled());
    const int goal = IceCreamLeft();
    std::vector<std::vector<int>> variants;
    for (int hit = 0; hit < 2; ++hit) {
        // A new recorder for each hit keeps the effects of the two hits apart.
        CallRecorder calls;
        scene.cell(4, 6)->Brust(false, 0, true, false, ItemType::None);
        ASSERT_TRUE(paneltest::RunUntilIdle(scene));
        std::vector<int> v;
        for (const auto& call : calls.Of("EffectManager", "IceCreamEffect")) v.push_back(static_cast<int>(call.a));
        variants.push_back(v);
    }
    EXPECT_EQ(variants, (std::vector<std::vector<int>>{{3}, {0, 1, 2}}));
    EXPECT_TRUE(sound.Played("icecream_removed"));
    EXPECT_EQ(scene.cell(4, 6)->GetPanel(PanelType::IceCream_Block), nullptr);
    // One off the goal for each layer broken, two in all.
    EXPECT_EQ(IceCreamLeft(), goal - 2);
}

} // namespace
