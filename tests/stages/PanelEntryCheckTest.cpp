/*
 * Bad panel entries are fed to PanelEntryCheck::Apply, which removes them from the stage in place,
 * logs a reason and returns how many it dropped. A table covers single faults and sound layouts, a
 * full board start shows that play goes on without the dropped entry, and a last test fixes the
 * cells a stele covers. Cells are numbered row by row on a board nine wide, which the neighbour
 * cases depend on.
 */
#include "board/Board.h"
#include "engine/Log.h"
#include "stages/PanelEntryCheck.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;
using testsupport::MakeStage;

struct Entry {
    int cell;
    PanelData data;
};

// Entries are added in the order listed, and dropped refers to them by that position. A layout
// that must pass has an empty dropped list and an empty log text.
struct EntryCase {
    const char* name;
    std::vector<Entry> entries;
    std::vector<int> dropped; // indices into entries
    const char* logged;       // part of the log line
};

// Short form for the table. The value is the owner's cell for a stele share, and the added string
// carries the JSON record of a belt.
PanelData P(PanelType type, int def = 1, int val = 0, std::string add = "") { return {type, def, val, std::move(add)}; }

// Joined, this start and the end below must lie side by side, since one leaves to the right and
// the other enters from the left. Either one alone is dropped: the start at 40 finds no end, and
// the end at 36, in the first column, has no cell to its left.
const char* kStartBelt = R"({"Type":"Start","Dir_In":"Left","Dir_Out":"Right","WaropIndex":1})";
const char* kEndBelt = R"({"Type":"End","Dir_In":"Left","Dir_Out":"Right","WaropIndex":1})";

TEST(PanelEntryCheck, BadEntriesAreLoggedAndSkippedAndTheRestIsKept) {
    using T = PanelType;
    // Positions carry the meaning here. Cell 8 is the last of the top row, so a two-wide stele
    // there does not fit, and its share at 9 falls with its owner. A cake with part A at 40 has B
    // at 41, C at 49 and D at 50, while a tree part on the top row has no row above for its part
    // A.
    const EntryCase cases[] = {
        {"unknown kind", {{40, P(static_cast<T>(55))}}, {0}, "kind 55 is unknown"},
        {"stele share whose owner is off the board", {{40, P(T::Stele, 1, 90)}}, {0}, "off the board"},
        {"stele share whose owner comes later", {{40, P(T::Stele, 1, 41)}}, {0}, "comes after it"},
        {"stele share without an owner", {{41, P(T::Stele, 1, 40)}}, {0}, "holds no stele"},
        {"stele reaching past the right edge", {{8, P(T::Stele, 1, 8)}, {9, P(T::Stele, 1, 8)}}, {0, 1}, "reaches past"},
        {"stele of an unknown type", {{40, P(T::Stele, 9, 40)}}, {0}, "stele type 9"},
        {"a whole 2 x 2 stele", {{40, P(T::Stele, 3, 40)}, {41, P(T::Stele, 3, 40)}, {49, P(T::Stele, 3, 40)}}, {}, ""},
        {"cake part without part A", {{41, P(T::Cake_B, 3)}}, {0}, "no part A"},
        {"cake parts after their A", {{40, P(T::Cake_A, 3)}, {41, P(T::Cake_B, 3)}, {49, P(T::Cake_C, 3)}, {50, P(T::Cake_D, 3)}}, {}, ""},
        {"tree part on the top row", {{3, P(T::GemvarTree_C)}}, {0}, "no part A"},
        {"cracker code 0", {{40, P(T::Cracker, 0)}}, {0}, "colour code 0"},
        {"ring code 8", {{40, P(T::Ring, 8)}}, {0}, "colour code 8"},
        {"ice cream of no layer", {{40, P(T::IceCream_Block, 0)}}, {0}, "no layer"},
        {"belt record that is no JSON", {{40, P(T::ConveyerBelt, 0, 0, "{Type:")}}, {0}, "not a JSON object"},
        {"belt record nested past any record's depth", {{40, P(T::ConveyerBelt, 0, 0, std::string(5000, '[') + std::string(5000, ']'))}}, {0}, "not a JSON object"},
        {"belt record with a bad side", {{40, P(T::ConveyerBelt, 0, 0, R"({"Type":"Mid","Dir_In":"Up","Dir_Out":"Right","WaropIndex":1})")}}, {0}, "lacks a valid"},
        {"belt start without an end", {{40, P(T::ConveyerBelt, 0, 0, kStartBelt)}}, {0}, "has no end"},
        {"belt end whose previous cell is off the board", {{36, P(T::ConveyerBelt, 0, 0, kEndBelt)}}, {0}, "off the board"},
        {"a joined belt", {{40, P(T::ConveyerBelt, 0, 0, kStartBelt)}, {41, P(T::ConveyerBelt, 0, 0, kEndBelt)}}, {}, ""},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Apply changes the stage, so each case starts from a new one.
        Stage stage = MakeStage();
        for (const Entry& e : c.entries) stage.panels[static_cast<size_t>(e.cell)].listinfo.push_back(e.data);
        engine::LogCapture log;
        EXPECT_EQ(PanelEntryCheck::Apply(stage, "T"), static_cast<int>(c.dropped.size()));
        // An empty text means the case names no log line, so none is looked for.
        if (*c.logged) EXPECT_TRUE(log.Contains(c.logged));
        for (size_t i = 0; i < c.entries.size(); ++i) {
            const Entry& e = c.entries[i];
            const auto& list = stage.panels[static_cast<size_t>(e.cell)].listinfo;
            // Compares whole entries, so one that stayed but was altered would count as missing.
            const bool kept = std::find(list.begin(), list.end(), e.data) != list.end();
            const bool drop = std::find(c.dropped.begin(), c.dropped.end(), static_cast<int>(i)) != c.dropped.end();
            // Checks both directions: a bad entry must be gone and a good one beside it must still
            // be there.
            EXPECT_EQ(kept, !drop) << "entry " << i;
            // The floor under a skipped entry stays.
            EXPECT_EQ(list.front().paneltype, PanelType::Default_Full);
        }
    }
}

