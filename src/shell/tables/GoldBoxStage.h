#pragma once

// A gold box on a stage: gold paid, or -n for character n ("Table/2_goldbox").
struct GoldBoxStage {
    int index = 0;
    int stage = 0;
    int gold = 0;
};
