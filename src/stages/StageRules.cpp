/*
 * Decides whether a loaded stage can be played and words the reason when it cannot. Problem runs
 * its checks in a fixed order and returns at the first broken rule, so one record yields one
 * message even if several rules fail. Its last check, UnfillableCell, turns the panels, spawn
 * lines and drop directions into DropReach cells and looks for a playable cell left unfilled.
 */
#include "stages/StageRules.h"

#include "stages/DropReach.h"

#include <algorithm>
#include <charconv>

namespace {

// Cell 22 reads "cell 22 (4, 2)": column 22 % 9, row 22 / 9.
std::string CellName(int cell) {
    return "cell " + std::to_string(cell) + " (" + std::to_string(cell % Stage::Width) + ", " +
           std::to_string(cell / Stage::Width) + ")";
}

bool Holds(const Pannels& cell, PanelType type) {
    return std::any_of(cell.listinfo.begin(), cell.listinfo.end(),
                       [type](const PanelData& d) { return d.paneltype == type; });
}

bool IsHole(const Pannels& cell) { return Holds(cell, PanelType::Default_Empty); }

bool IsCreator(const Pannels& cell) {
    return std::any_of(cell.listinfo.begin(), cell.listinfo.end(), [](const PanelData& d) {
        // The range test relies on the numeric order of PanelType; Creator_Empty is tested by name
        // besides. A new creator kind must fall inside the range or be added here.
        const int t = static_cast<int>(d.paneltype);
        return (t >= static_cast<int>(PanelType::Creator_Key_TimeBomb) && t <= static_cast<int>(PanelType::Creator_Food)) ||
               d.paneltype == PanelType::Creator_Empty;
    });
}

// Pieces that are a colour: without one they can neither match nor be drawn.
bool NeedsColor(ItemType type) {
    switch (type) {
    case ItemType::Normal:
    case ItemType::Butterfly:
    case ItemType::Line_X:
    case ItemType::Line_Y:
    case ItemType::Line_C:
    case ItemType::Bomb: return true;
    default: return false;
    }
}

} // namespace

int StageRules::StageNumberOf(std::string_view name) {
    if (const size_t slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // The folders must be gone before the cut at the first dot: "../stages/12.json" would
    // otherwise shrink to nothing. Here it has become "12.json" and leaves "12".
    if (const size_t dot = name.find('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    int n = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole text must be a positive number that fits an int, so "12a", "-3", an empty name and
    // an overflowing one all give 0.
    return ec == std::errc() && p == name.data() + name.size() && n > 0 ? n : 0;
}

int StageRules::UnfillableCell(const Stage& stage) {
    // The board's drop pass, as a question of reach. Warps are taken as filled; fixed blocks
    // never hold a piece and pass none.
    DropReach::Cells cells;
    for (int c = 0; c < Stage::CellCount; ++c) {
        const Pannels& p = stage.panels[static_cast<size_t>(c)];
        DropReach::Cell& cell = cells[static_cast<size_t>(c)];
        // With gravity off, or a DropDirs list too short for this cell, the cell keeps the
        // directions DropReach::Cell starts with.
        if (stage.isUseGravity && static_cast<size_t>(c) < stage.DropDirs.size()) cell.dirs = stage.DropDirs[c];
        cell.hole = IsHole(p);
        cell.wall = Holds(p, PanelType::Fixed_Block);
        cell.supplier = IsCreator(p) || Holds(p, PanelType::Warp_In) || Holds(p, PanelType::Warp_Out);
        const size_t x = static_cast<size_t>(c % Stage::Width), y = static_cast<size_t>(c / Stage::Width);
        // The column's line always counts, the row's line only under the stage's own gravity.
        cell.spawns = stage.defaultSpawnLine[x] && (!stage.isUseGravity || stage.defaultSpawnLineY[y]);
    }
    const auto filled = DropReach::Filled(cells);
    for (int c = 0; c < Stage::CellCount; ++c)
        if (!filled[c] && !cells[c].hole && !cells[c].wall) return c;
    return -1;
}

std::string StageRules::Problem(const Stage& stage, int stageNumber) {
    for (int c = 0; c < Stage::CellCount; ++c) {
        const auto& list = stage.panels[static_cast<size_t>(c)].listinfo;
        if (list.empty()) return CellName(c) + " has no panel entry";
        if (list.size() > MaxPanelsPerCell)
            return CellName(c) + " stacks " + std::to_string(list.size()) + " panels, more than " +
                   std::to_string(MaxPanelsPerCell);
    }
    // Counts the true flags, so RED and ORANGE alone give 2 and are refused.
    const int colors = static_cast<int>(std::count(stage.appearColor.begin(), stage.appearColor.end(), true));
    if (colors < MinAppearColors)
        return "only " + std::to_string(colors) + " colours appear (appearColor); a board needs at least " +
               std::to_string(MinAppearColors);
    for (int c = 0; c < Stage::CellCount; ++c) {
        const size_t i = static_cast<size_t>(c);
        if (!IsHole(stage.panels[i]) && NeedsColor(stage.items[i]) && stage.colors[i] == ColorType::None)
            return CellName(c) + " holds a " + ToString(stage.items[i]) + " piece without a colour";
    }
    if (stage.limit_Move < 0 || stage.limit_Move > MaxMoves)
        return "a move limit of " + std::to_string(stage.limit_Move) + " is outside 0 to " + std::to_string(MaxMoves);
    for (const auto& goal : stage.missionInfo)
        if (goal.count < 0 || goal.count > MaxGoalCount)
            return "a goal count of " + std::to_string(goal.count) + " is outside 0 to " + std::to_string(MaxGoalCount);
    for (int64_t score : {stage.scoreStar1, stage.scoreStar2, stage.scoreStar3})
        if (score < 0 || score > MaxStarScore)
            return "a star score of " + std::to_string(score) + " is outside 0 to " + std::to_string(MaxStarScore);
    if (IsCampaignStage(stageNumber)) {
        // A limit of 0 passes the range check above and is refused only for campaign stages.
        if (stage.limit_Move < 1) return "a move limit of " + std::to_string(stage.limit_Move) + ": nothing can be played";
        // Steles are the one goal that set-up adds by itself.
        bool steles = false;
        // A stele entry counts only in its owner cell, where value equals the cell's own index.
        for (int c = 0; c < Stage::CellCount; ++c)
            for (const auto& d : stage.panels[static_cast<size_t>(c)].listinfo)
                if (d.paneltype == PanelType::Stele && d.value == c) steles = true;
        if (stage.missionInfo.empty() && !steles) return "no goal (missionInfo is empty)";
    }
    // Compared with 0 because cell 0 is a valid answer and -1 means none.
    if (const int cell = UnfillableCell(stage); cell >= 0)
        return CellName(cell) + " is playable but no drop chain can fill it (drop directions and spawn lines)";
    return {};
}
