/*
 * Builds the power pieces in code: it paints their sprites, creates a template object for each
 * kind and adds the templates to the item manager's table. Register is the entry point; it
 * registers the sprite painters first, then makes the templates, and finally creates the ability
 * manager the pieces call when they burst. Painters and templates meet only through sprite names,
 * which both sides get from Sprite.
 */
#include "pieces/items/PowerItemTemplates.h"

#include "board/BoardSprites.h"
#include "board/MatchDefine.h"
#include "engine/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/abilities/AbilityManager.h"
#include "pieces/items/BombItem.h"
#include "pieces/items/BonusBombItem.h"
#include "pieces/items/BonusCrossItem.h"
#include "pieces/items/ButterFlyItem.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/PieceTints.h"
#include "pieces/items/LineCItem.h"
#include "pieces/items/LineXItem.h"
#include "pieces/items/LineYItem.h"
#include "pieces/items/RainbowItem.h"

#include <cmath>

namespace PowerItemTemplates {
namespace {
using engine::Color;
using engine::GameObject;
using engine::SpritePainter;
using engine::Vec2;

constexpr int kPx = BoardSprites::SpritePx;
constexpr float kPieceWorld = BoardSprites::PieceWorld;

using PieceTints::Darker;
using PieceTints::kTints;
using PieceTints::Tint;

// A kind without a prefix gives an empty string, which SpriteName turns into an empty sprite name.
const char* Prefix(ItemType type) {
    switch (type) {
    case ItemType::Line_X: return "line_x";
    case ItemType::Line_Y: return "line_y";
    case ItemType::Line_C: return "line_c";
    case ItemType::Bomb: return "bomb";
    case ItemType::Butterfly: return "butterfly";
    case ItemType::Rainbow: return "rainbow";
    case ItemType::BonusCross: return "bonus_cross";
    case ItemType::BonusBomb: return "bonus_bomb";
    default: return "";
    }
}

// These kinds have a single sprite under the bare prefix, and MakeTemplate turns off matching for
// them.
bool Colourless(ItemType type) {
    return type == ItemType::Rainbow || type == ItemType::BonusCross || type == ItemType::BonusBomb;
}

// A bar from a to b, `w` pixels wide.
SpritePainter::Shape Bar(Vec2 a, Vec2 b, float w) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // The two ends must differ, because the length is a divisor below.
    const float len = std::sqrt(dx * dx + dy * dy);
    // A vector at right angles to the bar, half its width long. For a horizontal bar 5 wide it is
    // (0, 2.5), which puts the corners 2.5 pixels to each side of the line.
    const float nx = -dy / len * w * 0.5f, ny = dx / len * w * 0.5f;
    return SpritePainter::Shape::Polygon(
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

// Each kind reads by its mark over the colour: stripes, an X, a fused ball, wings.
void PaintMark(SpritePainter& p, ItemType type, Color fill) {
    const Vec2 c = p.centre();
    // The mark spans 84% of the sprite's width, leaving a margin of 8% on each side for strokes
    // and the bomb's spark.
    const float r = kPx * 0.42f;
    const Color white = Color::white();
    switch (type) {
    case ItemType::Line_X:
    case ItemType::Line_Y:
    case ItemType::Line_C: {
        const auto body = SpritePainter::Shape::RoundedRect(c.x - r, c.y - r, 2 * r, 2 * r, r * 0.35f);
        p.Fill(body, fill);
        p.Stroke(body, 3, Darker(fill));
        if (type == ItemType::Line_X) {
            // The stripes lie 7 pixels to either side of the centre and are 5 wide, so 9 pixels of
            // the body's colour show between them.
            p.Fill(Bar({c.x - r * 0.8f, c.y - 7}, {c.x + r * 0.8f, c.y - 7}, 5), white);
            p.Fill(Bar({c.x - r * 0.8f, c.y + 7}, {c.x + r * 0.8f, c.y + 7}, 5), white);
        } else if (type == ItemType::Line_Y) {
            p.Fill(Bar({c.x - 7, c.y - r * 0.8f}, {c.x - 7, c.y + r * 0.8f}, 5), white);
            p.Fill(Bar({c.x + 7, c.y - r * 0.8f}, {c.x + 7, c.y + r * 0.8f}, 5), white);
        } else {
            const float d = r * 0.6f;
            p.Fill(Bar({c.x - d, c.y - d}, {c.x + d, c.y + d}, 6), white);
            p.Fill(Bar({c.x - d, c.y + d}, {c.x + d, c.y - d}, 6), white);
        }
        break;
    }
    case ItemType::Bomb:
    case ItemType::BonusBomb: {
        const auto ball = SpritePainter::Shape::Circle({c.x, c.y + 3}, r * 0.85f);
        // The white centre of the gradient is set off from the middle of the ball, which reads as
        // a highlight.
        p.Fill(ball, SpritePainter::Paint::Radial({c.x - 6, c.y - 4}, r, white, fill));
        p.Stroke(ball, 3, Darker(fill));
        // The fuse starts inside the ball and ends beyond its edge, so it has to be painted after
        // the ball; the spark then covers its far end.
        p.Fill(Bar({c.x + 6, c.y - r * 0.6f}, {c.x + 12, c.y - r * 1.05f}, 5), Color::FromBytes(90, 70, 50));
        p.FillCircle({c.x + 13, c.y - r * 1.1f}, 4, Color::FromBytes(255, 220, 90));
        break;
    }
    case ItemType::Butterfly: {
        const auto wingL = SpritePainter::Shape::Polygon({{c.x, c.y}, {c.x - r, c.y - r * 0.9f}, {c.x - r, c.y + r * 0.7f}});
        const auto wingR = SpritePainter::Shape::Polygon({{c.x, c.y}, {c.x + r, c.y - r * 0.9f}, {c.x + r, c.y + r * 0.7f}});
        p.Fill(wingL, fill);
        p.Fill(wingR, fill);
        p.Stroke(wingL, 2, Darker(fill));
        p.Stroke(wingR, 2, Darker(fill));
        // Painted last, to cover the point where the wings meet.
        p.Fill(Bar({c.x, c.y - r * 0.6f}, {c.x, c.y + r * 0.6f}, 5), Darker(fill));
        break;
    }
    case ItemType::Rainbow: {
        // Six rings of 3.2 pixels, one for each entry of kTints, from the outside in. The last one
        // ends 6 * 3.2 = 19.2 pixels in from the edge, exactly where the white disc begins.
        // Changing the number of colours means changing both sixes.
        for (int i = 0; i < 6; ++i) {
            const float outer = r - i * 3.2f;
            p.Fill(SpritePainter::Shape::Ring(c, outer - 3.2f, outer), kTints[i].fill);
        }
        p.FillCircle(c, r - 6 * 3.2f, white);
        break;
    }
    case ItemType::BonusCross: {
        const auto body = SpritePainter::Shape::Circle(c, r);
        p.Fill(body, SpritePainter::Paint::Radial(c, r, white, fill));
        const float d = r * 0.6f;
        p.Fill(Bar({c.x - d, c.y - d}, {c.x + d, c.y + d}, 7), Darker(fill));
        p.Fill(Bar({c.x - d, c.y + d}, {c.x + d, c.y - d}, 7), Darker(fill));
        break;
    }
    default: break;
    }
}

// Registers 33 sprites: five coloured kinds in six colours, and three colourless ones. The
// painters capture kind and colour by value, so they stay valid if the library runs them after
// this function has returned.
void RegisterSprites() {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    for (ItemType type : {ItemType::Line_X, ItemType::Line_Y, ItemType::Line_C, ItemType::Bomb, ItemType::Butterfly}) {
        for (const Tint& t : kTints) {
            const Color fill = t.fill;
            lib.Register(Sprite(type, t.color), kPx, kPx, {kPieceWorld, kPieceWorld}, [type, fill](SpritePainter& p) {
                p.Clear();
                PaintMark(p, type, fill);
            });
        }
    }
    // The shared fill of the colourless kinds. The rainbow's painter ignores it and uses the six
    // piece colours.
    const Color gold = Color::FromBytes(250, 200, 70);
    for (ItemType type : {ItemType::Rainbow, ItemType::BonusCross, ItemType::BonusBomb})
        lib.Register(Sprite(type, ColorType::None), kPx, kPx, {kPieceWorld, kPieceWorld}, [type, gold](SpritePainter& p) {
            p.Clear();
            PaintMark(p, type, gold);
        });
}

struct Look {
    int createScore;
    int destroyScore;
};

// T has to be the piece class that belongs to the given type; the type itself only selects sprites
// and matching here.
template <class T>
GameObject* MakeTemplate(const char* name, ItemType type, Look look) {
    return GameObject::CreateTemplate(name, [type, look](GameObject& go) {
        auto* item = go.AddComponent<T>();
        item->List_KindSprite.clear();
        if (Colourless(type)) {
            item->List_KindSprite.push_back(Sprite(type, ColorType::None));
            // Colourless pieces all share "no colour"; they must not match each other.
            item->Match = false;
        } else {
            // The order of kTints becomes the order of the sprite list, so it has to follow the
            // colour numbering for an index of colour - 1 to find the right picture.
            for (const Tint& t : kTints) item->List_KindSprite.push_back(Sprite(type, t.color));
        }
        item->CreateScore = look.createScore;
        item->DestoryScore = look.destroyScore;
        GameObject* child = GameObject::Create("Sprite", &go.transform());
        // The list holds at least one name by now: red for a coloured kind, the only sprite for a
        // colourless one.
        child->AddComponent<engine::SpriteRenderer>(item->List_KindSprite.front());
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        // The touch area is the full cell and not the painted shape, so taps near a cell's corner
        // still reach the piece.
        box->size = {MatchDefine::BoardWidth, MatchDefine::BoardHeight};
    });
}
} // namespace

// Line_X in red gives "line_x_red", while Rainbow gives "rainbow" whatever the colour.
std::string Sprite(ItemType type, ColorType color) { return PieceTints::SpriteName(Prefix(type), Colourless(type), color); }

// Meant to run once per item manager: a second call would append a second row for each kind and
// create another ability manager.
void Register(ItemManager& items) {
    // Comes first, so the names the templates give to their renderers are already known to the
    // library.
    RegisterSprites();
    auto add = [&items](ItemType type, GameObject* tmpl) {
        items.List_Item.push_back({type, engine::Ref<GameObject>(tmpl)});
    };
    // The pair holds the score for creating the piece and the score for destroying it: here 60 and
    // 20.
    add(ItemType::Line_X, MakeTemplate<LineXItem>("LineXItem", ItemType::Line_X, {60, 20}));
    add(ItemType::Line_Y, MakeTemplate<LineYItem>("LineYItem", ItemType::Line_Y, {60, 20}));
    add(ItemType::Line_C, MakeTemplate<LineCItem>("LineCItem", ItemType::Line_C, {80, 20}));
    add(ItemType::Bomb, MakeTemplate<BombItem>("BombItem", ItemType::Bomb, {80, 20}));
    add(ItemType::Butterfly, MakeTemplate<ButterFlyItem>("ButterFlyItem", ItemType::Butterfly, {40, 20}));
    add(ItemType::Rainbow, MakeTemplate<RainbowItem>("RainbowItem", ItemType::Rainbow, {100, 20}));
    // The two bonus kinds score nothing when created, only the 20 when destroyed.
    add(ItemType::BonusCross, MakeTemplate<BonusCrossItem>("BonusCrossItem", ItemType::BonusCross, {0, 20}));
    add(ItemType::BonusBomb, MakeTemplate<BonusBombItem>("BonusBombItem", ItemType::BonusBomb, {0, 20}));
    GameObject::Create("AbilityManager")->AddComponent<AbilityManager>();
}

} // namespace PowerItemTemplates
