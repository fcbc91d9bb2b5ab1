/*
 * Paints the world map's pictures from simple shapes and hands each one to the sprite library
 * under a name, with a pixel size and a paint function. Register is the entry: its lambdas call
 * the helpers above it, which draw in layers, so later calls lie over earlier ones. The backboards
 * take their road from WorldMapLayout, the same cell places the layout gives for the stage
 * buttons, so picture and layout must change together. Register's guard rests on the title logo
 * being registered last.
 */
#include "ui/meta/worldmap/WorldMapSprites.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "ui/meta/worldmap/WorldMapLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace WorldMapSprites {

namespace {
using engine::Color;
using engine::SpritePainter;
using engine::Vec2;
using Shape = SpritePainter::Shape;
using Paint = SpritePainter::Paint;

// Channels are bytes, and the alpha is opaque unless given.
Color Rgb(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

// A thick line with round ends.
Shape Segment(Vec2 a, Vec2 b, float radius) {
    Shape s;
    // The box must hold the whole line with its round ends, so it grows by the radius and one more
    // pixel on each side.
    s.minX = std::min(a.x, b.x) - radius - 1;
    s.maxX = std::max(a.x, b.x) + radius + 1;
    s.minY = std::min(a.y, b.y) - radius - 1;
    s.maxY = std::max(a.y, b.y) + radius + 1;
    // Signed distance to the edge: negative inside, zero on the edge, positive outside. The ends
    // are captured by value because the function outlives this call.
    s.distance = [a, b, radius](float x, float y) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len2 = dx * dx + dy * dy;
        // The nearest point of the line, as a share of its length. Clamping makes the ends round:
        // for a line from (0, 0) to (10, 0) with radius 2, the point (13, 0) gives 1.3, clamped to
        // 1, and a distance of 3 - 2 = 1. A line of no length would divide by zero, so it becomes
        // a disc around a.
        const float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) - radius;
    };
    return s;
}

// A point of a quadratic curve.
Vec2 Bezier(Vec2 a, Vec2 c, Vec2 b, float t) {
    // The three weights add up to 1. The curve starts at a, ends at b and is only pulled towards
    // c, which weighs one half at t = 0.5.
    const float u = 1 - t;
    return {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y};
}

// Top and bottom are the ends of the ground's gradient; dark paints bushes and tree crowns, light
// the shine on the crowns.
struct Terrain {
    Color top, bottom, dark, light;
};

// Meadow, forest, sand and snow, down the map in turn.
Terrain TerrainOf(int n) {
    // Each bottom colour is the top colour of the next terrain, and the last one's bottom is the
    // first one's top, so rows stacked in the order 1, 2, 3, 4, 1 join without a seam. Change such
    // a pair together.
    switch (n) {
    case 1: return {Rgb(128, 206, 96), Rgb(104, 190, 84), Rgb(62, 140, 58), Rgb(170, 230, 120)};
    case 2: return {Rgb(104, 190, 84), Rgb(86, 170, 92), Rgb(40, 112, 60), Rgb(150, 214, 110)};
    case 3: return {Rgb(86, 170, 92), Rgb(214, 196, 128), Rgb(150, 120, 70), Rgb(238, 220, 160)};
    default: return {Rgb(214, 196, 128), Rgb(128, 206, 96), Rgb(120, 150, 90), Rgb(236, 240, 220)};
    }
}

// The trunk goes first so that the crown covers its upper end. Y grows downwards here: the crown
// sits above the given point and the trunk hangs below it.
void Tree(SpritePainter& p, Vec2 at, float size, const Terrain& t) {
    p.FillRoundedRect(at.x - size * 0.12f, at.y, size * 0.24f, size * 0.5f, 3, Rgb(120, 80, 40));
    p.FillCircle({at.x, at.y - size * 0.15f}, size * 0.45f, t.dark);
    p.FillCircle({at.x - size * 0.12f, at.y - size * 0.3f}, size * 0.22f, t.light);
}

void Flower(SpritePainter& p, Vec2 at, Color petal) {
    // Five petals, 72 degrees apart on a circle of radius 4. Neighbours are about 4.7 apart and
    // 6.4 wide, so they overlap into one blossom; the yellow heart comes last to cover the middle.
    for (int i = 0; i < 5; ++i) {
        const float a = i * 2 * engine::kPi / 5;
        p.FillCircle({at.x + std::cos(a) * 4, at.y + std::sin(a) * 4}, 3.2f, petal);
    }
    p.FillCircle(at, 2.5f, Rgb(255, 220, 80));
}

