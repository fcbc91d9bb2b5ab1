#pragma once
#include "stages/ColorType.h"

#include <string>

// The board's sprites, drawn by code: six coloured piece shapes, two floor tiles, a hole.
namespace BoardSprites {
void Register();
// "piece_red" ... "piece_orange"; "" for a colour without a piece sprite.
std::string PieceSprite(ColorType color);
inline constexpr const char* FloorA = "floor_a";
inline constexpr const char* FloorB = "floor_b";
inline constexpr const char* Hole = "hole";
} // namespace BoardSprites
