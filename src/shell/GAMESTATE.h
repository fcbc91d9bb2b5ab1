/*
 * Numbers the screen states and gives each its name as text; the values are written out, so
 * reordering the lines does not renumber them.
 */
#pragma once

// The screen states; one screen root per state.
enum class GAMESTATE : int {
    Main = 0,
    WorldMap = 1,
    ThreeMatch = 2,
    PVP = 3,
    CarPort = 4,
};

inline const char* ToString(GAMESTATE state) {
    switch (state) {
    case GAMESTATE::Main: return "Main";
    case GAMESTATE::WorldMap: return "WorldMap";
    case GAMESTATE::ThreeMatch: return "ThreeMatch";
    case GAMESTATE::PVP: return "PVP";
    case GAMESTATE::CarPort: return "CarPort";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Main";
}