// One row of the map: its ground, the road through its cells' places and some scenery.
void Backboard(SpritePainter& p, int n) {
    const Terrain t = TerrainOf(n);
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // The ground reaches 10 pixels past each side, so it covers the whole picture and no Clear is
    // needed.
    p.Fill(Shape::RoundedRect(-10, -10, w + 20, h + 20, 0), Paint::Linear({0, 0}, {0, h}, t.top, t.bottom));
    // Boards 1 and 3 lie at even row positions, 2 and 4 at odd ones.
    const int position = (n - 1) % 2;
    // Layout places count from the row's centre with y upwards, pixels from the top left corner
    // with y downwards. The place (0, 0) becomes (w / 2, h / 2).
    auto toPixel = [w, h](Vec2 v) { return Vec2{v.x + w * 0.5f, h * 0.5f - v.y}; };
    std::vector<Vec2> road;
    const Vec2 first = toPixel(WorldMapLayout::CellPlace(position, 0));
    const Vec2 last = toPixel(WorldMapLayout::CellPlace(position, WorldMapLayout::StageButtonCount - 1));
    // The road starts 2 pixels above the picture and ends 2 below it, straight over its first and
    // last places, so that the band reaches both edges.
    road.push_back({first.x, -2});
    for (int j = 0; j < WorldMapLayout::StageButtonCount; ++j) road.push_back(toPixel(WorldMapLayout::CellPlace(position, j)));
    road.push_back({last.x, h + 2});
    // Scenery first, on the side away from the road.
    for (int i = 0; i < 6; ++i) {
        // Fixed arithmetic instead of random numbers, so a board looks the same each time it is
        // painted. For n = 2 and i = 1 the sums are 159 across and 30 + 87 = 117 down, before fmod
        // wraps them on a smaller picture. The height has to be more than 50.
        const float x = std::fmod(37.0f * (i + 1) * n + 11.0f * i, w);
        const float y = 30.0f + std::fmod(53.0f * i + 17.0f * n, h - 50);
        bool nearRoad = false;
        // Measures to the road's points, not to the curve between them. A piece can still touch
        // the band there, which is why the road is painted after the scenery.
        for (const Vec2& r : road) nearRoad = nearRoad || std::hypot(r.x - x, r.y - y) < 70;
        if (nearRoad) continue;
        // Pieces 0 and 3 are trees, 1 and 4 bushes, 2 and 5 groups of three flowers: white, pink
        // and a little lower, white.
        if (i % 3 == 0) Tree(p, {x, y}, 46, t);
        else if (i % 3 == 1) p.Fill(Shape::Ellipse({x, y}, 26, 14), t.dark);
        else for (int k = 0; k < 3; ++k) Flower(p, {x + k * 12.0f, y + (k % 2) * 6.0f}, k % 2 ? Rgb(250, 120, 160) : Rgb(255, 255, 255));
    }
    // The road: a light band with a dark edge, between every two places along a soft curve.
    for (int pass = 0; pass < 2; ++pass) {
        // The whole dark road is painted before the light one, leaving an edge of 17 - 13 = 4
        // pixels on both sides. Done stretch by stretch, the dark round ends would show across the
        // light band at the joints.
        const float radius = pass == 0 ? 17.0f : 13.0f;
        const Color c = pass == 0 ? Rgb(160, 112, 64) : Rgb(240, 214, 160);
        for (size_t i = 0; i + 1 < road.size(); ++i) {
            const Vec2 a = road[i], b = road[i + 1];
            // The bend alternates up and down from stretch to stretch. The control point weighs
            // one half in the middle, so 14 pixels here move the curve by 7.
            const Vec2 ctrl = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f + ((i % 2) ? 14.0f : -14.0f)};
            // Each stretch is eight straight pieces; every piece begins where the one before it
            // ended, and the round ends close the corners.
            constexpr int steps = 8;
            for (int s = 0; s < steps; ++s)
                p.Fill(Segment(Bezier(a, ctrl, b, s / float(steps)), Bezier(a, ctrl, b, (s + 1) / float(steps)), radius), c);
        }
    }
    // Dashes along the middle of the road.
    for (size_t i = 0; i + 1 < road.size(); ++i) {
        const Vec2 a = road[i], b = road[i + 1];
        // Dots at 0.2, 0.5 and 0.8 of the straight line between two places. The curve strays from
        // that line by at most 7 pixels, so a dot of radius 3 stays inside the band's 13.
        for (float s = 0.2f; s < 1.0f; s += 0.3f) {
            const Vec2 m = {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
            p.FillCircle(m, 3, Rgb(200, 160, 110));
        }
    }
}

