/*
 * Describes the start-up sprites to the sprite library, each as a name, a size and a function that
 * paints it.
 */
#include "shell/ShellSprites.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

namespace ShellSprites {

using engine::Color;
using engine::SpritePainter;

void Register() {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    // CompanyLogo is registered last, so finding it means the others went in before it. A sprite
    // added after it would not be covered by this test.
    if (lib.Has(CompanyLogo)) return;
    lib.Register(White, 8, 8, [](SpritePainter& p) { p.Clear(Color{1, 1, 1, 1}); });
    lib.Register(Button, 48, 48, [](SpritePainter& p) {
        p.Clear();
        p.FillRoundedRect(1, 1, 46, 46, 12, Color::FromBytes(255, 190, 60, 255));
        p.Stroke(SpritePainter::Shape::RoundedRect(1, 1, 46, 46, 12), 3, Color::FromBytes(160, 90, 20, 255));
    });
    // The rounded corner ends at 1 + 12 = 13, inside the 16 pixel border, so stretching the middle
    // leaves the corners intact.
    lib.SetBorder(Button, 16, 16, 16, 16);
    lib.Register(BarBack, 8, 8, [](SpritePainter& p) { p.Clear(Color::FromBytes(40, 30, 60, 255)); });
    lib.Register(BarFill, 8, 8, [](SpritePainter& p) { p.Clear(Color::FromBytes(120, 220, 90, 255)); });
    // A gem over a ring: the studio's mark.
    lib.Register(StudioLogo, 256, 256, [](SpritePainter& p) {
        p.Clear();
        const engine::Vec2 c = p.centre();
        p.Stroke(SpritePainter::Shape::Circle(c, 110), 10, Color::FromBytes(60, 120, 220, 255));
        p.FillPolygon(SpritePainter::Diamond(c, 60, 90), Color::FromBytes(230, 70, 110, 255));
    });
    // Three stacked pieces in the board's colours: the company's mark.
    lib.Register(CompanyLogo, 256, 256, [](SpritePainter& p) {
        p.Clear();
        // The shapes overlap, so their order matters: the circle spans x 34 to 122, the square 90
        // to 178 and the hexagon is centred at 190.
        p.FillCircle({78, 128}, 44, Color::FromBytes(240, 80, 70, 255));
        p.FillRoundedRect(90, 84, 88, 88, 18, Color::FromBytes(250, 200, 60, 255));
        p.FillPolygon(SpritePainter::RegularPolygon({190, 128}, 6, 46, 0), Color::FromBytes(80, 190, 100, 255));
    });
}

} // namespace ShellSprites
