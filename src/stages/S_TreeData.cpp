/*
 * Builds the 5 by 15 weight table, leaves its sums and normalising to WeightTable, and converts it
 * to and from JSON. Reading takes total as stored, so weights changed afterwards need InitTotal
 * again.
 */
#include "stages/S_TreeData.h"

#include "stages/JsonFields.h"
#include "stages/WeightTable.h"

S_TreeData::S_TreeData() : List_Prob(RowCount, std::vector<int>(ColumnCount, 0)) {}

void S_TreeData::InitTotal() { total = WeightTable::RowTotals(List_Prob); }

bool S_TreeData::Normalize() { return WeightTable::Normalize(List_Prob, RowCount, ColumnCount); }

void to_json(nlohmann::ordered_json& j, const S_TreeData& v) {
    j = nlohmann::ordered_json::object();
    j["List_Prob"] = JsonFields::Write(v.List_Prob);
    j["total"] = JsonFields::Write(v.total);
}

void from_json(const nlohmann::ordered_json& j, S_TreeData& v) {
    JsonFields::Field(j, "List_Prob", v.List_Prob);
    JsonFields::Field(j, "total", v.total);
}
