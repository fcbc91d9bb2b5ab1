/*
 * Finds panel entries of a stage that cannot work and removes them, with a logged warning for
 * each. Apply walks the cells in ascending order and asks Problem about every entry; an empty
 * answer keeps it, a text drops it and becomes the logged reason. Steles, cake and tree parts and
 * belt starts depend on entries in other cells, so Problem looks at the stage as already trimmed
 * by earlier removals.
 */
#include "stages/PanelEntryCheck.h"

#include "engine/Log.h"
#include "stages/ConveyerBeltInfo.h"
#include "stages/JsonFields.h"

#include <optional>
#include <string>

namespace {
constexpr int kWidth = Stage::Width;
constexpr int kCells = Stage::CellCount;

// Accepts a cell off the board and answers false, so the -1 of OwnerOfPart can be passed in
// directly.
bool HasEntry(const Stage& stage, int cell, PanelType type) {
    if (cell < 0 || cell >= kCells) return false;
    for (const PanelData& d : stage.panels[static_cast<size_t>(cell)].listinfo)
        if (d.paneltype == type) return true;
    return false;
}

// The cell beside `cell` on `side`, or -1 off the board.
int Beside(int cell, ConveyerBeltDir side) {
    const int x = cell % kWidth, y = cell / kWidth;
    switch (side) {
    case ConveyerBeltDir::Left: return x > 0 ? cell - 1 : -1;
    case ConveyerBeltDir::Right: return x < kWidth - 1 ? cell + 1 : -1;
    case ConveyerBeltDir::Top: return y > 0 ? cell - kWidth : -1;
    case ConveyerBeltDir::Bottom: return y < Stage::Height - 1 ? cell + kWidth : -1;
    }
    return -1;
}

// The belt record of a belt entry; none (with the reason) for a record that is not one.
std::optional<ConveyerBeltInfo> ReadBelt(const std::string& text, std::string* why) {
    // The shape is tested before the fields are parsed, and either failure leaves a full sentence
    // in why for the warning.
    if (const std::string shape = JsonFields::CheckShape(text); !shape.empty()) {
        *why = "its belt record is not a JSON object (" + shape + ")";
        return std::nullopt;
    }
    auto belt = ConveyerBeltInfo::Parse(text, why);
    if (!belt)
        *why = *why == "not JSON" || *why == "not an object"
                   ? "its belt record is not a JSON object"
                   : "its belt record lacks a valid Type, Dir_In, Dir_Out or WaropIndex (" + *why + ")";
    return belt;
}

// Searches the whole board, since an end is matched to its start by WaropIndex alone and may lie
// anywhere. Belts with unreadable records are passed over here and reported when their own entry
// is checked.
bool HasBeltEnd(const Stage& stage, int warp) {
    for (const Pannels& cell : stage.panels)
        for (const PanelData& d : cell.listinfo) {
            if (d.paneltype != PanelType::ConveyerBelt) continue;
            std::string why;
            const auto b = ReadBelt(d.addData, &why);
            if (b && b->Type == ConveyerBeltType::End && b->WaropIndex == warp) return true;
        }
    return false;
}

// Parts B, C and D of a 2 x 2 obstacle lie right of, below and below-right of part A.
int OwnerOfPart(int cell, int part) {
    // Part is 1 for B, 2 for C and 3 for D. B steps back one column, C one row and D both, so a B
    // in the leftmost column has no owner and gives -1.
    const int x = cell % kWidth, y = cell / kWidth;
    const int ox = part == 2 ? x : x - 1;
    const int oy = part == 1 ? y : y - 1;
    return ox >= 0 && oy >= 0 ? ox + kWidth * oy : -1;
}
} // namespace

// Lists the cells a stele covers, its owner being the top left one. An empty list means an unknown
// type or a shape that does not fit, and Problem relies on that.
std::vector<int> PanelEntryCheck::SteleCells(int owner, int steleType) {
    // Width and height, indexed by type - 1.
    static constexpr int kSize[][2] = {{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}};
    if (steleType < 1 || steleType > 5 || owner < 0 || owner >= kCells) return {};
    const int w = kSize[steleType - 1][0], h = kSize[steleType - 1][1];
    const int x = owner % kWidth, y = owner / kWidth;
    // Without the column test a wide stele at the right edge would run on into the next row.
    if (x + w > kWidth || y + h > Stage::Height) return {};
    std::vector<int> out;
    // 2 x 3 lists its left column first, the others go row by row.
    if (steleType == 5) {
        // From owner 0 with row width W this gives 0, W, 2W, 1, W + 1, 2W + 1, whereas type 4
        // gives 0, 1, 2, W, W + 1, W + 2.
        for (int dx = 0; dx < w; ++dx)
            for (int dy = 0; dy < h; ++dy) out.push_back(owner + dx + kWidth * dy);
    } else {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx) out.push_back(owner + dx + kWidth * dy);
    }
    return out;
}

