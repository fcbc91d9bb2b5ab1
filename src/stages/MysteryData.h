#pragma once
#include <nlohmann/json_fwd.hpp>

#include <vector>

// Outcome weights of a burst mystery piece: one row per MysterySettingType, one weight per
// MysteryItemType from Normal to Chameleon.
class MysteryData {
public:
    static constexpr int RowCount = 10;
    static constexpr int ColumnCount = 21;

    // Ten rows of zeros: every draw gives the plain outcome.
    MysteryData();

    // Per row the sum of all weights, and of the bare-piece columns (0-4, 16, 17, 18, 20).
    void InitTotal();
    // Pads or cuts the table to its fixed shape and turns negative weights into 0, so a
    // damaged file can never send a draw out of its row. True when nothing had to change.
    bool Normalize();

    std::vector<std::vector<int>> List_Prob;
    std::vector<int> total;
    std::vector<int> totalonlyItem;
};

void to_json(nlohmann::ordered_json& j, const MysteryData& v);
void from_json(const nlohmann::ordered_json& j, MysteryData& v);
