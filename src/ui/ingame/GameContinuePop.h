#pragma once
#include "ui/ingame/StandInPop.h"

// The continue offer (popup 4). The board writes continueType and failCnt before the push.
// Its screen comes with the stage's end; until then it opens and closes as a plain popup.
class GameContinuePop : public StandInPop {
public:
    int continueType = 0; // 0..2 by the fails of the attempt, 5 after a time bomb
    int failCnt = 0;      // this continue's number in the stage start, 1 for the first
    int continuePrice = 0;
    bool onclick = false;

    // Re-armed when it is frontmost again (the gold shown after a visit to the shop).
    void nowGoldSetting() {}
};
