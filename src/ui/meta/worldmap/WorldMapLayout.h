#pragma once
#include "engine/Math.h"

// Where the world map's pieces sit, in design pixels (540 x 960 under the UI root). The
// backboards paint the road through the cells' places, so both read them from here.
namespace WorldMapLayout {
inline constexpr int StageButtonCount = 4; // cells per row
inline constexpr int RowObjects = 7;       // reused row objects of the list
inline constexpr float ItemSize = 200;     // row height
inline constexpr float RowWidth = 540;
inline constexpr float CellSize = 100;
// The list's window: between the HUD bar at the top and the menu bar at the bottom.
inline constexpr float WindowTop = 410;
inline constexpr float WindowBottom = -400;
inline constexpr float WindowHeight = WindowTop - WindowBottom;
inline constexpr float WindowCentreY = (WindowTop + WindowBottom) * 0.5f;
inline constexpr float ClipSoftness = 0;

// Cell j of a row at row position p: rows run left to right and right to left in turn, so
// the road winds down the map.
inline engine::Vec2 CellPlace(int position, int j) {
    constexpr float xs[StageButtonCount] = {-180, -60, 60, 180};
    constexpr float ys[StageButtonCount] = {25, -15, 15, -25};
    const bool mirrored = (position % 2 + 2) % 2 == 1;
    return {mirrored ? -xs[j] : xs[j], ys[j]};
}
} // namespace WorldMapLayout
