/*
 * Each test builds a BoardTestScene from a seed, edits the stage or the template lists, calls
 * Start and inspects the cells. Most checks come straight after Start, before a frame has run, so
 * they see the board as it was laid out and not as a cascade left it. Two tests go on to
 * RunUntilSettled to see gaps filled by the drop. A stage row is a string whose index is x, and
 * the flat arrays use x + 9 * y.
 */
#include "board/Board.h"
#include "board/MatchManager.h"
#include "engine/Log.h"
#include "pieces/items/Item.h"
#include "pieces/items/ItemManager.h"
#include "pieces/panels/PanelManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

namespace {
using testsupport::BoardTestScene;
using testsupport::MakeStage;

// Counts cells, not matches, so one match can add several to the sum; the tests rely on zero
// alone. All 81 cells must exist, as none is tested for null.
int CellsInMatches(BoardTestScene& scene) {
    int n = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (!scene.cell(x, y)->FindMatchesAround(2).empty()) ++n;
    return n;
}

TEST(StartingBoard, NoReadyMadeMatchAndAMoveForManySeeds) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        BoardTestScene scene(seed);
        Stage s = MakeStage();
        // Even seeds take this branch, so 20 of the 40 boards have four colours.
        if (seed % 2 == 0) s.appearColor = {true, true, true, true, false, false}; // four colours: harder
        scene.Start(s);
        EXPECT_EQ(CellsInMatches(scene), 0) << "seed " << seed;
        EXPECT_FALSE(scene.mgr().ShufflingCheck()) << "seed " << seed;
        for (int i = 0; i < 81; ++i) {
            Item* it = scene.piece(i % 9, i / 9);
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(it, nullptr);
            EXPECT_NE(it->m_Color, ColorType::Rnd);
        }
    }
}

TEST(StartingBoard, StageColoursAreKeptEvenInAMatch) {
    BoardTestScene scene(3);
    std::vector<std::string> rows(9, ".........");
    rows[4] = "..RRR....";
    rows[5] = "......BB.";
    scene.Start(MakeStage(rows));
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(scene.piece(x, 4)->m_Color, ColorType::RED);
    // The random piece that would finish the blue pair is re-coloured, the pair is not.
    EXPECT_EQ(scene.piece(6, 5)->m_Color, ColorType::BLUE);
    EXPECT_EQ(scene.piece(7, 5)->m_Color, ColorType::BLUE);
    // Cells 8 and 5 are the two ends of the pair at 6 and 7, so blue in either would make a row of
    // three.
    EXPECT_NE(scene.piece(8, 5)->m_Color, ColorType::BLUE);
    EXPECT_NE(scene.piece(5, 5)->m_Color, ColorType::BLUE);
}

TEST(StartingBoard, CellsWithoutAStagePieceFillFromTheFirstDrop) {
    BoardTestScene scene(5);
    std::vector<std::string> rows(9, ".........");
    rows[3] = "___......";
    scene.Start(MakeStage(rows));
    EXPECT_EQ(scene.piece(0, 3), nullptr);
    ASSERT_TRUE(scene.RunUntilSettled());
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(scene.cell(x, 3)->IsItemExist());
    EXPECT_EQ(CellsInMatches(scene), 0);
}

TEST(StartingBoard, OneAppearingColourDoesNotSpin) {
    BoardTestScene scene(2);
    Stage s = MakeStage();
    s.appearColor = {true, false, false, false, false, false};
    engine::LogCapture log;
    scene.Start(s); // returns: the re-colouring keeps a colour it cannot change
    for (int i = 0; i < 81; ++i) EXPECT_EQ(scene.piece(i % 9, i / 9)->m_Color, ColorType::RED);
}

} // namespace

TEST(StartingBoard, KindsWithoutATemplateLogOneLineNamingTheCell) {
    BoardTestScene scene(2);
    // Erased after the scene is built and before Start, so the stage below asks for kinds that
    // have no row in the lists.
    std::erase_if(PanelManager::Instance()->List_Panel, [](const PanelObj& row) {
        return row.m_PanelType == PanelType::Jam || row.m_PanelType == PanelType::FoodArrive;
    });
    std::erase_if(ItemManager::Instance()->List_Item,
                  [](const ItemObj& row) { return row.m_ItemType == ItemType::Chameleon; });
    Stage s = MakeStage();
    s.panels[3 + 9 * 4].listinfo.push_back({PanelType::Jam, 1, 0, ""});
    s.panels[5 + 9 * 1].listinfo.push_back({PanelType::FoodArrive, 0, 0, ""});
    s.items[6 + 9 * 7] = ItemType::Chameleon;
    // Capturing covers Start and the settling, so a line repeated on later frames would raise the
    // count above one.
    engine::LogCapture log;
    scene.Start(s);
    ASSERT_TRUE(scene.RunUntilSettled());
    struct Case {
        const char* kind;
        const char* cell;
    } cases[] = {{"Jam", "3:4"}, {"FoodArrive", "5:1"}, {"Chameleon", "6:7"}};
    for (const Case& c : cases) {
        int lines = 0;
        for (const auto& line : log.Lines())
            if (line.text.find(c.kind) != std::string::npos) {
                ++lines;
                EXPECT_NE(line.text.find(c.cell), std::string::npos) << line.text;
            }
        EXPECT_EQ(lines, 1) << c.kind;
    }
    // The cell of the missing piece is filled like any empty cell.
    EXPECT_TRUE(scene.cell(6, 7)->IsItemExist());
}
