/*
 * Maps picture names used by the meta popups onto sprites from the in-game and world map sets
 * through one fixed table.
 */
#include "ui/meta/MetaSprites.h"

#include "ui/ingame/PopupSprites.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

#include <map>

namespace MetaSprites {

std::string For(const std::string& name) {
    static const std::map<std::string, std::string> kNames = {
        {"gold_01", WorldMapSprites::GoldIcon},     {"gold_02", WorldMapSprites::GoldIcon},
        {"gold_03", WorldMapSprites::GoldIcon},     {"item_01", PopupSprites::Hammer},
        {"item_02", PopupSprites::Bomb},            {"item_03", PopupSprites::Lightning},
        {"hammer", PopupSprites::Hammer},           {"bomb", PopupSprites::Bomb},
        {"thunder", PopupSprites::Lightning},
    };
    // Lookup is by exact name, so "gold_02" gives the gold icon while "gold_04" falls back to
    // white.
    const auto it = kNames.find(name);
    return it != kNames.end() ? it->second : PopupSprites::White;
}

} // namespace MetaSprites
