#pragma once
#include <string>
#include <vector>

struct Level;

// An episode of the older campaign model.
struct Episode {
    std::string count;
    std::string key;
    int Index = 0;
    int requireStarCount = 0;
    int rewardCoin = 0;
    std::vector<Level*> levels; // not owned

    struct Record {
        bool GainedReward = false;
        bool IsOpened = false;
    };
};
