#pragma once

// The screen states; one screen root per state.
enum class GAMESTATE : int {
    Main = 0,
    WorldMap = 1,
    ThreeMatch = 2,
    PVP = 3,
    CarPort = 4,
};
