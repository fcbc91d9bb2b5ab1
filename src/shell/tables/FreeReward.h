#pragma once

// One step of the free-coin schedule ("Table/11_freecoin").
struct FreeReward {
    int index = 0;
    int cooltime = 0;
    int type = 0;
    int kind = 0;
    int reward = 0;
};
