#pragma once

// A belt entry; a plain holder that no stage file uses.
struct ConveyerData {
    int conveyertype = 0;
};
