#pragma once
#include <nlohmann/json_fwd.hpp>

#include <vector>

// Outcome weights of a broken tree panel: one row per S_TreeSettingType, 15 weights each.
class S_TreeData {
public:
    static constexpr int RowCount = 5;
    static constexpr int ColumnCount = 15;

    // Five rows of zeros: every draw gives the plain outcome.
    S_TreeData();

    void InitTotal();
    // As MysteryData::Normalize.
    bool Normalize();

    std::vector<std::vector<int>> List_Prob;
    std::vector<int> total;
};

void to_json(nlohmann::ordered_json& j, const S_TreeData& v);
void from_json(const nlohmann::ordered_json& j, S_TreeData& v);
