#pragma once

// The special-mission reward of a chapter: gold and a count per booster ("Table/7_mission").
struct MissionGold {
    int index = 0;
    int theme = 0;
    int rewardgold = 0;
    int item[3] = {0, 0, 0};
};
