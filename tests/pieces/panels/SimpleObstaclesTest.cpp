/*
 * Hits the simple obstacles of a board and checks what each hit plays, what it counts for and when
 * the obstacle goes. The first test runs a table of layered obstacles and removes them one layer
 * at a time with the hammer. The other two cover crackers, which break by colour or by a burst on
 * their own cell. The obstacle under test is put into the Stage before the scene starts, and the
 * table tests let the board come to rest before they compare, since effects, sounds and goal
 * counts arrive over several frames.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/Log.h"
#include "pieces/items/Item.h"
#include "pieces/panels/CrackerPanel.h"
#include "pieces/panels/Panel.h"
#include "stages/MissionManager.h"
#include "pieces/panels/PanelTestSupport.h"
#include "support/BoardTestScene.h"
#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::CallRecorder;
using testsupport::FixedRows;
using testsupport::MakeStage;
using testsupport::SoundRecorder;

// Only these clips are compared, so sounds that pieces or the board play in the same turn do not
// disturb the expected lists.
const std::set<std::string> kObstacleClips = {"w_crush", "cage_destroy", "cage_destroy1", "ice_crush",
                                              "defense_destroy", "cracker_destroy"};

// Gives what is left of the first goal of this kind, or -1 when the stage has none, which keeps a
// missing goal apart from one already at 0.
int GoalLeft(MissionKind kind) {
    for (const MissionInfo& goal : MissionManager::Instance()->List_MsInfo_PC)
        if (goal.kind == kind) return goal.count;
    return -1;
}

// One obstacle with its expected hits. effects and sounds need one entry per hit, and as many as
// defence: the loop runs over effects, reads sounds at the same index and expects the panel to be
// gone at the end.
struct LayerCase {
    PanelType type;
    int defence;
    MissionType family;
    MissionKind kind;
    // Per hit: the effects it plays as "Name:variant", then its sound ("" for none).
    std::vector<std::vector<std::string>> effects;
    std::vector<std::string> sounds;
};

// Hits the obstacle on (4, 4) with the hammer until it is gone, a settled turn after each.
TEST(SimpleObstacles, EachLayerPlaysItsVariantAndSoundAndCountsForItsGoal) {
    using P = PanelType;
    // The variant follows the layers left before the hit. Bread with d layers above one plays 2 *
    // (d - 2) and the number after it: 5 layers give 6 and 7, 2 layers give 0 and 1. Its last
    // layer plays a different effect, BreadEffect, once.
    const LayerCase cases[] = {
        {P::Wafer_floor, 3, MissionType::Wafer, MissionKind::Wafer,
         {{"WaferEffect:2"}, {"WaferEffect:1"}, {"WaferEffect:-1"}}, {"w_crush", "w_crush", "w_crush"}},
        {P::Lolly_Cage, 2, MissionType::OrderN, MissionKind::LollyCage,
         {{"LollyCageEffect:3"}, {"LollyCageEffect:0"}}, {"cage_destroy1", "cage_destroy"}},
        {P::Ice_Cage, 2, MissionType::OrderN, MissionKind::IceCage,
         {{"IceCageEffect:1"}, {"IceCageEffect:0"}}, {"ice_crush", "ice_crush"}},
        {P::Bread_Block, 5, MissionType::OrderN, MissionKind::Bread,
         {{"BreadEffect1:6", "BreadEffect1:7"},
          {"BreadEffect1:4", "BreadEffect1:5"},
          {"BreadEffect1:2", "BreadEffect1:3"},
          {"BreadEffect1:0", "BreadEffect1:1"},
          {"BreadEffect:0"}},
         {"defense_destroy", "defense_destroy", "defense_destroy", "defense_destroy", "defense_destroy"}},
    };
    // BreadEffect and BreadEffect1 are separate names here, so the last hit on bread cannot pass
    // for one of the earlier ones.
    const std::set<std::string> effectNames = {"WaferEffect", "LollyCageEffect", "IceCageEffect", "BreadEffect",
                                               "BreadEffect1"};
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        BoardTestScene scene;
        SoundRecorder sound;
        Stage stage = MakeStage(FixedRows());
        stage.panels[40].listinfo.push_back({c.type, c.defence, 0, ""});
        stage.isWaferMission = c.family == MissionType::Wafer;
        // The goal of 10 is above the largest layer count, 5, so no case can use it up.
        stage.missionInfo.push_back({c.family, c.kind, 10});
        scene.Start(stage);
        Board* cell = scene.cell(4, 4);
        // Read after Start, so the final check measures only what the hits took off.
        const int before = GoalLeft(c.kind);
        for (size_t hit = 0; hit < c.effects.size(); ++hit) {
            SCOPED_TRACE("hit " + std::to_string(hit + 1));
            // The call recorder is new for each hit, while the sound recorder lives for the whole
            // case and has to be cleared by hand.
            CallRecorder calls;
            sound.Clear();
            // The obstacle has to be there before every listed hit; one that breaks a layer too
            // early stops the case here.
            ASSERT_NE(cell->GetPanel(c.type), nullptr);
            cell->Brust(false, 0, true, false, ItemType::None);
            ASSERT_TRUE(paneltest::RunUntilIdle(scene));
            std::vector<std::string> played;
            for (const auto& call : calls.Of("EffectManager"))
                if (effectNames.count(call.name)) played.push_back(call.name + ":" + std::to_string(call.a));
            // The order counts too: the two bread effects must come in the listed order.
            EXPECT_EQ(played, c.effects[hit]);
            std::vector<std::string> clips;
            for (const std::string& clip : sound.Effects())
                if (kObstacleClips.count(clip)) clips.push_back(clip);
            EXPECT_EQ(clips, std::vector<std::string>{c.sounds[hit]});
        }
        EXPECT_EQ(cell->GetPanel(c.type), nullptr);
        // Each layer removed counts once, so five layers of bread lower the goal by 5 and not by
        // 1.
        EXPECT_EQ(GoalLeft(c.kind), before - c.defence);
    }
}

struct CrackerCase {
    const char* name;
    int code;          // the stage's colour code
    ColorType matched; // colour of the run beside it; None for a line shot through its cell
    bool breaks;
};

// A cracker can break in two ways: a match of its own colour in a neighbouring cell, or a burst on
// its cell whatever the colour. The blue run beside a red cracker shows that a neighbouring match
// alone is not enough.
TEST(SimpleObstacles, ACrackerBreaksByABurstOnItsCellOrAMatchOfItsColourBeside) {
    const CrackerCase cases[] = {
        {"red beside a red run", 1, ColorType::RED, true},
        {"red beside a blue run", 1, ColorType::BLUE, false},
        {"red under a line shot", 1, ColorType::None, true},
        {"blue beside a blue run", 4, ColorType::BLUE, true},
    };
    for (const CrackerCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardTestScene scene;
        SoundRecorder sound;
        // These three cells form the row just below the cracker, and the middle one, (4, 5),
        // shares an edge with its cell.
        Stage stage = MakeStage(FixedRows({{3, 5}, {4, 5}, {5, 5}}));
        stage.panels[40].listinfo.push_back({PanelType::Cracker, c.code, 0, ""});
        scene.Start(stage);
        auto* cracker = dynamic_cast<CrackerPanel*>(scene.cell(4, 4)->GetPanel(PanelType::Cracker));
        ASSERT_NE(cracker, nullptr);
        // Codes 1 and 4 are the ColorType values themselves; code 7, used in the next test, draws
        // a colour instead.
        EXPECT_EQ(cracker->m_Color, static_cast<ColorType>(c.code));
        if (c.matched == ColorType::None) {
            scene.cell(4, 4)->Brust(true, 0, false, false, ItemType::Line_X);
        } else {
            for (int x = 3; x <= 5; ++x) scene.piece(x, 5)->m_Color = c.matched;
            // Flagging one cell of the run and moving the board to the matching step gets the run
            // matched without a player's move.
            scene.cell(3, 5)->m_MatchingCheck = true;
            scene.mgr().SetStep(StepType::Matching);
        }
        ASSERT_TRUE(paneltest::RunUntilIdle(scene));
        // Compared with the expected flag in both directions, so a cracker that breaks when it
        // should stay fails as well.
        EXPECT_EQ(scene.cell(4, 4)->GetPanel(PanelType::Cracker) == nullptr, c.breaks);
        EXPECT_EQ(sound.Played("cracker_destroy"), c.breaks);
    }
}

TEST(SimpleObstacles, ARandomCrackerTakesAnAppearingColourAndANeighbourWithoutAPieceDoesNotBreakIt) {
    BoardTestScene scene;
    Stage stage = MakeStage(FixedRows());
    // The list starts at the first colour: entry 0 is RED, 2 is GREEN and 3 is BLUE, the three
    // colours accepted below.
    stage.appearColor = {true, false, true, true, false, false};
    // Six crackers on (1, 1) to (6, 1) give six draws in one start, which makes a draw outside the
    // appearing colours more likely to show.
    for (int cell : {10, 11, 12, 13, 14, 15}) stage.panels[static_cast<size_t>(cell)].listinfo.push_back({PanelType::Cracker, 7, 0, ""});
    scene.Start(stage);
    for (int cell : {10, 11, 12, 13, 14, 15}) {
        auto* cracker = dynamic_cast<CrackerPanel*>(scene.cell(cell % 9, cell / 9)->GetPanel(PanelType::Cracker));
        ASSERT_NE(cracker, nullptr);
        EXPECT_TRUE(cracker->m_Color == ColorType::RED || cracker->m_Color == ColorType::GREEN ||
                    cracker->m_Color == ColorType::BLUE)
            << static_cast<int>(cracker->m_Color);
    }
    Board* empty = scene.cell(1, 2);
    // (1, 2) lies right below the cracker on (1, 1). Without its piece there is no colour to
    // compare, which is the case the burst below brings about.
    empty->ItemDestroy();
    auto* cracker = scene.cell(1, 1)->GetPanel(PanelType::Cracker);
    engine::LogCapture log;
    // hit starts as true so that only the callback can turn it false, and answered shows that the
    // callback ran at all. No frame is stepped, so the answer has to come within the call.
    bool answered = false, hit = true;
    cracker->Brust(empty, [&](bool isbrust, Panel*) {
        answered = true;
        hit = isbrust;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(hit);
    EXPECT_TRUE(log.Contains("아이템은 무조껀 있을꺼라고 예상했는데 어떻게 타는거지??"));
    EXPECT_GT(cracker->Defence, 0);
}

} // namespace
