#pragma once

// Stored record of a chapter; unused like ThemeData.
#include <nlohmann/json_fwd.hpp>

struct ChapterSD {
    int imsi = 0;
};

void to_json(nlohmann::ordered_json& j, const ChapterSD& v);
void from_json(const nlohmann::ordered_json& j, ChapterSD& v);
