#include "board/BoardSprites.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

namespace BoardSprites {
namespace {
using engine::Color;
using engine::SpritePainter;
using engine::Vec2;

constexpr int kPx = 64;
constexpr float kPieceWorld = 0.64f;
constexpr float kCellWorld = 0.72f;

struct PieceLook {
    ColorType color;
    const char* name;
    Color fill;
};
const PieceLook kPieces[] = {
    {ColorType::RED, "piece_red", Color::FromBytes(230, 60, 60)},
    {ColorType::YELLOW, "piece_yellow", Color::FromBytes(245, 205, 40)},
    {ColorType::GREEN, "piece_green", Color::FromBytes(70, 190, 80)},
    {ColorType::BLUE, "piece_blue", Color::FromBytes(60, 120, 230)},
    {ColorType::PURPLE, "piece_purple", Color::FromBytes(160, 80, 200)},
    {ColorType::ORANGE, "piece_orange", Color::FromBytes(245, 140, 40)},
};

Color Darker(Color c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1}; }
Color Lighter(Color c) { return {c.r + (1 - c.r) * 0.5f, c.g + (1 - c.g) * 0.5f, c.b + (1 - c.b) * 0.5f, 1}; }

// Each colour has its own outline, so the pieces read apart without their colours.
SpritePainter::Shape PieceShape(ColorType color) {
    const Vec2 c{kPx * 0.5f, kPx * 0.5f};
    const float r = kPx * 0.42f;
    switch (color) {
    case ColorType::RED: return SpritePainter::Shape::Circle(c, r);
    case ColorType::YELLOW: return SpritePainter::Shape::Polygon(SpritePainter::Star(c, 5, r * 1.1f, r * 0.5f));
    case ColorType::GREEN: return SpritePainter::Shape::Polygon(SpritePainter::RegularPolygon(c, 6, r, 0));
    case ColorType::BLUE: return SpritePainter::Shape::Polygon(SpritePainter::Diamond(c, r * 0.85f, r * 1.05f));
    case ColorType::PURPLE: return SpritePainter::Shape::Polygon(SpritePainter::RegularPolygon(c, 3, r * 1.1f));
    default: return SpritePainter::Shape::RoundedRect(c.x - r * 0.85f, c.y - r * 0.85f, r * 1.7f, r * 1.7f, r * 0.3f);
    }
}
} // namespace

void Register() {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    for (const PieceLook& look : kPieces) {
        const ColorType color = look.color;
        const Color fill = look.fill;
        lib.Register(look.name, kPx, kPx, {kPieceWorld, kPieceWorld}, [color, fill](SpritePainter& p) {
            p.Clear();
            const auto shape = PieceShape(color);
            const Vec2 c = p.centre();
            p.Fill(shape, SpritePainter::Paint::Radial({c.x - 8, c.y - 10}, kPx * 0.5f, Lighter(fill), fill));
            p.Stroke(shape, 3, Darker(fill));
        });
    }
    auto tile = [&lib](const char* name, Color fill) {
        lib.Register(name, kPx, kPx, {kCellWorld, kCellWorld}, [fill](SpritePainter& p) {
            p.Clear();
            p.FillRoundedRect(1, 1, kPx - 2, kPx - 2, 6, fill);
        });
    };
    tile(FloorA, Color::FromBytes(40, 52, 92, 230));
    tile(FloorB, Color::FromBytes(52, 66, 110, 230));
    lib.Register(Hole, 8, 8, {kCellWorld, kCellWorld}, [](SpritePainter& p) { p.Clear(); });
}

std::string PieceSprite(ColorType color) {
    for (const PieceLook& look : kPieces)
        if (look.color == color) return look.name;
    return {};
}
} // namespace BoardSprites
