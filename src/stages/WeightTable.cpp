/*
 * Brings weight tables to a fixed size without negative cells and adds up their rows.
 */
#include "stages/WeightTable.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace WeightTable {

bool Normalize(std::vector<std::vector<int>>& table, int rows, int columns) {
    bool unchanged = static_cast<int>(table.size()) == rows;
    table.resize(static_cast<size_t>(rows));
    for (auto& row : table) {
        if (static_cast<int>(row.size()) != columns) unchanged = false;
        // Padding comes before the clamp: for 3 columns, {5, -2} becomes {5, -2, 0}, then {5, 0,
        // 0}, and the result is false.
        row.resize(static_cast<size_t>(columns), 0);
        for (int& w : row)
            if (w < 0) {
                w = 0;
                unchanged = false;
            }
    }
    return unchanged;
}

// No columns means the whole row; a column listed twice counts twice, and one outside the row is
// skipped.
std::vector<int> RowTotals(const std::vector<std::vector<int>>& table, const std::vector<int>& columns) {
    std::vector<int> totals;
    for (const auto& row : table) {
        int64_t sum = 0;
        if (columns.empty()) {
            for (int w : row) sum += w;
        } else {
            for (int c : columns)
                if (c >= 0 && c < static_cast<int>(row.size())) sum += row[static_cast<size_t>(c)];
        }
        // Summed in 64 bits, so the cut to 0..INT_MAX can happen here.
        totals.push_back(static_cast<int>(sum > INT_MAX ? INT_MAX : sum < 0 ? 0 : sum));
    }
    return totals;
}

} // namespace WeightTable
