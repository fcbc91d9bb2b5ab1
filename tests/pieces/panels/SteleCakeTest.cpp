/*
 * Covers the two obstacles that span several cells: the stele, hidden under covers, and the cake,
 * built from four parts. Both are laid out by adding one panel per cell to the Stage before the
 * scene starts, and the cells are then hit one by one. The stele tests check that one shared panel
 * is found, sounded and counted once, after its last cover goes. The cake tests check the hit that
 * sets off the explosion, the timing of the rings it sends out, and how its parts answer while a
 * cake is exploding.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "support/PowerPieceScene.h"
#include "pieces/abilities/AbilityManager.h"
#include "pieces/panels/CakePanel.h"
#include "pieces/panels/PanelTestSupport.h"
#include "pieces/panels/StelePanel.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"
#include "support/CallRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::FixedRows;
using testsupport::MakeStage;
using testsupport::SoundRecorder;

// Adds a panel on top of those the cell already has, so the order of calls is the order of the
// stack. cell is x + 9 * y: 30 is (3, 3) and 40 is (4, 4).
void AddPanel(Stage& stage, int cell, PanelType type, int def, int val = 0) {
    stage.panels[static_cast<size_t>(cell)].listinfo.push_back({type, def, val, ""});
}

// -1 stands for a stage without a stele goal, so it cannot be mistaken for a finished one.
int SteleLeft() {
    for (const MissionInfo& goal : MissionManager::Instance()->List_MsInfo_PC)
        if (goal.kind == MissionKind::Stele) return goal.count;
    return -1;
}

// Hits one cell and waits for the board to rest, so that calls in a row are separate turns. A
// failed ASSERT_TRUE ends only this helper, not the test that called it, and it needs the function
// to return void.
void Hammer(BoardTestScene& scene, int cell) {
    scene.cell(cell % 9, cell / 9)->Brust(false, 0, true, false, ItemType::None);
    ASSERT_TRUE(paneltest::RunUntilIdle(scene));
}

TEST(Stele, IsFoundWhenItsLastCoverLosesItsLastHitAndCountsOnce) {
    BoardTestScene scene;
    SoundRecorder sound;
    Stage stage = MakeStage(FixedRows());
    stage.missionInfo.push_back({MissionType::Stele, MissionKind::Stele, 2});
    // These cells are the 2 x 2 block from (3, 3) to (4, 4).
    const int cells[] = {30, 31, 39, 40};
    // The third cover, on cell 39, takes two hits while the others take one, so a single round
    // leaves exactly that one in place.
    const int covers[] = {1, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        // Every part carries the same value 30, the number of the block's first cell.
        AddPanel(stage, cells[i], PanelType::Stele, 3, 30);
        AddPanel(stage, cells[i], PanelType::Stele_Hide, covers[i]);
    }
    scene.Start(stage);
    auto* stele = dynamic_cast<StelePanel*>(scene.cell(3, 3)->GetPanel(PanelType::Stele));
    ASSERT_NE(stele, nullptr);
    ASSERT_EQ(stele->m_ListSteleBoard.size(), 4u);
    // The four cells answer with the same object, not with four equal ones.
    for (int c : cells) EXPECT_EQ(scene.cell(c % 9, c / 9)->GetPanel(PanelType::Stele), stele);
    const int before = SteleLeft();
    // One hit on each cell removes three covers and takes the one on 39 from 2 to 1, so the stele
    // must still be hidden.
    for (int c : {30, 31, 39, 40}) Hammer(scene, c);
    for (int c : cells) EXPECT_EQ(scene.cell(c % 9, c / 9)->GetPanel(PanelType::Stele), stele) << c;
    EXPECT_FALSE(sound.Played("slate_find"));
    // The fifth hit takes the last cover away, and the stele leaves all four cells together.
    Hammer(scene, 39);
    for (int c : cells) EXPECT_EQ(scene.cell(c % 9, c / 9)->GetPanel(PanelType::Stele), nullptr) << c;
    const auto clips = sound.Effects();
    // One clip and one goal point for the whole stele; doing either per cell would give 4.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "slate_find"), 1);
    EXPECT_EQ(SteleLeft(), before - 1);
}

// The stele used to give no answer at all, so a burst that reached it would hold its cell
// for ever; it answers "no hit" now, found or not.
TEST(Stele, AnswersEveryBurstAndCentresItsPicture) {
    BoardTestScene scene;
    Stage stage = MakeStage(FixedRows());
    // A block three cells wide and two high, from (0, 0) to (2, 1).
    for (int c : {0, 1, 2, 9, 10, 11}) {
        AddPanel(stage, c, PanelType::Stele, 4, 0);
        AddPanel(stage, c, PanelType::Stele_Hide, 1);
    }
    scene.Start(stage);
    auto* stele = dynamic_cast<StelePanel*>(scene.cell(0, 0)->GetPanel(PanelType::Stele));
    ASSERT_NE(stele, nullptr);
    EXPECT_EQ(stele->m_ListSteleBoard.size(), 6u);
    const engine::Vec3 picture = stele->m_SpriteRender->gameObject().transform().localPosition();
    // The picture hangs on the first cell and is moved to the middle of the block. With cells of
    // 0.72, the middle of three columns is one cell to the right, 0.72, and the middle of two rows
    // is half a cell down, -0.36.
    EXPECT_FLOAT_EQ(picture.x, 0.72f);
    EXPECT_FLOAT_EQ(picture.y, -0.36f);
    EXPECT_FALSE(stele->PanelBrust);
    // Counted and not just flagged, so that a second answer to the same burst fails too.
    int answers = 0;
    bool hit = true;
    stele->Brust(nullptr, [&](bool isbrust, Panel*) {
        ++answers;
        hit = isbrust;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(hit);
    EXPECT_EQ(scene.cell(0, 0)->GetPanel(PanelType::Stele), stele); // covers are left: not found
}

// One cake: its parts A to D fill the 2 x 2 block from (3, 3) to (4, 4), row by row.
Stage CakeStage() {
    Stage stage = MakeStage(FixedRows());
    AddPanel(stage, 30, PanelType::Cake_A, 3);
    AddPanel(stage, 31, PanelType::Cake_B, 3);
    AddPanel(stage, 39, PanelType::Cake_C, 3);
    AddPanel(stage, 40, PanelType::Cake_D, 3);
    return stage;
}

TEST(Cake, ExplodesAtItsEighthHitAndBurstsSevenRingsAroundItself) {
    BoardTestScene scene;
    SoundRecorder sound;
    testsupport::StartFrozen(scene, CakeStage());
    const int parts[] = {30, 31, 39, 40};
    // Two rounds over four parts make the eight hits.
    for (int round = 0; round < 2; ++round)
        for (int c : parts) {
            scene.cell(c % 9, c / 9)->Brust(false, 0, true, false, ItemType::None);
            // The eighth hit steps no frames, so the recording that starts below sees the
            // explosion from its beginning.
            if (round == 1 && c == 40) break;
            scene.engine().StepFrames(20);
        }
    std::vector<std::string> cake;
    for (const std::string& clip : sound.Effects())
        if (clip.rfind("bigGemvar", 0) == 0) cake.push_back(clip);
    // Seven hits play the ordinary clip and the last one the explosion's clip in its place.
    std::vector<std::string> expected(7, "bigGemvar_destroy1");
    expected.push_back("bigGemvar_destroy2");
    EXPECT_EQ(cake, expected);
    // Set for as long as the explosion runs; the check near the end wants it cleared again.
    EXPECT_TRUE(scene.mgr().SpecialEffect);
    const auto hits = testsupport::RecordHits(scene, 150);
    for (int c : parts) {
        EXPECT_FALSE(scene.cell(c % 9, c / 9)->m_IsCakeBoard);
        EXPECT_TRUE(scene.cell(c % 9, c / 9)->m_ListPanel.empty());
    }
    // Ring r lies r cells out from the 2 x 2 block (on this board the fourth is the last that
    // holds cells); each ring bursts together, 0.15 s after the one inside it.
    auto ring = [](int i) {
        // The largest distance past any side of the block. Cell 0 at (0, 0) gives max(3, -4, 3,
        // -4) = 3, cell 80 at (8, 8) gives 4, and the block's own cells give 0.
        const int x = i % 9, y = i / 9;
        return std::max({3 - x, x - 4, 3 - y, y - 4});
    };
    // Indexed by ring number, with -1 until a cell of that ring is met; the first one met sets the
    // frame the rest must share.
    std::vector<int> firstFrame(8, -1);
    int burst = 0;
    for (int i = 0; i < 81; ++i) {
        const int r = ring(i);
        if (r <= 0) continue;
        ASSERT_TRUE(hits.count(i)) << i;
        ++burst;
        if (firstFrame[static_cast<size_t>(r)] < 0) firstFrame[static_cast<size_t>(r)] = hits.at(i);
        EXPECT_EQ(hits.at(i), firstFrame[static_cast<size_t>(r)]) << "cell " << i << " of ring " << r;
    }
    // All 81 cells less the four of the cake.
    EXPECT_EQ(burst, 77);
    // 0.15 s is 9 frames at 60 a second; one frame of rounding is allowed.
    for (int r = 2; r <= 4; ++r) EXPECT_NEAR(firstFrame[r] - firstFrame[r - 1], 9, 1) << r;
    EXPECT_FALSE(scene.mgr().SpecialEffect);
    EXPECT_FALSE(CakePanel::IsCakeAbility);
}

TEST(Cake, IgnoresHitsFromBesideWhileACakeExplodesAndListsItsUnfinishedParts) {
    BoardTestScene scene;
    scene.Start(CakeStage());
    // The cake part is the last panel on its cell's stack.
    auto part = [&](int c) { return dynamic_cast<CakePanel*>(scene.cell(c % 9, c / 9)->m_ListPanel.back().Get()); };
    ASSERT_NE(part(40), nullptr);
    EXPECT_EQ(part(40)->CakePanel_A.Get(), part(30));
    std::vector<bool> answers;
    // The flag is shared by all cakes. Setting it by hand imitates an explosion under way, and it
    // has to be cleared before the next two hits, which are meant to count.
    CakePanel::IsCakeAbility = true;
    part(40)->Brust(scene.cell(5, 4), [&](bool isbrust, Panel*) { answers.push_back(isbrust); });
    CakePanel::IsCakeAbility = false;
    part(31)->Brust(nullptr, [&](bool isbrust, Panel*) { answers.push_back(isbrust); });
    part(31)->Brust(nullptr, [&](bool isbrust, Panel*) { answers.push_back(isbrust); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(part(31)->Defence, -1); // finished: it stays until the explosion
    std::vector<Board*> remain;
    AbilityManager::GetRemainCakeBoard(part(30), remain);
    // Part B on cell 31 has had its two hits and is left out; A, C and D follow in that order.
    EXPECT_EQ(remain, (std::vector<Board*>{scene.cell(3, 3), scene.cell(3, 4), scene.cell(4, 4)}));
}

} // namespace
