#pragma once
#include <string>

#include "stages/ColorType.h"
#include "stages/ItemType.h"

class ItemManager;

// The templates of the special and bonus pieces (line, cross, bomb, rainbow, butterfly,
// bonus cross, bonus bomb), their sprites, and the clearing-effect runner they need.
namespace PowerItemTemplates {
// Registers the sprites, adds one template row per kind to `items` and makes the scene's
// AbilityManager (once per stage scene).
void Register(ItemManager& items);
// The sprite of a kind in a colour ("line_x_red" ...; colourless kinds ignore the colour).
std::string Sprite(ItemType type, ColorType color);
} // namespace PowerItemTemplates
