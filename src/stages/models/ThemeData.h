#pragma once

// Stored record of a theme. Nothing in the game makes or reads one; the campaign runs on
// stage numbers and the per-stage records.
#include <nlohmann/json_fwd.hpp>

struct ThemeData {
    int imsi = 0;
};

void to_json(nlohmann::ordered_json& j, const ThemeData& v);
void from_json(const nlohmann::ordered_json& j, ThemeData& v);
