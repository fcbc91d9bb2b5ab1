#pragma once

// A gate on the map: the stage it stands before and the stars it needs ("Table/1_gateway").
struct GateWay {
    int index = 0;
    int stage = 0;
    int needstar = 0;
    int theme = 0;
};
