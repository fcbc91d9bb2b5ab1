/*
 * Spreads jam by a match, a line shot, a bomb and a jelly monster, then makes and pops it by
 * direct calls on a cell. JamStage builds the stage and AddPanel lays panels on it before the
 * scene starts; afterwards the tests read the cells' jam flags as rows of text, the panel lists
 * and the goal count in the MissionManager singleton. Where the exact shape matters, the board is
 * read after a fixed number of frames or once idle; the jelly monster test allows for jam spread
 * by later matches.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/Time.h"
#include "support/PowerPieceScene.h"
#include "pieces/items/JellyMon.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelTestSupport.h"
#include "stages/MissionManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::FixedRows;
using testsupport::MakeStage;

int JamLeft() {
    for (const MissionInfo& goal : MissionManager::Instance()->List_MsInfo_PC)
        if (goal.kind == MissionKind::Jam) return goal.count;
    // -1 means that the stage has no jam goal, while 0 means that the goal is met.
    return -1;
}

Stage JamStage(const std::vector<std::string>& rows) {
    Stage stage = MakeStage(rows);
    stage.missionType = MissionType::Jam;
    stage.isOrderNMission = false;
    stage.isJamMission = true;
    stage.missionInfo = {{MissionType::Jam, MissionKind::Jam, 60}};
    return stage;
}

void AddPanel(Stage& stage, int x, int y, PanelType type, int def) {
    // The entry goes behind those already listed for the cell. Jam is laid with a defence of -1,
    // the blocks with their number of layers.
    stage.panels[static_cast<size_t>(x + 9 * y)].listinfo.push_back({type, def, 0, ""});
}

std::string JamRow(const BoardTestScene& scene, int y) {
    std::string row;
    // Reads the flag of the player's own jam, so a cell holding enemy jam shows as a dot.
    for (int x = 0; x < 9; ++x) row += scene.cell(x, y)->m_IsJamBoard ? 'J' : '.';
    return row;
}

TEST(Jam, AMatchTouchingJamSpreadsItOverTheWholeMatchAndEachNewCellCounts) {
    BoardTestScene scene;
    Stage stage = JamStage(FixedRows({{3, 4}, {4, 4}, {5, 4}}));
    AddPanel(stage, 4, 4, PanelType::Jam, -1);
    scene.Start(stage);
    const int before = JamLeft();
    // Marking one cell of the run and entering the matching step starts the match without a move,
    // so no swap disturbs the board.
    scene.cell(3, 4)->m_MatchingCheck = true;
    scene.mgr().SetStep(StepType::Matching);
    ASSERT_TRUE(paneltest::RunUntilIdle(scene));
    EXPECT_EQ(JamRow(scene, 4), "...JJJ...");
    // Three cells end up with jam, but the middle one had it from the start, so only two count.
    EXPECT_EQ(JamLeft(), before - 2);
    // A single panel on each cell shows that the middle one was not given a second jam.
    for (int x = 3; x <= 5; ++x) EXPECT_EQ(scene.cell(x, 4)->m_ListPanel.size(), 1u) << x;
}

TEST(Jam, ALineShotCarriesJamOverCellsThatNeverCountAndStopsAtOneThatCannotTakeIt) {
    BoardTestScene scene;
    Stage stage = JamStage(FixedRows());
    AddPanel(stage, 0, 4, PanelType::Jam, -1);
    AddPanel(stage, 2, 4, PanelType::Fixed_Block, 1); // never counts: the trail passes over it
    AddPanel(stage, 4, 4, PanelType::Bread_Block, 5); // takes no jam: the trail ends here
    testsupport::StartFrozen(scene, stage);
    testsupport::Put(scene, 0, 4, ItemType::Line_X, ColorType::RED);
    scene.cell(0, 4)->Brust(false, 0, true, false, ItemType::None);
    scene.engine().StepFrames(120);
    // Jam starts at 0 and reaches 1, skips the fixed block at 2, goes on to 3 and ends before the
    // bread at 4. The cells behind the bread stay plain.
    EXPECT_EQ(JamRow(scene, 4), "JJ.J.....");
}

TEST(Jam, ABombOnJamSpreadsItToEveryCellItBurstsThatCanTakeIt) {
    BoardTestScene scene;
    Stage stage = JamStage(FixedRows());
    AddPanel(stage, 4, 4, PanelType::Jam, -1);
    AddPanel(stage, 5, 4, PanelType::Bread_Block, 5);
    testsupport::StartFrozen(scene, stage);
    testsupport::Put(scene, 4, 4, ItemType::Bomb, ColorType::RED);
    scene.cell(4, 4)->Brust(false, 0, true, false, ItemType::None);
    scene.engine().StepFrames(120);
    std::vector<std::string> rows;
    for (int y = 0; y < 9; ++y) rows.push_back(JamRow(scene, y));
    // The bomb covers columns 3 to 5 of rows 3 to 5. Only the bread block at (5, 4) is left out,
    // which makes eight cells with jam.
    EXPECT_EQ(rows, (std::vector<std::string>{".........", ".........", ".........", "...JJJ...", "...JJ....",
                                              "...JJJ...", ".........", ".........", "........."}));
}

TEST(Jam, AJellyMonsterLeavingJamLaysItWhereItLandsAndOverItsBlast) {
    BoardTestScene scene;
    Stage stage = JamStage(FixedRows());
    stage.items[4 + 9 * 4] = ItemType::JellyMon;
    stage.colors[4 + 9 * 4] = ColorType::RED;
    AddPanel(stage, 4, 4, PanelType::Jam, -1);
    scene.Start(stage);
    ASSERT_TRUE(scene.RunUntilSettled());
    auto* mon = dynamic_cast<JellyMon*>(scene.piece(4, 4));
    ASSERT_NE(mon, nullptr);
    // A full eat count makes the monster ready, so that the click below picks it for a flight
    // instead of starting a drag.
    mon->CopyJellyMon(JellyMon::MaxEatCnt);
    mon->OnMouseDown();
    mon->OnMouseUp();
    ASSERT_EQ(JellyMon::m_BrustJellyMon.Get(), mon);
    // The second click names the landing cell. Its ring spans columns 6 to 8 and rows 1 to 3,
    // hence the last three characters of those rows below.
    Item* target = scene.piece(7, 2);
    target->OnMouseDown();
    target->OnMouseUp();
    ASSERT_TRUE(scene.engine().StepUntil([] { return !JellyMon::JellyMon_Fly; }, 120));
    ASSERT_TRUE(scene.RunUntilSettled());
    // Later matches may spread it further; the landing cell and its ring hold it in any case.
    for (int y = 1; y <= 3; ++y) EXPECT_EQ(JamRow(scene, y).substr(6), "JJJ") << "row " << y;
}

TEST(Jam, DelayedJamOnACellThatBecameFixedMeanwhileMakesNothing) {
    BoardTestScene scene;
    scene.Start(JamStage(FixedRows()));
    Board* cell = scene.cell(4, 4);
    cell->JamPanelCreate(0.5f, false, false, false, false);
    // Ten frames leave the 0.5 s delay still running, so the cell changes between the request and
    // the making of the jam.
    scene.engine().StepFrames(10);
    cell->ItemDestroy();
    cell->GenPanel(PanelType::Fixed_Block, 1, 0, "");
    const int before = JamLeft();
    // Runs past the end of the delay: the cell has to be judged again at that moment, not just
    // when the jam was asked for.
    scene.engine().StepFrames(40);
    EXPECT_FALSE(cell->m_IsJamBoard);
    EXPECT_EQ(cell->GetPanel(PanelType::Jam), nullptr);
    EXPECT_EQ(JamLeft(), before);
}

TEST(Jam, OwnAndEnemyJamReplaceEachOther) {
    BoardTestScene scene;
    scene.Start(JamStage(FixedRows()));
    Board* cell = scene.cell(4, 4);
    cell->GenPanel(PanelType::EnemyJam, -1, 0, "");
    cell->GenPanel(PanelType::Jam, -1, 0, "");
    EXPECT_TRUE(cell->m_IsJamBoard);
    EXPECT_FALSE(cell->m_isEnemyJamBoard);
    // A list of one shows that the enemy jam panel itself is gone, not just its flag.
    ASSERT_EQ(cell->m_ListPanel.size(), 1u);
    EXPECT_EQ(cell->m_ListPanel[0]->m_PanelType, PanelType::Jam);
    cell->GenPanel(PanelType::EnemyJam, -1, 0, "");
    EXPECT_FALSE(cell->m_IsJamBoard);
    ASSERT_EQ(cell->m_ListPanel.size(), 1u);
    EXPECT_EQ(cell->m_ListPanel[0]->m_PanelType, PanelType::EnemyJam);
}

// A second pop in the middle of the first used to blend back to the enlarged, shifted cell it
// found and leave it so; every pop now ends at the cell's rest.
TEST(Jam, APopAskedAgainDuringItsBlendEndsAtTheCellsRest) {
    BoardTestScene scene;
    scene.Start(JamStage(FixedRows()));
    Board* cell = scene.cell(4, 4);
    // The rest position is taken before the first pop, as the blend shifts the cell.
    const engine::Vec3 rest = cell->transform().localPosition();
    cell->PointJamPanel(0);
    scene.engine().StepFrames(9); // half way through the blend
    // Makes sure the cell is really enlarged at this point; otherwise the second pop would start
    // from rest and prove nothing.
    EXPECT_GT(cell->transform().localScale().x, 1.01f);
    cell->PointJamPanel(0.05f);
    cell->PointJamPanel(0.05f); // replaces the one just asked, within its delay
    scene.engine().StepFrames(40);
    // An empty routine shows that the last pop has ended, so the values below are final and not a
    // frame of the blend.
    EXPECT_FALSE(cell->PointJamPanelRoutine);
    EXPECT_FLOAT_EQ(cell->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(cell->transform().localPosition().x, rest.x);
    EXPECT_FLOAT_EQ(cell->transform().localPosition().y, rest.y);
    EXPECT_FLOAT_EQ(cell->transform().localPosition().z, rest.z);
}

} // namespace
