#pragma once
#include <nlohmann/json.hpp>

class MatchManager;

// The stage part of the headless drivers' reports: `state` (the MatchState name), `step`,
// `moves_left`, `score`, `combo_max` (the longest combo the caller saw), `fail_type`, `goals`
// and every cell of `board`, in that order.
nlohmann::ordered_json MatchReport(const MatchManager& match, int comboMax);
