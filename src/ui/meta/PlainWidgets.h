#pragma once
#include "engine/Math.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
class UISprite;
} // namespace engine

// Widgets of the plain screens (title, world map, car port) in design pixels under the UI root.
namespace PlainWidgets {
engine::Label* MakeLabel(engine::Transform& parent, const std::string& name, const std::string& text,
                         engine::Vec2 at, float size);
engine::UISprite* MakeSprite(engine::Transform& parent, const std::string& name, const std::string& sprite,
                             engine::Vec2 at, engine::Vec2 size, int depth);
// A button whose object is named `name`, with a caption and a collider over its rectangle.
engine::Button* MakeButton(engine::Transform& parent, const std::string& name, const std::string& caption,
                           engine::Vec2 at, engine::Vec2 size, std::function<void()> onClick);
} // namespace PlainWidgets
