/*
 * Turns a stage record into JSON and back through the functions nlohmann's library looks up. Both
 * use the same key strings, so renaming one breaks the reading of saved records.
 */
#include "shell/SSD.h"

#include "stages/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const SSD& v) {
    // Drops whatever j held before.
    j = nlohmann::ordered_json::object();
    j["BestScore"] = v.BestScore;
    j["BestStartCnt"] = v.BestStartCnt;
    j["FailCount"] = v.FailCount;
    j["TotalPlayCnt"] = v.TotalPlayCnt;
    j["TotalClearCnt"] = v.TotalClearCnt;
    j["TotalFailCnt"] = v.TotalFailCnt;
}

void from_json(const nlohmann::ordered_json& j, SSD& v) {
    JsonFields::Field(j, "BestScore", v.BestScore);
    JsonFields::Field(j, "BestStartCnt", v.BestStartCnt);
    JsonFields::Field(j, "FailCount", v.FailCount);
    JsonFields::Field(j, "TotalPlayCnt", v.TotalPlayCnt);
    JsonFields::Field(j, "TotalClearCnt", v.TotalClearCnt);
    JsonFields::Field(j, "TotalFailCnt", v.TotalFailCnt);
}
