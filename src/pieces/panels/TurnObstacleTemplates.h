#pragma once

class PanelManager;
class ItemManager;

// The templates of the obstacles that the turn drives rather than bursts: rings, bottle
// cages, magic-colour tiles, conveyor belts, gem trees and tree panels, and the chameleon
// piece; their sprites are drawn here.
namespace TurnObstacleTemplates {
// Registers the sprites and adds one template row per kind (once per stage scene).
void Register(PanelManager& panels, ItemManager& items);
} // namespace TurnObstacleTemplates