// A round stage button: a glossy disc with a rim.
void StageDisc(SpritePainter& p, Color inner, Color outer, Color rim) {
    p.Clear();
    const Vec2 c = p.centre();
    // The margin leaves room for the shadow, which is shifted down by 4: at width 100 the radius
    // is 46 and the shadow ends at 50 + 4 + 46 = 100.
    const float r = p.width() * 0.5f - 4;
    p.FillCircle({c.x, c.y + 4}, r, Rgb(0, 0, 0, 70));
    p.Fill(Shape::Circle(c, r), Paint::Radial({c.x - r * 0.3f, c.y - r * 0.35f}, r * 1.5f, inner, outer));
    p.Stroke(Shape::Circle(c, r - 3), 6, rim);
    // The gloss is translucent and comes last, so disc and rim shine through it.
    p.Fill(Shape::Ellipse({c.x - r * 0.25f, c.y - r * 0.45f}, r * 0.45f, r * 0.2f), Rgb(255, 255, 255, 90));
}

void StarShape(SpritePainter& p, Color fill, Color edge) {
    p.Clear();
    // One set of points serves both fill and edge, and the sizes follow the width: a 30 pixel
    // picture has an outer radius of 13.8 and an inner one of 6.
    const auto pts = SpritePainter::Star(p.centre(), 5, p.width() * 0.46f, p.width() * 0.2f);
    p.FillPolygon(pts, fill);
    p.Stroke(Shape::Polygon(pts), 2.5f, edge);
}

// Goal icons: one candy per goal family.
void GoalIcon(SpritePainter& p, int i) {
    p.Clear();
    const Vec2 c = p.centre();
    const float r = p.width() * 0.42f;
    p.FillCircle(c, r + 3, Rgb(255, 255, 255));
    // Indexed by the goal number, so i must lie from 0 to GoalIcons - 1. A new goal needs a colour
    // here and a case below; without the case it gets the hexagon.
    const Color colours[GoalIcons] = {Rgb(230, 70, 80),  Rgb(220, 170, 90), Rgb(250, 150, 40), Rgb(170, 110, 70),
                                      Rgb(250, 160, 200), Rgb(180, 60, 160), Rgb(120, 130, 150)};
    const Color col = colours[i];
    switch (i) {
    case 0: p.FillPolygon(SpritePainter::Diamond(c, r * 0.7f, r * 0.9f), col); break;
    case 1: p.FillRoundedRect(c.x - r * 0.8f, c.y - r * 0.6f, r * 1.6f, r * 1.2f, 3, col); break;
    case 2: p.FillCircle(c, r * 0.75f, col), p.FillCircle({c.x + r * 0.3f, c.y - r * 0.3f}, r * 0.25f, Rgb(120, 200, 80)); break;
    case 3: p.FillCircle({c.x, c.y + r * 0.15f}, r * 0.6f, col), p.FillCircle({c.x - r * 0.45f, c.y - r * 0.45f}, r * 0.25f, col),
            p.FillCircle({c.x + r * 0.45f, c.y - r * 0.45f}, r * 0.25f, col); break;
    case 4: p.FillPolygon({{c.x - r * 0.5f, c.y - r * 0.1f}, {c.x + r * 0.5f, c.y - r * 0.1f}, {c.x, c.y + r * 0.9f}}, Rgb(220, 160, 90)),
            p.FillCircle({c.x, c.y - r * 0.3f}, r * 0.5f, col); break;
    case 5: p.FillRoundedRect(c.x - r * 0.6f, c.y - r * 0.7f, r * 1.2f, r * 1.4f, r * 0.3f, col); break;
    default: p.FillPolygon(SpritePainter::RegularPolygon(c, 6, r * 0.8f), col); break;
    }
}

