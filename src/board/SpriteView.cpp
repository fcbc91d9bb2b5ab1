/*
 * Finds an object's sprite renderer and passes sprite names and visibility to it, doing nothing
 * when the renderer is null.
 */
#include "board/SpriteView.h"

#include "engine/render/SpriteRenderer.h"

namespace SpriteView {

engine::Ref<engine::SpriteRenderer> Find(engine::GameObject& object) {
    return engine::Ref<engine::SpriteRenderer>(object.GetComponentInChildren<engine::SpriteRenderer>(true));
}
void Show(engine::SpriteRenderer* renderer, const std::string& sprite) {
    if (renderer) renderer->SetSprite(sprite);
}
void SetVisible(engine::SpriteRenderer* renderer, bool visible) {
    if (renderer) renderer->SetEnabled(visible);
}
// A null renderer gives an empty string, the same as one whose sprite name is empty.
std::string Shown(const engine::SpriteRenderer* renderer) { return renderer ? renderer->sprite() : std::string(); }

} // namespace SpriteView
