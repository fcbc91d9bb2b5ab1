#pragma once
#include <vector>

// Shared shape checks of the weight tables.
namespace WeightTable {
// Pads or cuts to rows x columns and clamps negatives to 0; true when nothing changed.
bool Normalize(std::vector<std::vector<int>>& table, int rows, int columns);
// Row sums (clamped so a huge table cannot overflow an int).
std::vector<int> RowTotals(const std::vector<std::vector<int>>& table, const std::vector<int>& columns = {});
} // namespace WeightTable
