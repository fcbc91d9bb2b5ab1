#pragma once
#include "stages/ColorType.h"

#include <string>
#include <vector>

// The obstacles' sprites, drawn by code. A layered obstacle has one sprite per count of
// layers left ("ice_cage_1" is the last layer), so `List_Sprite` entry n - 1 shows n left.
namespace PanelSprites {
void Register();
// "<stem>_1" ... "<stem>_<count>".
std::vector<std::string> Numbered(const std::string& stem, int count);
// "cracker_red" ... "cracker_orange", in colour order.
std::vector<std::string> CrackerSprites();
inline constexpr int MaxLayers = 5;
inline constexpr int JamFrames = 6;
} // namespace PanelSprites
