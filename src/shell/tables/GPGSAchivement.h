#pragma once

// One achievement: its type (an AchievementType number) and threshold ("Table/9_gpgs").
struct GPGSAchivement {
    int index = 0;
    int point = 0;
    int type = 0;
    int value = 0;
};
