#pragma once
#include "board/Manager.h"

// Debug switch: while ShowLeftMove is set, the stage screen writes the moves left into its
// stage label when bonus time starts.
class Cheat : public Manager<Cheat> {
public:
    bool ShowLeftMove = false;
};