void Gate(SpritePainter& p, int theme) {
    p.Clear();
    // Theme counts from 0 here, while the sprite's name counts from 1: theme 0 is "1_GateWay".
    const Color stones[GateThemes] = {Rgb(150, 150, 160), Rgb(170, 120, 90), Rgb(120, 150, 190), Rgb(180, 150, 200),
                                      Rgb(200, 170, 90)};
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundedRect(4, h * 0.2f, w * 0.22f, h * 0.78f, 6, stones[theme]);
    p.FillRoundedRect(w * 0.78f - 4, h * 0.2f, w * 0.22f, h * 0.78f, 6, stones[theme]);
    // The order builds the arch: a stone ellipse joins the pillars, the dark ellipse and rectangle
    // cut the opening out of it, then bars and star go on top.
    p.Fill(Shape::Ellipse({w * 0.5f, h * 0.3f}, w * 0.5f - 4, h * 0.26f), stones[theme]);
    p.Fill(Shape::Ellipse({w * 0.5f, h * 0.36f}, w * 0.3f, h * 0.18f), Rgb(70, 50, 40));
    p.FillRoundedRect(w * 0.2f, h * 0.36f, w * 0.6f, h * 0.62f, 2, Rgb(70, 50, 40));
    for (int i = 0; i < 4; ++i) p.FillRoundedRect(w * (0.24f + i * 0.14f), h * 0.3f, w * 0.05f, h * 0.68f, 2, Rgb(110, 90, 80));
    p.FillPolygon(SpritePainter::Star({w * 0.5f, h * 0.18f}, 5, w * 0.13f, w * 0.06f), Rgb(255, 215, 60));
}

void GoldBox(SpritePainter& p, bool open) {
    p.Clear();
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // Both states share the box and its band. Open, the coins overlap the box's upper edge and the
    // lid floats above; closed, the lid runs from 0.24 to 0.46 of the height and covers that edge
    // at 0.42.
    p.FillRoundedRect(w * 0.1f, h * 0.42f, w * 0.8f, h * 0.5f, 6, Rgb(190, 110, 40));
    p.FillRoundedRect(w * 0.42f, h * 0.42f, w * 0.16f, h * 0.5f, 2, Rgb(250, 200, 60));
    if (open) {
        p.FillCircle({w * 0.35f, h * 0.38f}, w * 0.12f, Rgb(255, 220, 70));
        p.FillCircle({w * 0.6f, h * 0.34f}, w * 0.12f, Rgb(255, 235, 120));
        p.FillRoundedRect(w * 0.08f, h * 0.08f, w * 0.84f, h * 0.16f, 6, Rgb(210, 130, 50));
    } else {
        p.FillRoundedRect(w * 0.06f, h * 0.24f, w * 0.88f, h * 0.22f, 8, Rgb(220, 140, 50));
        p.FillRoundedRect(w * 0.42f, h * 0.24f, w * 0.16f, h * 0.3f, 2, Rgb(255, 220, 80));
    }
}

void CloudShape(SpritePainter& p) {
    p.Clear();
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const Color c = Rgb(255, 255, 255, 235);
    p.Fill(Shape::Ellipse({w * 0.5f, h * 0.65f}, w * 0.46f, h * 0.3f), c);
    p.FillCircle({w * 0.35f, h * 0.5f}, h * 0.3f, c);
    p.FillCircle({w * 0.6f, h * 0.4f}, h * 0.36f, c);
}

} // namespace

