#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class SpriteRenderer;
}

// How pieces and panels reach the sprite renderer on their child object.
namespace SpriteView {
// The first sprite renderer under the object (inactive children included).
engine::Ref<engine::SpriteRenderer> Find(engine::GameObject& object);
void Show(engine::SpriteRenderer* renderer, const std::string& sprite);
// Hides or shows the sprite (the renderer stops drawing; the piece stays in play).
void SetVisible(engine::SpriteRenderer* renderer, bool visible);
std::string Shown(const engine::SpriteRenderer* renderer);
} // namespace SpriteView
