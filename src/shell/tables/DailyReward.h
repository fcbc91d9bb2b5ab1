#pragma once

// A daily (hot-time) reward: type 0 gold (reward1 up to stage 20, else reward2), 1 booster reward1 ("Table/4_daily_reward").
struct DailyReward {
    int index = 0;
    int type = 0;
    int reward1 = 0;
    int reward2 = 0;
};
