/*
 * Registers a painter under a fixed name for each board sprite, so the board needs no image files
 * for them. The piece table drives both Register, which paints a shape and colour per row, and
 * PieceSprite, which maps a colour back to its name. Painters work in pixels, while the world size
 * given beside them sets how large the sprite shows. Register has to run before the library can
 * know these names.
 */
#include "board/BoardSprites.h"

#include "board/MatchDefine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace BoardSprites {
namespace {
using engine::Color;
using engine::SpritePainter;
using engine::Vec2;

// 64 pixels show as 0.64 world units for a piece, so one piece pixel is 0.01 units.
constexpr int kPx = BoardSprites::SpritePx;
constexpr float kPieceWorld = BoardSprites::PieceWorld;
constexpr float kCellWorld = MatchDefine::BoardWidth;

struct PieceLook {
    ColorType color;
    const char* name;
    Color fill;
};
// A colour missing here gets no sprite and an empty name. A new row also needs its own case in
// PieceShape, or it shares the rounded square that ORANGE takes from the default.
const PieceLook kPieces[] = {
    {ColorType::RED, "piece_red", Color::FromBytes(230, 60, 60)},
    {ColorType::YELLOW, "piece_yellow", Color::FromBytes(245, 205, 40)},
    {ColorType::GREEN, "piece_green", Color::FromBytes(70, 190, 80)},
    {ColorType::BLUE, "piece_blue", Color::FromBytes(60, 120, 230)},
    {ColorType::PURPLE, "piece_purple", Color::FromBytes(160, 80, 200)},
    {ColorType::ORANGE, "piece_orange", Color::FromBytes(245, 140, 40)},
};

Color Darker(Color c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1}; }
// Moves each channel halfway to white, so 0.2 becomes 0.6; alpha is forced to 1.
Color Lighter(Color c) { return {c.r + (1 - c.r) * 0.5f, c.g + (1 - c.g) * 0.5f, c.b + (1 - c.b) * 0.5f, 1}; }

// Each colour has its own outline, so the pieces read apart without their colours.
SpritePainter::Shape PieceShape(ColorType color) {
    const Vec2 c{kPx * 0.5f, kPx * 0.5f};
    // About 26.9 pixels. The largest factor, 1.1 for the star and triangle, gives about 29.6,
    // still inside the 32 pixels from centre to edge and leaving some room for the outline.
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
        // The painter captures copies, so it does not depend on the loop's variables when it runs.
        lib.Register(look.name, kPx, kPx, {kPieceWorld, kPieceWorld}, [color, fill](SpritePainter& p) {
            p.Clear();
            const auto shape = PieceShape(color);
            const Vec2 c = p.centre();
            // The light spot sits up and to the left of the centre, as y grows downwards. The
            // outline is stroked afterwards so that the fill does not cover it.
            p.Fill(shape, SpritePainter::Paint::Radial({c.x - 8, c.y - 10}, kPx * 0.5f, Lighter(fill), fill));
            p.Stroke(shape, 3, Darker(fill));
        });
    }
    auto tile = [&lib](const char* name, Color fill) {
        lib.Register(name, kPx, kPx, {kCellWorld, kCellWorld}, [fill](SpritePainter& p) {
            p.Clear();
            // The one-pixel inset leaves a thin gap between neighbouring tiles, since each sprite
            // is as wide as the cell pitch.
            p.FillRoundedRect(1, 1, kPx - 2, kPx - 2, 6, fill);
        });
    };
    tile(FloorA, Color::FromBytes(40, 52, 92, 230));
    tile(FloorB, Color::FromBytes(52, 66, 110, 230));
    // Nothing is drawn, so 8 pixels are enough; the world size still matches a cell.
    lib.Register(Hole, 8, 8, {kCellWorld, kCellWorld}, [](SpritePainter& p) { p.Clear(); });
    // A chevron pointing down (y grows downwards in the image), turned for the others.
    struct ArrowLook {
        const char* name;
        Vec2 tip, left, right;
    };
    const float a = kPx * 0.2f, b = kPx * 0.8f, m = kPx * 0.5f;
    // The tip lies opposite the side in the name: ArrowU takes pieces from above, so its tip is at
    // the bottom (y 51.2 of 64).
    const ArrowLook arrows[] = {
        {ArrowU, {m, b}, {a, a}, {b, a}},
        {ArrowD, {m, a}, {a, b}, {b, b}},
        {ArrowL, {b, m}, {a, a}, {a, b}},
        {ArrowR, {a, m}, {b, a}, {b, b}},
    };
    for (const ArrowLook& look : arrows) {
        const ArrowLook l = look;
        lib.Register(l.name, kPx, kPx, {kCellWorld * 0.6f, kCellWorld * 0.6f}, [l](SpritePainter& p) {
            p.Clear();
            const Vec2 mid = (l.left + l.right) * 0.5f;
            // The notch lies 45% of the way from the back edge to the tip. For ArrowU that is y
            // 12.8 + 0.45 * 38.4, about 30.1. The corners must stay in the order left, notch,
            // right, tip, or the outline would cross itself.
            const Vec2 notch = mid + (l.tip - mid) * 0.45f;
            const auto shape = SpritePainter::Shape::Polygon({l.left, notch, l.right, l.tip});
            p.Fill(shape, Color::FromBytes(255, 255, 255, 235));
            p.Stroke(shape, 2, Color::FromBytes(60, 70, 120, 200));
        });
    }
    lib.Register(BorderLine, 16, 16, {0.16f, 0.16f}, [](SpritePainter& p) {
        p.Clear();
        const float h = static_cast<float>(p.height());
        SpritePainter::Paint glow{[h](float, float y) {
            // k is 1 on the middle line and 0 at both edges. Alpha reaches 1 once k is 0.625, so
            // rows 5 to 11 of 16 are opaque and the rest fades out. x is ignored, which keeps the
            // line even along its length.
            const float k = 1 - std::fabs(y / h - 0.5f) * 2;
            return Color{0.95f, 0.85f * k + 0.15f, 0.55f * k + 0.2f, std::min(1.0f, k * 1.6f)};
        }};
        p.Fill(SpritePainter::Shape::RoundedRect(0, 0, static_cast<float>(p.width()), h, 0), glow);
    });
}

std::string PieceSprite(ColorType color) {
    for (const PieceLook& look : kPieces)
        if (look.color == color) return look.name;
    return {};
}
} // namespace BoardSprites