// Returns the reason an entry has to go, or an empty string if it may stay. It changes nothing
// itself.
std::string PanelEntryCheck::Problem(const Stage& stage, int cell, const PanelData& d) {
    const int type = static_cast<int>(d.paneltype);
    if (!EnumIsDefined<PanelType>(type)) return "the kind " + std::to_string(type) + " is unknown";
    switch (d.paneltype) {
    case PanelType::Stele:
        // A stele entry naming its own cell is the owner and carries the stele type in defence;
        // any other entry points to its owner through value.
        if (d.value == cell) {
            if (SteleCells(cell, d.defence).empty())
                return "stele type " + std::to_string(d.defence) + " is unknown or reaches past the board";
            return {};
        }
        if (d.value < 0 || d.value >= kCells) return "its owner cell " + std::to_string(d.value) + " is off the board";
        // An owner has to come first: Apply has then already judged it, so a dropped owner takes
        // its remaining cells with it.
        if (d.value > cell) return "its owner cell " + std::to_string(d.value) + " comes after it";
        if (!HasEntry(stage, d.value, PanelType::Stele)) return "its owner cell holds no stele";
        return {};
    case PanelType::Cake_B:
    case PanelType::Cake_C:
    case PanelType::Cake_D:
        // The difference to Cake_A is the part number, so the four cake kinds must keep
        // consecutive values. Part A always lies at a lower cell and has been checked by now.
        if (!HasEntry(stage, OwnerOfPart(cell, type - static_cast<int>(PanelType::Cake_A)), PanelType::Cake_A))
            return "the cake has no part A";
        return {};
    case PanelType::GemvarTree_B:
    case PanelType::GemvarTree_C:
    case PanelType::GemvarTree_D:
        if (!HasEntry(stage, OwnerOfPart(cell, type - static_cast<int>(PanelType::GemvarTree_A)),
                      PanelType::GemvarTree_A))
            return "the tree has no part A";
        return {};
    case PanelType::Cracker:
    case PanelType::Ring:
        if (d.defence < 1 || d.defence > 7) return "its colour code " + std::to_string(d.defence) + " is out of range";
        return {};
    case PanelType::IceCream_Block:
        if (d.defence < 1) return "an ice cream with no layer can never be hit";
        return {};
    case PanelType::ConveyerBelt: {
        std::string why;
        const auto belt = ReadBelt(d.addData, &why);
        if (!belt) return why;
        // Only a belt that is not a start needs a neighbour on its Dir_In side; a start needs an
        // end with the same WaropIndex instead.
        if (belt->Type != ConveyerBeltType::Start && Beside(cell, belt->Dir_In) < 0)
            return "the belt's previous cell is off the board";
        if (belt->Type == ConveyerBeltType::Start && !HasBeltEnd(stage, belt->WaropIndex))
            return "the belt start " + std::to_string(belt->WaropIndex) + " has no end";
        return {};
    }
    // Kinds without a rule of their own pass unchecked.
    default: return {};
    }
}

// Edits the stage in place and returns how many entries were removed.
int PanelEntryCheck::Apply(Stage& stage, std::string_view stageName) {
    int dropped = 0;
    for (int cell = 0; cell < kCells && cell < static_cast<int>(stage.panels.size()); ++cell) {
        auto& list = stage.panels[static_cast<size_t>(cell)].listinfo;
        // The index moves on only when an entry is kept, because erase shifts the next one into
        // the same position.
        for (size_t i = 0; i < list.size();) {
            const std::string why = Problem(stage, cell, list[i]);
            if (why.empty()) {
                ++i;
                continue;
            }
            // Logged before the erase, while list[i] is still the rejected entry.
            engine::LogWarning("Stage " + std::string(stageName) + " cell " + std::to_string(cell) + ": panel " +
                               std::to_string(static_cast<int>(list[i].paneltype)) + " skipped, " + why);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            ++dropped;
        }
    }
    return dropped;
}
