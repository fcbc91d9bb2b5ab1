#pragma once

// Stored record of a chapter; unused like ThemeData.
#include <nlohmann/json.hpp>

struct ChapterSD {
    int imsi = 0;
};

inline void to_json(nlohmann::ordered_json& j, const ChapterSD& v) { j = {{"imsi", v.imsi}}; }
void from_json(const nlohmann::ordered_json& j, ChapterSD& v);
