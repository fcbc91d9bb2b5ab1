#pragma once
#include <string>

// A prize of the in-stage reward box, drawn by weight rate1 or rate2 ("Table/13_freeBox").
// The accumulated rates are not in the file; the reward box fills them.
struct FreeBox {
    int index = 0;
    int type = 0;
    std::string kind;
    int reward = 0;
    int rate1 = 0;
    int rate2 = 0;
    int accumulateRate1 = 0;
    int accumulateRate2 = 0;
};
