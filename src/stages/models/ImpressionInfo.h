#pragma once

// Spawn settings of a blocker in the older level model.
struct ImpressionInfo {
    bool enable = false;
    int interval = 0;
    int maxCount = 0;
    int minCount = 0;
    int spawnCount = 0;
};
