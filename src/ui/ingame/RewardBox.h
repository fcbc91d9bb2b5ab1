#pragma once
#include "engine/Component.h"

// The in-play ad balloon. The board re-arms it at each stage start and closes it when
// bonus time begins; until the balloon's flight exists only those two states are kept.
class RewardBox : public engine::Component {
public:
    int MaxCount = 1;
    int Count = 0;
    int Percentage = 7;
    bool isPaly = false;
    bool isClosed = false;
    int restarts = 0;

    void ReStart() {
        ++restarts;
        Count = 0;
        isPaly = false;
        isClosed = false;
    }
    void Close() {
        isPaly = false;
        isClosed = true;
    }
};
