#pragma once
#include <string>

#include "stages/ColorType.h"
#include "stages/ItemType.h"

class ItemManager;
class PanelManager;

// The templates of the stage pieces (time bomb, donut, spiral, mystery piece, the six foods,
// key, ghost, jelly monster, jelly bear): their drawn sprites, their flags and scores.
namespace StageItemTemplates {
// Registers the sprites and adds one template row per kind to `items`.
void Register(ItemManager& items);
// The bear-start tile the jelly bears enter on (the panel base is all it needs).
void RegisterBearStart(PanelManager& panels);
// The still sprite of a kind in a colour ("timebomb_red" ...; colourless kinds ignore it).
std::string Sprite(ItemType type, ColorType color);
} // namespace StageItemTemplates
