/*
 * Registers small pictures by name, each with a function that paints it from simple shapes. The
 * four switch icons are built from shared layers: a disc, a symbol and, for "off", a bar across.
 * Shapes painted later cover earlier ones, so the order of calls inside each painter matters.
 */
#include "ui/ingame/EndIcons.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

#include <vector>

namespace EndIcons {
namespace {
using engine::Color;
using engine::SpritePainter;
using engine::Vec2;
using Shape = SpritePainter::Shape;

const Color kBack = Color::FromBytes(90, 170, 240);
const Color kInk = Color::white();

// The dark circle has radius 30 against the disc's 28 and its centre 1 unit further along y, so it
// shows as a soft, uneven rim.
void Round(SpritePainter& p) {
    p.Fill(Shape::Circle({32, 32}, 30), Color::FromBytes(40, 40, 60, 150));
    p.Fill(Shape::Circle({32, 31}, 28), kBack);
    p.Stroke(Shape::Circle({32, 31}, 28), 3, Color(1, 1, 1, 0.8f));
}

void Speaker(SpritePainter& p) {
    // The parts share the disc's centre line y = 31: the cone spans 16..46, and the bars are
    // centred at 26 + 10 / 2 and 21 + 20 / 2.
    p.Fill(Shape::Polygon(std::vector<Vec2>{{14, 25}, {22, 25}, {32, 16}, {32, 46}, {22, 37}, {14, 37}}), kInk);
    p.Fill(Shape::RoundedRect(37, 26, 4, 10, 2), kInk);
    p.Fill(Shape::RoundedRect(44, 21, 4, 20, 2), kInk);
}

void Note(SpritePainter& p) {
    // The head reaches x = 24 + 7 = 31 and so overlaps the stem, which spans 28..32; a smaller
    // head would come loose.
    p.Fill(Shape::Circle({24, 42}, 7), kInk);
    p.Fill(Shape::RoundedRect(28, 16, 4, 27, 2), kInk);
    p.Fill(Shape::Polygon(std::vector<Vec2>{{28, 16}, {44, 21}, {44, 27}, {32, 23}}), kInk);
}

void Cross(SpritePainter& p) {
    p.Fill(Shape::Polygon(std::vector<Vec2>{{13, 17}, {17, 13}, {51, 47}, {47, 51}}), Color::FromBytes(230, 60, 60));
}
} // namespace

// Run this before using the names; GameContinuePop does so at the start of its Awake.
void Register() {
    auto& lib = engine::SpriteLibrary::Instance();
    lib.Register("icon_sound", 64, 64, [](SpritePainter& p) { Round(p); Speaker(p); });
    lib.Register("icon_sound_off", 64, 64, [](SpritePainter& p) { Round(p); Speaker(p); Cross(p); });
    lib.Register("icon_bgm", 64, 64, [](SpritePainter& p) { Round(p); Note(p); });
    lib.Register(Disc, 64, 64, [](SpritePainter& p) {
        p.Fill(Shape::Circle({32, 33}, 30), Color(0, 0, 0, 0.25f));
        // The gradient starts at (24, 22), off the disc's centre (32, 31), so a tinted disc still
        // looks rounded.
        p.Fill(Shape::Circle({32, 31}, 29), SpritePainter::Paint::Radial({24, 22}, 40, Color::white(),
                                                                       Color(0.85f, 0.85f, 0.85f, 1)));
        p.Stroke(Shape::Circle({32, 31}, 28), 3, Color(1, 1, 1, 0.9f));
    });
    lib.Register(Coin, 48, 48, [](SpritePainter& p) {
        // The dark circle spans y 3..47 and the face 2..44, which leaves an edge of 3 units on one
        // side and none on the other.
        p.Fill(Shape::Circle({24, 25}, 22), Color::FromBytes(150, 90, 10));
        p.Fill(Shape::Circle({24, 23}, 21), SpritePainter::Paint::Radial({18, 16}, 26, Color::FromBytes(255, 240, 150),
                                                                       Color::FromBytes(245, 175, 30)));
        p.Stroke(Shape::Circle({24, 23}, 15), 2, Color::FromBytes(200, 130, 20));
    });
    // Box, lid, ribbon and bow share the centre x = 32: 8 + 48 / 2, 4 + 56 / 2, 28 + 8 / 2, and
    // the bow's circles 8 to either side.
    lib.Register(Gift, 64, 64, [](SpritePainter& p) {
        p.Fill(Shape::RoundedRect(8, 26, 48, 32, 4), Color::FromBytes(230, 70, 90));
        p.Fill(Shape::RoundedRect(4, 16, 56, 14, 4), Color::FromBytes(245, 100, 120));
        p.Fill(Shape::RoundedRect(28, 16, 8, 42, 2), Color::FromBytes(255, 215, 70));
        p.Fill(Shape::Circle({24, 12}, 7), Color::FromBytes(255, 215, 70));
        p.Fill(Shape::Circle({40, 12}, 7), Color::FromBytes(255, 215, 70));
    });
    lib.Register("icon_bgm_off", 64, 64, [](SpritePainter& p) { Round(p); Note(p); Cross(p); });
}
} // namespace EndIcons
