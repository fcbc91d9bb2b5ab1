/*
 * Finds the cells drops can reach by spreading from the suppliers until a whole pass adds nothing.
 * Filled seeds the suppliers, then tests the remaining cells along their drop directions, using
 * Neighbor to step and Sides for side drops. Being filled and passing pieces on are tracked apart,
 * so a cage can fill without feeding others.
 */
#include "stages/DropReach.h"

namespace {

// The two cells beside a supplier, across the drop direction: where a side drop comes from.
std::pair<int, int> Sides(int supplier, DROP_DIR dir) {
    if (supplier < 0) return {-1, -1};
    if (dir == DROP_DIR::U || dir == DROP_DIR::D)
        return {DropReach::Neighbor(supplier, DROP_DIR::L), DropReach::Neighbor(supplier, DROP_DIR::R)};
    return {DropReach::Neighbor(supplier, DROP_DIR::U), DropReach::Neighbor(supplier, DROP_DIR::D)};
}

} // namespace

int DropReach::Neighbor(int cell, DROP_DIR dir) {
    int x = cell % Stage::Width, y = cell / Stage::Width;
    switch (dir) {
    case DROP_DIR::U: --y; break;
    case DROP_DIR::D: ++y; break;
    case DROP_DIR::L: --x; break;
    case DROP_DIR::R: ++x; break;
    default: return -1;
    }
    // Tested before joining: at a width of 9, cell 8 going R would otherwise become 9, the next
    // row's first cell.
    if (x < 0 || x >= Stage::Width || y < 0 || y >= Stage::Height) return -1;
    return x + Stage::Width * y;
}

std::array<bool, Stage::CellCount> DropReach::Filled(const Cells& cells) {
    std::array<std::vector<DROP_DIR>, Stage::CellCount> dirs;
    for (int c = 0; c < Stage::CellCount; ++c) {
        dirs[c] = cells[c].dirs;
        // List would step to -1 and read as the board's edge. The fallback to U keeps front()
        // below valid.
        std::erase(dirs[c], DROP_DIR::List);
        if (dirs[c].empty()) dirs[c].push_back(DROP_DIR::U);
    }
    auto hole = [&](int c) { return cells[static_cast<size_t>(c)].hole; };
    auto wall = [&](int c) { return cells[static_cast<size_t>(c)].wall; };
    std::array<bool, Stage::CellCount> filled{}, gives{};
    auto fill = [&](int c) {
        filled[c] = true;
        gives[c] = !cells[c].keeps;
    };
    for (int c = 0; c < Stage::CellCount; ++c)
        if (!wall(c) && cells[c].supplier) fill(c);
    // Cells are never unfilled, so this ends; a cell may wait on one with a higher index.
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < Stage::CellCount; ++c) {
            if (filled[c] || hole(c) || wall(c)) continue;
            bool reach = false;
            for (DROP_DIR d : dirs[c]) {
                int s = Neighbor(c, d);
                // Holes follow their first direction only; the guard stops a ring of holes.
                for (int guard = 0; s >= 0 && hole(s) && !gives[s] && guard < Stage::CellCount; ++guard)
                    s = Neighbor(s, dirs[s].front());
                reach = s < 0 ? cells[c].spawns : gives[s];
                // Sides are taken beside the direct neighbour, not where the hole walk ended.
                const auto [a, b] = Sides(Neighbor(c, d), d);
                reach = reach || (a >= 0 && gives[a]) || (b >= 0 && gives[b]);
                if (reach) break;
            }
            if (reach) fill(c), changed = true;
        }
    }
    return filled;
}
