#pragma once
#include "engine/Math.h"
#include "stages/ColorType.h"

#include <string>

// The six piece colours as the drawn piece sprites paint them, with the names their sprites
// carry ("line_x_red"), and the shades used for outlines and highlights.
namespace PieceTints {
struct Tint {
    ColorType color;
    const char* name;
    engine::Color fill;
};
inline const Tint kTints[] = {
    {ColorType::RED, "red", engine::Color::FromBytes(230, 60, 60)},
    {ColorType::YELLOW, "yellow", engine::Color::FromBytes(245, 205, 40)},
    {ColorType::GREEN, "green", engine::Color::FromBytes(70, 190, 80)},
    {ColorType::BLUE, "blue", engine::Color::FromBytes(60, 120, 230)},
    {ColorType::PURPLE, "purple", engine::Color::FromBytes(160, 80, 200)},
    {ColorType::ORANGE, "orange", engine::Color::FromBytes(245, 140, 40)},
};

inline engine::Color Darker(engine::Color c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1}; }
inline engine::Color Lighter(engine::Color c) {
    return {c.r + (1 - c.r) * 0.5f, c.g + (1 - c.g) * 0.5f, c.b + (1 - c.b) * 0.5f, 1};
}
// A kind's sprite in a colour: "prefix_red" ...; a colourless kind has the bare prefix, an
// unknown colour falls back to red. An empty prefix names no sprite.
inline std::string SpriteName(const std::string& prefix, bool colourless, ColorType color) {
    if (prefix.empty()) return {};
    if (colourless) return prefix;
    for (const Tint& t : kTints)
        if (t.color == color) return prefix + "_" + t.name;
    return prefix + "_red";
}
} // namespace PieceTints
