/*
 * Paints the interface's sprites with vector shapes and enters them in the sprite library under
 * the names that the widgets and the goal display ask for. Register does the work once: it hands
 * the library a size and a painter function for each name, and sets a nine-slice border on the
 * sprites meant to stretch. The helpers above it cover the families that differ just in name and
 * colour. Within a painter the order of calls is the stacking order, so shadows come first and
 * outlines or marks last.
 */
#include "ui/ingame/PopupSprites.h"

#include "stages/ColorType.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

#include <cstdio>
#include <string>

namespace PopupSprites {
namespace {
using engine::Color;
using engine::SpritePainter;
using engine::Vec2;
using Shape = SpritePainter::Shape;
using Paint = SpritePainter::Paint;

// The painter captures the colours by value, so it does not depend on this call's locals whenever
// the library runs it. The dark shape underneath reaches 4 px lower than the face (47 against 43)
// and shows as a shadow.
void Button(const char* name, Color top, Color bottom) {
    auto& lib = engine::SpriteLibrary::Instance();
    lib.Register(name, 96, 48, [top, bottom](SpritePainter& p) {
        p.Fill(Shape::RoundedRect(1, 3, 94, 44, 18), Color::FromBytes(40, 40, 60, 160));
        p.Fill(Shape::RoundedRect(1, 1, 94, 42, 18), Paint::Linear({0, 0}, {0, 42}, top, bottom));
        // A translucent white strip over the upper part gives the gloss; it has to follow the
        // face, which would cover it.
        p.Fill(Shape::RoundedRect(8, 4, 80, 14, 7), Color(1, 1, 1, 0.35f));
        p.Stroke(Shape::RoundedRect(1, 1, 94, 42, 18), 2, Color(1, 1, 1, 0.7f));
    });
    // The border keeps the corners (radius 18, starting 1 px in) out of the stretched part. On a
    // 96 x 48 picture it leaves a middle of 52 x 4 px to stretch.
    lib.SetBorder(name, 22, 22, 22, 22);
}

void Star(const char* name, Color fill, Color edge) {
    engine::SpriteLibrary::Instance().Register(name, 34, 34, [fill, edge](SpritePainter& p) {
        // Five points between radius 16 and 7. The centre is 1 px below the middle of the 34 px
        // picture, so a tip at radius 16 stays 2 px from the top and leaves room for the edge
        // line.
        const auto pts = SpritePainter::Star({17, 18}, 5, 16, 7);
        p.Fill(Shape::Polygon(pts), Paint::Radial({15, 14}, 18, Color::Lerp(fill, Color::white(), 0.45f), fill));
        p.Stroke(Shape::Polygon(pts), 2, edge);
    });
}

// A goal picture of a plain piece: the board piece's outline at the interface's size.
void PieceIcon(const std::string& name, ColorType color) {
    auto& lib = engine::SpriteLibrary::Instance();
    static const Color kFill[] = {Color::FromBytes(230, 60, 60),  Color::FromBytes(245, 205, 40),
                                  Color::FromBytes(70, 190, 80),  Color::FromBytes(60, 120, 230),
                                  Color::FromBytes(160, 80, 200), Color::FromBytes(245, 140, 40)};
    // The colour's number less one picks the fill, so only 1 to 6 are valid: 3 takes kFill[2], the
    // (70, 190, 80) entry. Anything else would read outside the table; Register's loop passes 1 to
    // 6.
    const int i = static_cast<int>(color) - 1;
    const Color c = kFill[i];
    lib.Register(name, 72, 72, [c, color](SpritePainter& p) {
        const Vec2 m{36, 36};
        const float r = 28;
        // The circle is the starting shape and stays for a colour that has no case below.
        Shape shape = Shape::Circle(m, r);
        switch (color) {
        // The star's tips reach a little past the common radius, 30.8 px instead of 28, because
        // its notches at 14 px make it look smaller; from the centre at 36 it still ends inside
        // the 72 px picture.
        case ColorType::YELLOW: shape = Shape::Polygon(SpritePainter::Star(m, 5, r * 1.1f, r * 0.5f)); break;
        case ColorType::GREEN: shape = Shape::Polygon(SpritePainter::RegularPolygon(m, 6, r, 0)); break;
        case ColorType::BLUE: shape = Shape::Polygon(SpritePainter::Diamond(m, r, r * 1.05f)); break;
        case ColorType::PURPLE: shape = Shape::Polygon(SpritePainter::RegularPolygon(m, 3, r * 1.1f)); break;
        case ColorType::ORANGE: shape = Shape::RoundedRect(10, 10, 52, 52, 10); break;
        default: break;
        }
        // The bright centre lies up and left of the piece's middle, so the light seems to come
        // from there.
        p.Fill(shape, Paint::Radial({30, 28}, 40, Color::Lerp(c, Color::white(), 0.5f), c));
        // The outline is the fill at half brightness: (230, 60, 60) gets an edge of (115, 30, 30).
        p.Stroke(shape, 3, Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1));
    });
}

// A plain round badge with a letter-like mark, for goal kinds we have no picture of yet.
void Token(const std::string& name, Color c) {
    // Same 72 px size as the piece pictures, so a goal slot can show either without its own
    // scaling. The mark is a plain white dot, so names registered with the same colour look alike.
    engine::SpriteLibrary::Instance().Register(name, 72, 72, [c](SpritePainter& p) {
        p.Fill(Shape::RoundedRect(8, 8, 56, 56, 14), Paint::Linear({0, 8}, {0, 64}, Color::Lerp(c, Color::white(), 0.4f), c));
        p.Stroke(Shape::RoundedRect(8, 8, 56, 56, 14), 3, Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1));
        p.FillCircle({36, 36}, 10, Color(1, 1, 1, 0.8f));
    });
}
} // namespace

