/*
 * Converts both stored records to and from a JSON object with the one key "imsi".
 */
#include "stages/JsonFields.h"
#include "stages/models/ChapterSD.h"
#include "stages/models/ThemeData.h"

void from_json(const nlohmann::ordered_json& j, ThemeData& v) { JsonFields::Field(j, "imsi", v.imsi); }
void from_json(const nlohmann::ordered_json& j, ChapterSD& v) { JsonFields::Field(j, "imsi", v.imsi); }

// The double braces make an object; single ones would make a two-element array.
void to_json(nlohmann::ordered_json& j, const ThemeData& v) { j = {{"imsi", v.imsi}}; }
void to_json(nlohmann::ordered_json& j, const ChapterSD& v) { j = {{"imsi", v.imsi}}; }
