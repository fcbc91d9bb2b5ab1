#pragma once

// One step of the star reward box: the stars it needs ("Table/15_starreward").
struct StarReward {
    int index = 0;
    int value = 0;
};
