#pragma once
#include <nlohmann/json_fwd.hpp>

// One stage's record: best score and stars, the fail streak that drives the extra help,
// and the play, clear and fail totals. Stored as JSON under "SSD_" + the stage number.
class SSD {
public:
    int BestScore = 0;
    int BestStartCnt = 0; // best stars, 0 to 3
    int FailCount = 0;    // fails since the last clear
    int TotalPlayCnt = 0;
    int TotalClearCnt = 0;
    int TotalFailCnt = 0;

    // A new attempt at the bests and the streak; the totals stay.
    void Init() {
        BestScore = 0;
        BestStartCnt = 0;
        FailCount = 0;
    }
    void Copy(const SSD& other) { *this = other; }

    bool operator==(const SSD&) const = default;
};

void to_json(nlohmann::ordered_json& j, const SSD& v);
void from_json(const nlohmann::ordered_json& j, SSD& v);
