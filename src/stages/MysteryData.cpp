/*
 * Shapes, totals, repairs and serialises the outcome weights of mystery pieces, leaving the
 * arithmetic to WeightTable and the field access to JsonFields.
 */
#include "stages/MysteryData.h"

#include "stages/JsonFields.h"
#include "stages/WeightTable.h"

MysteryData::MysteryData() : List_Prob(RowCount, std::vector<int>(ColumnCount, 0)) {}

// Both totals are snapshots of List_Prob. Normalize and later edits of the weights leave them as
// they were, so this has to run afterwards.
void MysteryData::InitTotal() {
    total = WeightTable::RowTotals(List_Prob);
    totalonlyItem = WeightTable::RowTotals(List_Prob, {0, 1, 2, 3, 4, 16, 17, 18, 20});
}

bool MysteryData::Normalize() { return WeightTable::Normalize(List_Prob, RowCount, ColumnCount); }

void to_json(nlohmann::ordered_json& j, const MysteryData& v) {
    j = nlohmann::ordered_json::object();
    j["List_Prob"] = JsonFields::Write(v.List_Prob);
    j["total"] = JsonFields::Write(v.total);
    j["totalonlyItem"] = JsonFields::Write(v.totalonlyItem);
}

void from_json(const nlohmann::ordered_json& j, MysteryData& v) {
    JsonFields::Field(j, "List_Prob", v.List_Prob);
    JsonFields::Field(j, "total", v.total);
    JsonFields::Field(j, "totalonlyItem", v.totalonlyItem);
}
