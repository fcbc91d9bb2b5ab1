/*
 * Paints the effects' sprites from simple shapes and registers each painter in the sprite library
 * under a fixed name, with its pixel size and its size in world units. One colour table ties the
 * parts together: Register walks it for the coloured beams and indexes it again for the spark
 * sheet, while BeamSprite searches it to turn a piece colour into a beam name. Register has to run
 * before these names can be found in the library.
 */
#include "effects/EffectSprites.h"

#include "board/MatchDefine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

namespace EffectSprites {
namespace {
using engine::Color;
using engine::SpritePainter;
using engine::Vec2;

// One cell of the board in world units: a beam at scale 1 covers one cell, so its stretch
// reads in cells.
constexpr float kCellWorld = MatchDefine::BoardWidth;

// One piece colour's row: the key BeamSprite compares, the name it returns, and the glow shared by
// that colour's beam and spark.
struct BeamLook {
    ColorType color;
    const char* name;
    Color glow;
};
// Row order matters: row i also colours the sheet sprite fx_spark_i, so GREEN in row 2 is
// fx_spark_2. Moving a row changes the colour a sheet index shows, and the table must keep at
// least kSparkColours rows.
const BeamLook kBeams[] = {
    {ColorType::RED, "fx_beam_red", Color::FromBytes(255, 90, 90)},
    {ColorType::YELLOW, "fx_beam_yellow", Color::FromBytes(255, 225, 60)},
    {ColorType::GREEN, "fx_beam_green", Color::FromBytes(90, 240, 90)},
    {ColorType::BLUE, "fx_beam_blue", Color::FromBytes(80, 170, 255)},
    {ColorType::PURPLE, "fx_beam_purple", Color::FromBytes(230, 100, 255)},
    {ColorType::ORANGE, "fx_beam_orange", Color::FromBytes(255, 160, 40)},
};

// A vertical bar: white core, the colour's glow fading to both sides.
void PaintBeam(SpritePainter& p, Color glow) {
    p.Clear();
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // Keeps the glow's own red, green and blue with alpha 0, so only the opacity changes across
    // each gradient.
    const Color clearGlow{glow.r, glow.g, glow.b, 0};
    p.Fill(SpritePainter::Shape::RoundedRect(0, 0, w * 0.5f, h, 2),
           SpritePainter::Paint::Linear({0, 0}, {w * 0.5f, 0}, clearGlow, glow));
    p.Fill(SpritePainter::Shape::RoundedRect(w * 0.5f, 0, w * 0.5f, h, 2),
           SpritePainter::Paint::Linear({w * 0.5f, 0}, {w, 0}, glow, clearGlow));
    // Painted last to cover the seam where the halves meet. On a 32 pixel wide canvas the core
    // starts at 12.16 and is 7.68 wide, which centres it on 16.
    p.FillRoundedRect(w * 0.38f, 0, w * 0.24f, h, w * 0.1f, Color::white());
}
} // namespace

std::string BeamSprite(ColorType color) {
    for (const BeamLook& look : kBeams)
        if (look.color == color) return look.name;
    // A colour without a row, such as NONE, gets the white beam's name, so the result is never
    // empty.
    return Beam;
}

void Register() {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    for (const BeamLook& look : kBeams) {
        // Copied into the painter by value, because this local ends with the iteration.
        const Color glow = look.glow;
        lib.Register(look.name, 32, 64, {kCellWorld, kCellWorld}, [glow](SpritePainter& p) { PaintBeam(p, glow); });
    }
    lib.Register(Beam, 32, 64, {kCellWorld, kCellWorld}, [](SpritePainter& p) { PaintBeam(p, Color::white()); });
    // A drop pointing up (local +y), the way a shot flies before it is turned.
    lib.Register(Shot, 32, 48, {0.3f, 0.45f}, [](SpritePainter& p) {
        p.Clear();
        // The gradient's centre lies 10 pixels off the ellipse's centre, so the light gathers
        // towards one end and fades to nothing at the other.
        p.Fill(SpritePainter::Shape::Ellipse({16, 24}, 12, 22),
               SpritePainter::Paint::Radial({16, 14}, 24, Color::white(), Color::FromBytes(255, 240, 180, 0)));
    });
    lib.Register(BigStar, 64, 64, {1.2f, 1.2f}, [](SpritePainter& p) {
        p.Clear();
        const Vec2 c = p.centre();
        p.Fill(SpritePainter::Shape::Polygon(SpritePainter::Star(c, 4, 31, 8)),
               SpritePainter::Paint::Radial(c, 30, Color::white(), Color::FromBytes(255, 230, 120, 40)));
    });
    lib.Register(BigBeam, 16, 64, {0.4f, kCellWorld}, [](SpritePainter& p) { PaintBeam(p, Color::FromBytes(255, 240, 170)); });
    lib.Register(Spark, 32, 32, {0.3f, 0.3f}, [](SpritePainter& p) {
        p.Clear();
        const Vec2 c = p.centre();
        p.Fill(SpritePainter::Shape::Circle(c, 15), SpritePainter::Paint::Radial(c, 15, Color::white(), Color::clear()));
    });
    // Reads the beam table by index, so raising kSparkColours needs another row there first.
    for (int i = 0; i < kSparkColours; ++i) {
        const Color glow = kBeams[i].glow;
        lib.Register(std::string(Spark) + "_" + std::to_string(i), 32, 32, {0.3f, 0.3f}, [glow](SpritePainter& p) {
            p.Clear();
            const Vec2 c = p.centre();
            p.Fill(SpritePainter::Shape::Circle(c, 15),
                   SpritePainter::Paint::Radial(c, 15, Color::white(), Color{glow.r, glow.g, glow.b, 0}));
        });
    }
    // Index i becomes fx_chip_i, so reordering the tones changes the crumbs seen for an obstacle's
    // variant index.
    const Color chipTones[kChipTones] = {Color::FromBytes(205, 160, 100), Color::FromBytes(220, 240, 255),
                                         Color::FromBytes(250, 130, 170), Color::FromBytes(170, 120, 80),
                                         Color::FromBytes(140, 220, 140), Color::FromBytes(200, 200, 210)};
    for (int i = 0; i < kChipTones; ++i) {
        const Color tone = chipTones[i];
        lib.Register(std::string(Chip) + "_" + std::to_string(i), 24, 24, {0.18f, 0.18f}, [tone](SpritePainter& p) {
            p.Clear();
            p.FillPolygon(SpritePainter::RegularPolygon(p.centre(), 5, 10, 15), tone);
        });
    }
    lib.Register(Ring, 64, 64, {1.0f, 1.0f}, [](SpritePainter& p) {
        p.Clear();
        p.Fill(SpritePainter::Shape::Ring(p.centre(), 24, 30), Color::white());
    });
    lib.Register(Ghost, 48, 48, {0.5f, 0.5f}, [](SpritePainter& p) {
        p.Clear();
        p.FillCircle({24, 20}, 16, Color::FromBytes(235, 235, 255, 220));
        p.FillRoundedRect(8, 20, 32, 22, 6, Color::FromBytes(235, 235, 255, 220));
        // The eyes come after head and body, since later fills cover earlier ones.
        p.FillCircle({18, 18}, 3, Color::FromBytes(40, 40, 80));
        p.FillCircle({30, 18}, 3, Color::FromBytes(40, 40, 80));
    });
    lib.Register(Star, 48, 48, {0.45f, 0.45f}, [](SpritePainter& p) {
        p.Clear();
        const Vec2 c = p.centre();
        p.Fill(SpritePainter::Shape::Polygon(SpritePainter::Star(c, 5, 22, 10)),
               SpritePainter::Paint::Radial(c, 22, Color::white(), Color::FromBytes(255, 200, 255)));
    });
}
} // namespace EffectSprites
