#pragma once
#include "ui/ingame/StandInPop.h"

// The daily reward popup (index 0), as far as the popup manager pays it out after it closed.
// Its screen comes with the meta screens. Each showing holds one reward: paid marks it paid,
// so the manager's after-close action, which runs again at later pops, pays it only once.
class DailyRewardPop : public StandInPop {
public:
    int DailyRewardtype = 0; // 0 gold, 1 booster, 2 food-truck use
    int DailyRewardcnt = 0;
    int itemtype = 0; // the booster for type 1
    bool paid = false;

    void Init() override {
        paid = false;
        StandInPop::Init();
    }
};