void Register() {
    auto& lib = engine::SpriteLibrary::Instance();
    // White is the first sprite registered below, so finding it means an earlier call has been
    // here and a repeated call returns at once. Keep it first, and put new sprites after this
    // check.
    if (lib.Has(White)) return;
    // Plain white takes whatever tint the user sets; the popup manager stretches it into its dark
    // dimmer.
    lib.Register(White, 4, 4, [](SpritePainter& p) { p.Clear(Color::white()); });
    lib.Register(Frame, 96, 96, [](SpritePainter& p) {
        p.Fill(Shape::RoundedRect(2, 4, 92, 90, 24), Color::FromBytes(60, 30, 20, 140));
        p.Fill(Shape::RoundedRect(2, 2, 92, 88, 24),
               Paint::Linear({0, 0}, {0, 88}, Color::FromBytes(255, 246, 222), Color::FromBytes(250, 222, 170)));
        p.Stroke(Shape::RoundedRect(2, 2, 92, 88, 24), 5, Color::FromBytes(200, 120, 60));
        p.Stroke(Shape::RoundedRect(9, 9, 78, 74, 18), 2, Color::FromBytes(240, 190, 130));
    });
    // The inner line's corner ends 27 px in (9 + 18) and the outer one 26 px in, so a border of 30
    // holds both corners unstretched and leaves a middle of 36 px.
    lib.SetBorder(Frame, 30, 30, 30, 30);
    lib.Register(Ribbon, 96, 48, [](SpritePainter& p) {
        // The two notched tails are painted before the band, which starts at x = 10 and so covers
        // their inner 4 px; no gap can show between them.
        p.FillPolygon({{0, 10}, {14, 10}, {14, 44}, {0, 44}, {7, 27}}, Color::FromBytes(170, 40, 60));
        p.FillPolygon({{96, 10}, {82, 10}, {82, 44}, {96, 44}, {89, 27}}, Color::FromBytes(170, 40, 60));
        p.Fill(Shape::RoundedRect(10, 2, 76, 38, 8),
               Paint::Linear({0, 2}, {0, 40}, Color::FromBytes(255, 110, 120), Color::FromBytes(220, 50, 80)));
        p.Stroke(Shape::RoundedRect(10, 2, 76, 38, 8), 2, Color::FromBytes(255, 200, 200));
    });
    lib.SetBorder(Ribbon, 24, 16, 24, 16);
    Button(ButtonGreen, Color::FromBytes(130, 220, 90), Color::FromBytes(50, 160, 50));
    Button(ButtonBlue, Color::FromBytes(110, 190, 255), Color::FromBytes(40, 110, 220));
    Button(ButtonOrange, Color::FromBytes(255, 200, 90), Color::FromBytes(240, 120, 30));
    lib.Register(Close, 56, 56, [](SpritePainter& p) {
        p.FillCircle({28, 29}, 25, Color::FromBytes(90, 20, 20, 150));
        p.Fill(Shape::Circle({28, 27}, 24),
               Paint::Radial({22, 20}, 30, Color::FromBytes(255, 130, 120), Color::FromBytes(210, 40, 40)));
        p.Stroke(Shape::Circle({28, 27}, 24), 3, Color::white());
        // The cross is two slanted bars, the second being the first mirrored about x = 28; move a
        // point in one and its partner at 56 - x has to follow.
        p.FillPolygon({{17, 20}, {20, 17}, {39, 36}, {36, 39}}, Color::white());
        p.FillPolygon({{36, 17}, {39, 20}, {20, 39}, {17, 36}}, Color::white());
    });
    // The bars are painted at the size they are drawn (one pixel a design pixel), so the
    // frame copies them unscaled.
    lib.Register(TopBar, 540, 230, [](SpritePainter& p) {
        // The shape begins 30 px above the picture, so its upper corners (radius 26) are cut off
        // and the bar meets the screen edge squarely. It ends at y = 228, inside the 230 px
        // height.
        p.Fill(Shape::RoundedRect(0, -30, 540, 258, 26),
               Paint::Linear({0, 0}, {0, 228}, Color::FromBytes(120, 70, 170), Color::FromBytes(80, 40, 130)));
        p.Stroke(Shape::RoundedRect(1, -30, 538, 258, 26), 3, Color::FromBytes(200, 160, 240));
        p.Fill(Shape::RoundedRect(172, 18, 288, 100, 14), Color(1, 1, 1, 0.15f)); // behind the goals
    });
    lib.Register(BottomBar, 540, 170, [](SpritePainter& p) {
        // The reverse of the top bar: the shape runs down to y = 200 in a picture 170 px high,
        // which leaves the lower corners outside and shows just the upper ones rounded.
        p.Fill(Shape::RoundedRect(0, 2, 540, 198, 26),
               Paint::Linear({0, 0}, {0, 170}, Color::FromBytes(90, 50, 140), Color::FromBytes(60, 30, 100)));
        p.Stroke(Shape::RoundedRect(1, 2, 538, 198, 26), 3, Color::FromBytes(200, 160, 240));
    });
    lib.Register(GaugeBack, 48, 24, [](SpritePainter& p) {
        p.Fill(Shape::RoundedRect(0, 0, 48, 24, 11), Color::FromBytes(40, 20, 60));
        p.Stroke(Shape::RoundedRect(1, 1, 46, 22, 10), 2, Color::FromBytes(220, 190, 255));
    });
    // Borders of 12 use up the whole 24 px height and leave 24 px of the width, so the gauge can
    // grow in length while its ends stay round.
    lib.SetBorder(GaugeBack, 12, 12, 12, 12);
    lib.Register(GaugeFill, 48, 16, [](SpritePainter& p) {
        p.Fill(Shape::RoundedRect(0, 0, 48, 16, 7),
               Paint::Linear({0, 0}, {0, 16}, Color::FromBytes(255, 240, 120), Color::FromBytes(255, 160, 30)));
    });
    Star(StarOff, Color::FromBytes(90, 70, 110), Color::FromBytes(50, 40, 60));
    Star(StarOn, Color::FromBytes(255, 210, 40), Color::FromBytes(200, 110, 10));
    lib.Register(Check, 40, 40, [](SpritePainter& p) {
        p.FillCircle({20, 20}, 18, Color::FromBytes(60, 180, 70));
        p.Stroke(Shape::Circle({20, 20}, 18), 2, Color::white());
        p.FillPolygon({{9, 20}, {13, 16}, {18, 22}, {29, 10}, {33, 14}, {18, 30}}, Color::white());
    });
    lib.Register(Lock, 80, 80, [](SpritePainter& p) {
        p.Fill(Shape::Circle({40, 40}, 38), Color(0.1f, 0.1f, 0.15f, 0.65f));
        // The shackle is a full ring; the body painted next starts at y = 32 and hides its lower
        // part, which makes it look like an arch.
        p.Fill(Shape::Ring({40, 30}, 10, 16), Color::FromBytes(210, 210, 220));
        p.Fill(Shape::RoundedRect(22, 32, 36, 28, 5), Color::FromBytes(250, 200, 60));
    });
    lib.Register(Plus, 32, 32, [](SpritePainter& p) {
        p.FillCircle({16, 16}, 15, Color::FromBytes(80, 200, 90));
        p.Stroke(Shape::Circle({16, 16}, 15), 2, Color::white());
        // Both bars are centred on (16, 16): 8 to 24 along and 13 to 19 across.
        p.FillRoundedRect(8, 13, 16, 6, 2, Color::white());
        p.FillRoundedRect(13, 8, 6, 16, 2, Color::white());
    });
    lib.Register(Badge, 32, 32, [](SpritePainter& p) {
        p.FillCircle({16, 16}, 15, Color::FromBytes(230, 50, 70));
        p.Stroke(Shape::Circle({16, 16}, 15), 2, Color::white());
    });
    lib.Register(Sparkle, 32, 32, [](SpritePainter& p) {
        p.Fill(Shape::Polygon(SpritePainter::Star({16, 16}, 4, 15, 4)), Color(1, 1, 0.8f, 1));
    });
    lib.Register(Pause, 56, 56, [](SpritePainter& p) {
        p.Fill(Shape::Circle({28, 28}, 26), Paint::Radial({22, 20}, 32, Color::FromBytes(255, 220, 120), Color::FromBytes(240, 150, 30)));
        p.Stroke(Shape::Circle({28, 28}, 26), 3, Color::white());
        // The bars cover x = 18 to 25 and 31 to 38, evenly placed about the disc's centre at 28.
        p.FillRoundedRect(18, 16, 7, 24, 2, Color::white());
        p.FillRoundedRect(31, 16, 7, 24, 2, Color::white());
    });
    // The common disc of the booster pictures. The painters below copy this function into
    // themselves, so they do not refer back to a local of Register, and they call it first because
    // it would cover their drawing.
    auto boosterBack = [](SpritePainter& p) {
        p.Fill(Shape::Circle({40, 40}, 37), Paint::Radial({32, 28}, 46, Color::FromBytes(140, 220, 255), Color::FromBytes(40, 100, 200)));
        p.Stroke(Shape::Circle({40, 40}, 37), 4, Color::white());
    };
    // Drawn 80 x 80 on the booster bar (the purchase popup shows them larger).
    lib.Register(Hammer, 80, 80, [boosterBack](SpritePainter& p) {
        boosterBack(p);
        // The handle goes under the head: it starts at y = 30 and the head ends at 34, so the
        // joint is hidden.
        p.FillPolygon({{36, 30}, {44, 30}, {46, 66}, {34, 66}}, Color::FromBytes(170, 110, 60));
        p.Fill(Shape::RoundedRect(18, 16, 44, 18, 5), Color::FromBytes(200, 200, 215));
        p.Stroke(Shape::RoundedRect(18, 16, 44, 18, 5), 2, Color::FromBytes(90, 90, 110));
    });
    lib.Register(Bomb, 80, 80, [boosterBack](SpritePainter& p) {
        boosterBack(p);
        p.Fill(Shape::Circle({38, 46}, 20), Paint::Radial({32, 40}, 24, Color::FromBytes(110, 110, 130), Color::FromBytes(25, 25, 35)));
        // The neck overlaps the ball, whose top is at y = 26, by 4 px, so the two read as one
        // body.
        p.FillRoundedRect(42, 20, 10, 10, 2, Color::FromBytes(60, 60, 70));
        p.Fill(Shape::Polygon(SpritePainter::Star({54, 16}, 6, 9, 4)), Color::FromBytes(255, 200, 40));
    });
    lib.Register(Lightning, 80, 80, [boosterBack](SpritePainter& p) {
        boosterBack(p);
        p.FillPolygon({{46, 12}, {24, 44}, {38, 44}, {32, 70}, {56, 34}, {42, 34}}, Color::FromBytes(255, 230, 60));
        // The outline repeats the points of the fill above; change both lists together.
        p.Stroke(Shape::Polygon({{46, 12}, {24, 44}, {38, 44}, {32, 70}, {56, 34}, {42, 34}}), 2,
                 Color::FromBytes(200, 120, 10));
    });
    // Goal pictures by the names the goal display uses.
    for (int c = 1; c <= 6; ++c) {
        // The longest name is seven characters and the terminator, well within the buffer;
        // snprintf would cut a longer one short, and the piece would then be registered under the
        // wrong name.
        char name[16];
        std::snprintf(name, sizeof name, "item_0%d", c);
        PieceIcon(name, static_cast<ColorType>(c));
    }
    const struct {
        const char* name;
        Color c;
    } tokens[] = {
        {"item_donut", Color::FromBytes(240, 160, 190)}, {"item_spiral", Color::FromBytes(250, 120, 200)},
        {"panel_bread_01", Color::FromBytes(220, 170, 100)}, {"panel_lolly_cage_01", Color::FromBytes(250, 110, 160)},
        {"panel_ice_cage_01", Color::FromBytes(170, 220, 250)}, {"panel_cracker_rnd", Color::FromBytes(210, 160, 80)},
        {"panel_bottle_02", Color::FromBytes(120, 200, 170)}, {"panel_s_tree_03", Color::FromBytes(90, 170, 80)},
        {"Mission_L", Color::FromBytes(250, 200, 60)}, {"Mission_LL", Color::FromBytes(250, 200, 60)},
        {"Mission_C", Color::FromBytes(250, 160, 60)}, {"Mission_LC", Color::FromBytes(250, 160, 60)},
        {"Mission_CC", Color::FromBytes(250, 160, 60)}, {"Mission_B", Color::FromBytes(90, 90, 110)},
        {"Mission_LB", Color::FromBytes(90, 90, 110)}, {"Mission_BC", Color::FromBytes(90, 90, 110)},
        {"Mission_BB", Color::FromBytes(90, 90, 110)}, {"item_rainbow", Color::FromBytes(200, 120, 250)},
        {"Mission_LR", Color::FromBytes(200, 120, 250)}, {"Mission_CR", Color::FromBytes(200, 120, 250)},
        {"Mission_BR", Color::FromBytes(200, 120, 250)}, {"Mission_RR", Color::FromBytes(200, 120, 250)},
        {"Mission_TimeBomb", Color::FromBytes(220, 80, 60)}, {"panel_wafer_01", Color::FromBytes(230, 190, 120)},
        {"Food_01", Color::FromBytes(250, 120, 140)}, {"Food_02", Color::FromBytes(250, 180, 90)},
        {"Food_03", Color::FromBytes(240, 220, 120)}, {"Food_04", Color::FromBytes(200, 140, 90)},
        {"Food_05", Color::FromBytes(250, 150, 200)}, {"Food_06", Color::FromBytes(200, 120, 60)},
        {"Mission_Bear", Color::FromBytes(200, 140, 90)}, {"panel_icecream_01", Color::FromBytes(250, 220, 240)},
        {"panel_jam", Color::FromBytes(200, 40, 90)}, {"panel_Stele", Color::FromBytes(150, 150, 170)},
    };
    // A goal kind that gets a real picture should leave this table, otherwise the token is
    // registered under the same name as the picture.
    for (const auto& t : tokens) Token(t.name, t.c);
    // The numbered names 1 to 5 share the colour of the unnumbered entry in the table, so these
    // pictures are the same.
    for (int s = 1; s <= 5; ++s) Token("panel_Stele_0" + std::to_string(s), Color::FromBytes(150, 150, 170));
}

} // namespace PopupSprites
