/*
 * Builds labels, sprites and buttons as child objects at a given place under a parent. MakeButton
 * is put together from the other two: a sprite as the face, a collider and button component on the
 * same object, and a label as its child.
 */
#include "ui/meta/PlainWidgets.h"

#include "engine/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISprite.h"
#include "shell/ShellSprites.h"

namespace PlainWidgets {

engine::Label* MakeLabel(engine::Transform& parent, const std::string& name, const std::string& text,
                         engine::Vec2 at, float size) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    auto* label = go->AddComponent<engine::Label>(text);
    label->fontSize = size;
    // Labels are drawn at order 20, above the depth of 10 that MakeButton gives its face.
    label->sortingOrder = 20;
    return label;
}

engine::UISprite* MakeSprite(engine::Transform& parent, const std::string& name, const std::string& sprite,
                             engine::Vec2 at, engine::Vec2 size, int depth) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    auto* s = go->AddComponent<engine::UISprite>(sprite);
    s->SetSize(size.x, size.y);
    s->SetDepth(depth);
    return s;
}

engine::Button* MakeButton(engine::Transform& parent, const std::string& name, const std::string& caption,
                           engine::Vec2 at, engine::Vec2 size, std::function<void()> onClick) {
    // The face's object carries the button's name, so a search by that name finds the object with
    // the Button component.
    engine::UISprite* face = MakeSprite(parent, name, ShellSprites::Button, at, size, 10);
    face->sliced = true;
    engine::GameObject& go = face->gameObject();
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    // The collider takes the size of the face, so the area that reacts matches the picture.
    box->size = {size.x, size.y};
    auto* button = go.AddComponent<engine::Button>();
    button->onClick.Add(std::move(onClick));
    // The caption is sized from the height, so a button 60 high gets text of size 27. Its position
    // is relative to the face, which keeps it centred wherever the button stands.
    MakeLabel(go.transform(), "Caption", caption, {0, 0}, size.y * 0.45f)->SetColor(engine::Color{0.2f, 0.1f, 0, 1});
    return button;
}

} // namespace PlainWidgets
