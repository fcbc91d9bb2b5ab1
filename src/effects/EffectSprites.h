#pragma once
#include "stages/ColorType.h"

#include <string>

// The board effects' sprites, drawn by code: a glowing beam per piece colour (and a white one
// that takes a tint), the small shot of a line, the combine burst's centre star and its beam,
// a soft spark for the particle bursts, the ghost's strike and the rainbow's flying star.
namespace EffectSprites {
void Register();
// "fx_beam_red" ... "fx_beam_orange"; the white beam for a colour without one.
std::string BeamSprite(ColorType color);
inline constexpr const char* Beam = "fx_beam";
inline constexpr const char* Shot = "fx_shot";
inline constexpr const char* BigStar = "fx_big_star";
inline constexpr const char* BigBeam = "fx_big_beam";
// A soft spark; "fx_spark_0" ... "fx_spark_5" are its sheet in the piece colours (RED first).
inline constexpr const char* Spark = "fx_spark";
inline constexpr int kSparkColours = 6;
// Crumbs of the obstacles; "fx_chip_0" ... "fx_chip_5" are its sheet, one tone a stage.
inline constexpr const char* Chip = "fx_chip";
inline constexpr int kChipTones = 6;
inline constexpr const char* Ring = "fx_ring";
inline constexpr const char* Ghost = "fx_ghost";
inline constexpr const char* Star = "fx_star";
} // namespace EffectSprites
