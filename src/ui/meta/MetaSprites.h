#pragma once
#include <string>

// The meta popups name their pictures as the reward tables do ("gold_02", "item_01",
// "hammer", "icon_sound"); these are the sprites drawn for those names.
namespace MetaSprites {
// The drawn sprite for a picture name; an unknown name reads the plain white sprite.
std::string For(const std::string& name);
} // namespace MetaSprites