TEST(PanelEntryCheck, AStageWithBadEntriesStillStarts) {
    BoardTestScene scene;
    Stage stage = MakeStage();
    // Cell 41 is column 5 of row 4, since 4 x 9 + 5 = 41, and 42 is its right neighbour; they are
    // cell(5, 4) and cell(6, 4) below.
    stage.panels[41].listinfo.push_back(P(PanelType::Cake_B, 3));
    stage.panels[42].listinfo.push_back(P(PanelType::Ice_Cage, 2));
    // Opened before the start, because the entries are checked while the scene starts.
    engine::LogCapture log;
    scene.Start(stage);
    EXPECT_TRUE(log.Contains("no part A"));
    // The floor is not in m_ListPanel, so a cell whose only extra entry was dropped has an empty
    // list.
    EXPECT_TRUE(scene.cell(5, 4)->m_ListPanel.empty());
    EXPECT_NE(scene.cell(6, 4)->GetPanel(PanelType::Ice_Cage), nullptr);
    EXPECT_TRUE(scene.RunUntilSettled());
}

// The order of the cells is compared too. Type 4, three wide and two high, runs row by row, while
// type 5, two wide and three high, runs down one column and then the next.
TEST(PanelEntryCheck, SteleCellsFollowTheirTypeFromTheOwner) {
    EXPECT_EQ(PanelEntryCheck::SteleCells(0, 1), (std::vector<int>{0, 1}));
    EXPECT_EQ(PanelEntryCheck::SteleCells(0, 2), (std::vector<int>{0, 9}));
    EXPECT_EQ(PanelEntryCheck::SteleCells(0, 4), (std::vector<int>{0, 1, 2, 9, 10, 11}));
    EXPECT_EQ(PanelEntryCheck::SteleCells(0, 5), (std::vector<int>{0, 9, 18, 1, 10, 19}));
    // Cell 70 is column 7 of row 7, so three rows down from there would need a tenth row. A stele
    // that does not fit gives an empty list, not the part that fits.
    EXPECT_TRUE(PanelEntryCheck::SteleCells(70, 5).empty());
}

} // namespace
