#pragma once
#include "engine/Math.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Label;
class Transform;
class UIPanel;
class UISprite;
} // namespace engine

// Building blocks of the interface's scene objects (we have no scene files): panels, sprites,
// labels and buttons in design pixels under the UI root. A button's object carries the name
// the headless driver presses it by.
namespace PopupWidgets {
engine::UISprite* AddSprite(engine::Transform& parent, const std::string& name, const std::string& sprite,
                            engine::Vec2 at, engine::Vec2 size, int depth, bool sliced = false);
engine::Label* AddLabel(engine::Transform& parent, const std::string& name, const std::string& text,
                        engine::Vec2 at, float fontSize, int depth, engine::Color color = engine::Color::white());
// A button: sprite, caption, collider and click handler on one object named `name`.
engine::GameObject* AddButton(engine::Transform& parent, const std::string& name, const std::string& sprite,
                              const std::string& caption, engine::Vec2 at, engine::Vec2 size, int depth,
                              std::function<void()> onClick);
// A popup's usual frame: the window, a title ribbon with its label (returned) at the top.
engine::Label* AddFrame(engine::Transform& parent, engine::Vec2 size, int depth, const std::string& title);
} // namespace PopupWidgets

namespace PopupWidgets {
// The popup's window (its child "Window", which the open and close clips move), else the
// popup's own object.
engine::Transform& Window(engine::GameObject& popup);
} // namespace PopupWidgets
