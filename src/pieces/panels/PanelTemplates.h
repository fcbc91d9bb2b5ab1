#pragma once
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/panels/PanelManager.h"
#include "stages/PanelType.h"

#include <string>
#include <vector>

class Panel;

// The template of every obstacle kind the board can lay out, on the scene's panel manager.
// A template is one pooled object: the panel component with its kind's flags, scores and
// sprites, and its picture on a child (so hiding the picture leaves the panel in play).
namespace PanelTemplates {

// What a kind lets its cell do; `Block` lies in place of a piece, `Cage` over one, `Floor`
// under one. Every flag not set by a look stays the base default (true).
enum class Look { Floor, Cage, Block, Fixed, Spawner };
void ApplyLook(Panel& panel, Look look);

// Registers the sprites and a row of `List_Panel` for every kind built so far.
void Register(PanelManager& panels);

// Adds a row for `type` with a template of class T. `setup` finishes the component (flags,
// scores, its own fields) after the look and the sprites are set.
template <class T, class Setup>
T* Add(PanelManager& panels, PanelType type, Look look, std::vector<std::string> sprites, Setup setup) {
    // The builder runs again for every pooled instance, so it owns what it reads.
    engine::GameObject* tmpl = engine::GameObject::CreateTemplate(
        std::string(ToString(type)) + "Panel", [look, sprites, setup](engine::GameObject& go) {
            T* p = go.AddComponent<T>();
            ApplyLook(*p, look);
            p->List_Sprite = sprites;
            engine::GameObject* child = engine::GameObject::Create("Sprite", &go.transform());
            child->AddComponent<engine::SpriteRenderer>(sprites.empty() ? std::string() : sprites.front());
            setup(*p, go);
        });
    panels.List_Panel.push_back({type, engine::Ref<engine::GameObject>(tmpl)});
    return tmpl->GetComponent<T>();
}

template <class T>
T* Add(PanelManager& panels, PanelType type, Look look, std::vector<std::string> sprites) {
    return Add<T>(panels, type, look, std::move(sprites), [](T&, engine::GameObject&) {});
}

} // namespace PanelTemplates
