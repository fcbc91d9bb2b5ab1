#pragma once
#include "stages/models/Episode.h"

#include <string>
#include <vector>

class Theme;
struct Level;

// The older model's theme with its episodes and levels. Links to other objects are not
// owned.
struct Theme1 {
    std::string id;
    std::string key;
    std::string name;
    int baseIndex = 0;
    int requireCoinCount = 0;
    int requireStarCount = 0;
    int rewardCoin = 0;
    bool isHardcore = false;
    std::vector<Episode> episodes;
    std::vector<Level*> levels;

    bool Cleared = false;
    int ClearedLevelCount = 0;
    int Index = 0;
    int LevelCount = 0;
    int StarCount = 0;
    int TotalScore = 0;
    Theme* Next = nullptr;

    struct Record {
        bool GainedReward = false;
        bool IsOpened = false;
    };
};
