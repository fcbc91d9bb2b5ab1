/*
 * Checks stage validation with a table of cases: each one takes a fresh plain stage, makes one
 * edit and compares the answer of StageRules::Problem with the expected cause. An empty answer
 * means the stage can be played, otherwise the text must contain the expected fragment. The edits
 * cover colours, pieces, move limits, goals, scores, panel stacks and whether falling pieces can
 * reach the cells. A second test covers how a stage number is taken from a file name and which
 * numbers count as campaign stages.
 */
#include "stages/StageFixtures.h"
#include "stages/StageRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using stage_fixtures::PlainStage;

namespace {

// The drop directions of a whole board, one letter per cell in nine rows of nine.
void Gravity(Stage& s, const std::vector<std::string>& rows) {
    // The flag and the table go together: the cases below set both through this helper and then
    // change single cells.
    s.isUseGravity = true;
    // The letters are appended, so directions already in the stage have to go first to leave
    // exactly 81 entries.
    s.DropDirs.clear();
    // Row by row, so the entry of cell (x, y) lands at x + 9 * y, the same index the panels use. A
    // letter names the side a piece comes from, and a letter other than D, L or R counts as U.
    for (const auto& row : rows)
        for (char c : row)
            s.DropDirs.push_back({c == 'D' ? DROP_DIR::D : c == 'L' ? DROP_DIR::L : c == 'R' ? DROP_DIR::R : DROP_DIR::U});
}

// Nine equal rows, so each column has a single direction from top to bottom.
std::vector<std::string> Rows(const std::string& row) { return std::vector<std::string>(9, row); }

// One row of the table: the edit makes the stage differ from the plain one, and the cause is a
// fragment of the expected message.
struct Case {
    const char* name;
    std::function<void(Stage&)> edit;
    // Chooses the rules: a limit of 0 moves is refused for stage 1 but accepted for 19001, while
    // -1 is refused even there.
    int stageNumber;
    const char* cause; // "" when the stage is playable
};

// A refused edit often sits next to an accepted one, such as two colours and three, so both sides
// of a limit are pinned.
TEST(StageRulesTest, RefusesWhatCannotBePlayedAndNamesTheCause) {
    const Case cases[] = {
        {"plain stage", [](Stage&) {}, 1, ""},
        {"three colours", [](Stage& s) { s.appearColor = {true, false, true, false, true, false}; }, 1, ""},
        {"two colours", [](Stage& s) { s.appearColor = {true, true, false, false, false, false}; }, 1,
         "only 2 colours appear"},
        {"no colour", [](Stage& s) { s.appearColor.fill(false); }, 1, "only 0 colours appear"},
        {"colourless plain piece", [](Stage& s) { s.colors[40] = ColorType::None; }, 1,
         "cell 40 (4, 4) holds a Normal piece without a colour"},
        {"colourless bomb", [](Stage& s) { s.items[3] = ItemType::Bomb, s.colors[3] = ColorType::None; }, 1,
         "cell 3 (3, 0) holds a Bomb piece"},
        {"rainbow needs no colour", [](Stage& s) { s.items[3] = ItemType::Rainbow, s.colors[3] = ColorType::None; }, 1, ""},
        {"empty cell the drop fills", [](Stage& s) { s.items[3] = ItemType::None, s.colors[3] = ColorType::None; }, 1, ""},
        {"colourless hole", [](Stage& s) {
             // Assigning the list replaces the floor of the cell, while the push_back in other
             // cases adds a panel on top of it.
             s.panels[5].listinfo = {{PanelType::Default_Empty, -1, 0, ""}};
             s.colors[5] = ColorType::None;
         }, 1, ""},
        {"no moves", [](Stage& s) { s.limit_Move = 0; }, 1, "a move limit of 0: nothing can be played"},
        {"moves near the integer maximum", [](Stage& s) { s.limit_Move = std::numeric_limits<int>::max() - 2; }, 1,
         "is outside 0 to 9999"},
        {"negative moves", [](Stage& s) { s.limit_Move = -1; }, 19001, "a move limit of -1"},
        {"no goal", [](Stage& s) { s.missionInfo.clear(); }, 1, "no goal"},
        {"a stele is a goal", [](Stage& s) {
             // With the mission list empty, the panel added next is the only thing left that can
             // serve as a goal.
             s.missionInfo.clear();
             s.panels[11].listinfo.push_back({PanelType::Stele, 1, 11, ""});
         }, 1, ""},
        {"versus stage without moves or goal", [](Stage& s) { s.limit_Move = 0, s.missionInfo.clear(); }, 19001, ""},
        {"huge goal", [](Stage& s) { s.missionInfo[0].count = std::numeric_limits<int>::max(); }, 1,
         "a goal count of 2147483647"},
        {"negative goal", [](Stage& s) { s.missionInfo[0].count = -5; }, 1, "a goal count of -5"},
        {"huge star score", [](Stage& s) { s.scoreStar3 = std::numeric_limits<int64_t>::max(); }, 1, "a star score of"},
        {"deep panel stack", [](Stage& s) { s.panels[7].listinfo.resize(17, {PanelType::Jam, 1, 0, ""}); }, 1,
         "cell 7 (7, 0) stacks 17 panels"},
        {"no spawn column", [](Stage& s) { s.defaultSpawnLine.fill(false); }, 1,
         "cell 0 (0, 0) is playable but no drop chain can fill it"},
        // Own gravity.
        {"pieces rise from the bottom", [](Stage& s) { Gravity(s, Rows("DDDDDDDDD")); }, 1, ""},
        {"pieces come from the left", [](Stage& s) { Gravity(s, Rows("LLLLLLLLL")); }, 1, ""},
        {"top row may not spawn", [](Stage& s) {
             Gravity(s, Rows("UUUUUUUUU"));
             // Closes the entry for row 0 only. Cell (0, 0) is the first cell of that row, so it
             // is the one named.
             s.defaultSpawnLineY[0] = false;
         }, 1, "cell 0 (0, 0) is playable"},
        {"chains that end in a loop", [](Stage& s) { Gravity(s, Rows("RRRRRRRRL")); }, 1,
         "cell 0 (0, 0) is playable but no drop chain can fill it"},
        {"a loop fed by side drops", [](Stage& s) {
             Gravity(s, Rows("UUUUUUUUU"));
             // Cells (3, 4) and (4, 4) now take from each other, so following the directions alone
             // never reaches a spawn. The stage still passes, unlike the looping rows above, where
             // columns 7 and 8 do the same in all nine rows.
             s.DropDirs[3 + 9 * 4] = {DROP_DIR::R};
             s.DropDirs[4 + 9 * 4] = {DROP_DIR::L};
         }, 1, ""},
        {"a creator feeds a closed column", [](Stage& s) {
             Gravity(s, Rows("UUUUUUUUU"));
             // Column 4 loses its own spawn, so its cells need another source.
             s.defaultSpawnLine[4] = false;
             // Added to the top cell, from where the U directions carry pieces down the column.
             s.panels[4].listinfo.push_back({PanelType::Creator_Food, -1, 0, ""});
             // Holes in columns 3 and 5 rule out side drops, which leaves the creator as the only
             // source.
             for (int y = 0; y < 9; ++y) s.panels[3 + 9 * y].listinfo = {{PanelType::Default_Empty, -1, 0, ""}};
             for (int y = 0; y < 9; ++y) s.panels[5 + 9 * y].listinfo = {{PanelType::Default_Empty, -1, 0, ""}};
         }, 1, ""},
        {"a column walled off by holes", [](Stage& s) {
             Gravity(s, Rows("UUUUUUUUU"));
             // The same walls and closed spawn as in the case before, but without a creator, so
             // nothing reaches column 4 and its top cell is reported.
             s.defaultSpawnLine[4] = false;
             for (int y = 0; y < 9; ++y) s.panels[3 + 9 * y].listinfo = {{PanelType::Default_Empty, -1, 0, ""}};
             for (int y = 0; y < 9; ++y) s.panels[5 + 9 * y].listinfo = {{PanelType::Default_Empty, -1, 0, ""}};
         }, 1, "cell 4 (4, 0) is playable"},
    };
    for (const Case& c : cases) {
        // A new stage for each case keeps one edit from leaking into the next.
        Stage s = PlainStage();
        c.edit(s);
        const std::string why = StageRules::Problem(s, c.stageNumber);
        // The empty cause needs its own check, because a search for an empty string succeeds in
        // any message.
        if (*c.cause == '\0')
            EXPECT_EQ(why, "") << c.name;
        else
            EXPECT_NE(why.find(c.cause), std::string::npos) << c.name << ": " << why;
    }
}

// Folders and the extension are ignored, and a name without a number gives 0. Since 0 counts as a
// campaign stage, a file such as edit.json is held to the campaign rules.
TEST(StageRulesTest, StageNumbersFromNamesAndPaths) {
    EXPECT_EQ(StageRules::StageNumberOf("12"), 12);
    EXPECT_EQ(StageRules::StageNumberOf("tools/stages/19003.json"), 19003);
    EXPECT_EQ(StageRules::StageNumberOf("/tmp/x/edit.json"), 0);
    EXPECT_EQ(StageRules::StageNumberOf("fuzz"), 0);
    EXPECT_TRUE(StageRules::IsCampaignStage(0));
    EXPECT_FALSE(StageRules::IsCampaignStage(19001));
}

} // namespace
