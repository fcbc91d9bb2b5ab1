#pragma once
#include "engine/Component.h"

// The continue offer (popup 4). The board writes continueType and failCnt before the push.
class GameContinuePop : public engine::Component {
public:
    int continueType = 0; // 0..2 by the fails of the attempt, 5 after a time bomb
    int failCnt = 0;      // this continue's number in the stage start, 1 for the first
    int continuePrice = 0;
    bool onclick = false;
};
