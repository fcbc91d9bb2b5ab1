/*
 * Assembles interface objects from engine components: AddSprite and AddLabel each create one child
 * object, AddButton puts a collider and a click handler on a sprite, and AddFrame stacks window,
 * ribbon and title. Depths count up from the one passed in, so a caller has to leave the next
 * numbers free.
 */
#include "ui/ingame/PopupWidgets.h"

#include "engine/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISprite.h"
#include "ui/ingame/PopupSprites.h"

namespace PopupWidgets {

engine::UISprite* AddSprite(engine::Transform& parent, const std::string& name, const std::string& sprite,
                            engine::Vec2 at, engine::Vec2 size, int depth, bool sliced) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    auto* s = go->AddComponent<engine::UISprite>(sprite);
    s->SetSize(size.x, size.y);
    s->SetDepth(depth);
    s->sliced = sliced;
    return s;
}

engine::Label* AddLabel(engine::Transform& parent, const std::string& name, const std::string& text,
                        engine::Vec2 at, float fontSize, int depth, engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    auto* l = go->AddComponent<engine::Label>(text);
    l->fontSize = fontSize;
    l->sortingOrder = depth;
    l->SetColor(color);
    l->outlineColor = engine::Color(0.25f, 0.12f, 0.05f, 1);
    // Text above size 20 gets the thicker outline; on small text it would fill the letters.
    l->outlineWidth = fontSize > 20 ? 2.0f : 1.0f;
    return l;
}

engine::GameObject* AddButton(engine::Transform& parent, const std::string& name, const std::string& sprite,
                              const std::string& caption, engine::Vec2 at, engine::Vec2 size, int depth,
                              std::function<void()> onClick) {
    // Stretchable button faces carry a nine-slice border; pictures are drawn whole.
    const auto* look = engine::SpriteLibrary::Instance().Find(sprite);
    // The sprite must be registered before this call: an unknown name finds no border, and the
    // button would be drawn unsliced.
    const bool sliced = look && (look->border.left > 0 || look->border.right > 0);
    engine::UISprite* s = AddSprite(parent, name, sprite, at, size, depth, sliced);
    engine::GameObject& go = s->gameObject();
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    // The touch area is the drawn size, in the same units as the sprite.
    box->size = size;
    auto* button = go.AddComponent<engine::Button>();
    button->SetTintTarget(s);
    if (onClick) button->onClick.Add(std::move(onClick));
    // The caption is a child, so it moves with the button, one depth above its face. Its size
    // follows the height: a button 50 high gets text of size 21.
    if (!caption.empty()) AddLabel(go.transform(), "Caption", caption, {0, 2}, size.y * 0.42f, depth + 1);
    return &go;
}

engine::Label* AddFrame(engine::Transform& parent, engine::Vec2 size, int depth, const std::string& title) {
    AddSprite(parent, "Frame", PopupSprites::Frame, {0, 0}, size, depth, true);
    // The ribbon straddles the top edge: on a window 400 high it is centred at 192 and spans 160
    // to 224, 24 above the edge. The frame takes depths `depth` to `depth + 2`.
    AddSprite(parent, "Ribbon", PopupSprites::Ribbon, {0, size.y * 0.5f - 8}, {size.x * 0.75f, 64}, depth + 1, true);
    return AddLabel(parent, "Title", title, {0, size.y * 0.5f - 4}, 30, depth + 2);
}

} // namespace PopupWidgets

namespace PopupWidgets {
// The fallback keeps the result a valid reference, so callers need no null check.
engine::Transform& Window(engine::GameObject& popup) {
    if (engine::Transform* w = popup.transform().Find("Window")) return *w;
    return popup.transform();
}
} // namespace PopupWidgets