void Register() {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    // The logo is the last sprite registered below, so finding it means all the others were
    // registered too. Keep it last, or a sprite added after it escapes this check.
    if (lib.Has(TitleLogo)) return;
    // The board number is captured by value, since a painter may run after the loop has ended.
    for (int n = 1; n <= Backboards; ++n)
        lib.Register("stage_backboard_" + std::to_string(n), static_cast<int>(WorldMapLayout::RowWidth),
                     static_cast<int>(WorldMapLayout::ItemSize), [n](SpritePainter& p) { Backboard(p, n); });
    lib.Register(StageLocked, 100, 100, [](SpritePainter& p) {
        StageDisc(p, Rgb(190, 190, 200), Rgb(120, 120, 135), Rgb(90, 90, 105));
    });
    lib.Register(StageOpen, 100, 100, [](SpritePainter& p) {
        StageDisc(p, Rgb(255, 170, 200), Rgb(230, 60, 120), Rgb(255, 255, 255));
    });
    // The two empty slots and the earned star share size and outline, so a star covers its slot
    // exactly.
    lib.Register(StarSlotCompleted, 30, 30, [](SpritePainter& p) { StarShape(p, Rgb(150, 100, 40, 200), Rgb(110, 70, 20)); });
    lib.Register(StarSlotOpen, 30, 30, [](SpritePainter& p) { StarShape(p, Rgb(80, 80, 90, 150), Rgb(60, 60, 70)); });
    lib.Register(Star, 30, 30, [](SpritePainter& p) { StarShape(p, Rgb(255, 215, 50), Rgb(200, 120, 20)); });
    lib.Register(Lock, 40, 44, [](SpritePainter& p) {
        p.Clear();
        // The shackle is a full ring reaching down to y = 28; the body, painted next from y = 18,
        // hides its lower part.
        p.Stroke(Shape::Ellipse({20, 16}, 11, 12), 5, Rgb(90, 90, 100));
        p.FillRoundedRect(4, 18, 32, 24, 5, Rgb(250, 190, 60));
        p.FillCircle({20, 28}, 4, Rgb(120, 70, 20));
    });
    lib.Register(Highlight, 128, 128, [](SpritePainter& p) {
        p.Clear();
        // The glow fades to full transparency at radius 64, half the picture's width, so no square
        // border shows.
        p.Stroke(Shape::Circle(p.centre(), 56), 10, Paint::Radial(p.centre(), 64, Rgb(255, 255, 160), Rgb(255, 200, 40, 0)));
        p.Stroke(Shape::Circle(p.centre(), 56), 4, Rgb(255, 245, 140));
    });
    lib.Register(PlayableMark, 48, 56, [](SpritePainter& p) {
        p.Clear();
        p.FillCircle({24, 20}, 18, Rgb(60, 150, 250));
        // The triangle has the disc's colour and merges with it into a pin whose tip is at (24,
        // 54).
        p.FillPolygon({{9, 28}, {39, 28}, {24, 54}}, Rgb(60, 150, 250));
        p.FillCircle({24, 20}, 8, Rgb(255, 255, 255));
    });
    lib.Register(ComingSoon, 260, 120, [](SpritePainter& p) {
        p.Clear();
        // The post starts at y = 70, behind the board that ends at 82, so no gap shows between
        // them.
        p.FillRoundedRect(120, 70, 20, 50, 3, Rgb(120, 80, 40));
        p.FillRoundedRect(6, 6, 248, 76, 14, Rgb(170, 110, 60));
        p.Stroke(Shape::RoundedRect(10, 10, 240, 68, 12), 4, Rgb(230, 180, 110));
    });
    for (int i = 0; i < GoalIcons; ++i)
        lib.Register("button" + std::to_string(i), 34, 34, [i](SpritePainter& p) { GoalIcon(p, i); });
    for (int t = 0; t < GateThemes; ++t)
        lib.Register(std::to_string(t + 1) + "_GateWay", 104, 114, [t](SpritePainter& p) { Gate(p, t); });
    lib.Register(GoldBoxClosed, 44, 38, [](SpritePainter& p) { GoldBox(p, false); });
    lib.Register(GoldBoxOpen, 44, 38, [](SpritePainter& p) { GoldBox(p, true); });
    lib.Register(Cloud, 200, 100, CloudShape);
    // The bars are painted at the size they are drawn: the map redraws them every frame.
    lib.Register(HudBar, 530, 74, [](SpritePainter& p) {
        p.Clear();
        p.Fill(Shape::RoundedRect(0, 0, 530, 74, 14), Paint::Linear({0, 0}, {0, 74}, Rgb(120, 70, 170), Rgb(80, 40, 130)));
        p.Stroke(Shape::RoundedRect(1, 1, 528, 72, 14), 2, Rgb(200, 160, 240));
    });
    lib.Register(MenuBar, 530, 90, [](SpritePainter& p) {
        p.Clear();
        p.Fill(Shape::RoundedRect(0, 0, 530, 90, 16), Paint::Linear({0, 0}, {0, 90}, Rgb(255, 230, 170), Rgb(230, 170, 90)));
        p.Stroke(Shape::RoundedRect(1, 1, 528, 88, 16), 3, Rgb(160, 100, 40));
    });
    lib.Register(GoldIcon, 40, 40, [](SpritePainter& p) {
        p.Clear();
        p.FillCircle({20, 20}, 17, Rgb(250, 190, 40));
        p.Stroke(Shape::Circle({20, 20}, 12), 3, Rgb(255, 230, 120));
    });
    lib.Register(StarIcon, 40, 40, [](SpritePainter& p) { StarShape(p, Rgb(255, 215, 50), Rgb(200, 120, 20)); });
    // Each size has its own sprite, with the size in its name, and StageDisc fits itself to the
    // picture's width.
    for (int size : {RoundButtonSize, PlayButtonSize})
        lib.Register(RoundButton + std::string("_") + std::to_string(size), size, size, [](SpritePainter& p) {
            StageDisc(p, Rgb(120, 220, 255), Rgb(40, 130, 220), Rgb(255, 255, 255));
        });
    lib.Register(AchieveIcon, 40, 40, [](SpritePainter& p) {
        p.Clear();
        p.FillPolygon({{8, 6}, {32, 6}, {28, 22}, {12, 22}}, Rgb(255, 210, 60));
        p.FillRoundedRect(17, 22, 6, 8, 1, Rgb(200, 150, 40));
        p.FillRoundedRect(10, 30, 20, 6, 2, Rgb(200, 150, 40));
    });
    lib.Register(BreakBoard, 100, 100, [](SpritePainter& p) {
        StageDisc(p, Rgb(190, 190, 200), Rgb(120, 120, 135), Rgb(90, 90, 105));
        // Three cracks that meet at (55, 55), over the same grey disc as a locked stage.
        p.Fill(Segment({30, 20}, {55, 55}, 2), Rgb(60, 60, 70));
        p.Fill(Segment({55, 55}, {45, 85}, 2), Rgb(60, 60, 70));
        p.Fill(Segment({55, 55}, {80, 65}, 2), Rgb(60, 60, 70));
    });
    for (int i = 0; i < BannerPictures; ++i)
        lib.Register("ad_banner_" + std::to_string(i), 120, 60, [i](SpritePainter& p) {
            p.Clear();
            p.Fill(Shape::RoundedRect(2, 2, 116, 56, 10),
                   Paint::Linear({0, 0}, {120, 60}, i ? Rgb(90, 200, 250) : Rgb(250, 120, 90), Rgb(250, 240, 120)));
            p.FillPolygon(SpritePainter::Star({30, 30}, 5, 18, 8), Rgb(255, 255, 255));
        });
    // The gradient overshoots the small picture by 4 pixels on each side, so it needs no Clear
    // either.
    lib.Register(TitleBack, 54, 96, [](SpritePainter& p) {
        p.Fill(Shape::RoundedRect(-4, -4, 62, 104, 0), Paint::Linear({0, 0}, {0, 96}, Rgb(120, 200, 255), Rgb(140, 220, 120)));
    });
    lib.Register(TitleLogo, 400, 220, [](SpritePainter& p) {
        p.Clear();
        p.Fill(Shape::RoundedRect(10, 30, 380, 160, 40), Paint::Linear({0, 30}, {0, 190}, Rgb(255, 120, 170), Rgb(200, 50, 120)));
        p.Stroke(Shape::RoundedRect(14, 34, 372, 152, 36), 8, Rgb(255, 255, 255));
        const Color pieces[3] = {Rgb(240, 80, 70), Rgb(250, 200, 60), Rgb(80, 190, 100)};
        for (int i = 0; i < 3; ++i) p.FillCircle({110.0f + i * 90.0f, 20}, 18, pieces[i]);
    });
    // What the map shows further down than its first screen, in the order it comes.
    std::vector<std::string> later{GoldBoxClosed, GoldBoxOpen};
    // These names are put together just as in the gate registration above and must stay equal to
    // it.
    for (int t = 0; t < GateThemes; ++t) later.push_back(std::to_string(t + 1) + "_GateWay");
    later.push_back(ComingSoon);
    lib.PaintSoon(later);
}

} // namespace WorldMapSprites
