#pragma once
#include "stages/ColorType.h"

#include <string>

// The board's sprites, drawn by code: six coloured piece shapes, two floor tiles, a hole,
// the drop-direction arrows and the outline's line.
namespace BoardSprites {
// Board sprites are painted this many pixels square; a piece shows this wide in world units
// (a cell's tiles show as wide as the cell's pitch).
inline constexpr int SpritePx = 64;
inline constexpr float PieceWorld = 0.64f;
void Register();
// "piece_red" ... "piece_orange"; "" for a colour without a piece sprite.
std::string PieceSprite(ColorType color);
inline constexpr const char* FloorA = "floor_a";
inline constexpr const char* FloorB = "floor_b";
inline constexpr const char* Hole = "hole";
// The drop-direction arrows, by the side a cell takes its pieces from (U D L R): each points
// the way the pieces travel.
inline constexpr const char* ArrowU = "gravity_arrow_u";
inline constexpr const char* ArrowD = "gravity_arrow_d";
inline constexpr const char* ArrowL = "gravity_arrow_l";
inline constexpr const char* ArrowR = "gravity_arrow_r";
// The board outline's line: bright along its middle, fading to both edges (v 0 to 1).
inline constexpr const char* BorderLine = "border_line";
} // namespace BoardSprites
