/*
 * Draws the stage pieces' sprites in code and builds the templates that pieces are made from.
 * Register first puts the sprites into the SpriteLibrary under generated names, then appends one
 * row per kind to the ItemManager's list. MakeTemplate does the shared building: component, sprite
 * names, flags, scores, sprite child and collider, followed by a set-up function for kinds that
 * need animation, text or extra children. Painters and templates are linked by sprite name alone,
 * so Sprite and Frame have to be used on both sides. RegisterBearStart adds the bear's start panel
 * separately.
 */
#include "pieces/items/StageItemTemplates.h"

#include "board/BoardSprites.h"
#include "board/MatchDefine.h"
#include "engine/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/items/DonutItem.h"
#include "engine/render/SpriteAnimation.h"
#include "pieces/items/FoodItem.h"
#include "pieces/items/GhostItem.h"
#include "pieces/items/JellyBearItem.h"
#include "pieces/items/JellyMon.h"
#include "pieces/items/ItemManager.h"
#include "pieces/items/KeyItem.h"
#include "pieces/items/PieceTints.h"
#include "pieces/items/MysteryItem.h"
#include "pieces/items/SpiralItem.h"
#include "pieces/items/TimeBombItem.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace StageItemTemplates {
namespace {
using engine::Color;
using engine::GameObject;
using engine::SpritePainter;
using engine::Vec2;

// Sprites are painted on a square of kPx pixels and shown at kPieceWorld world units; kCellWorld,
// the width of a board cell, sizes the colliders and the tap ring.
constexpr int kPx = BoardSprites::SpritePx;
constexpr float kPieceWorld = BoardSprites::PieceWorld;
constexpr float kCellWorld = MatchDefine::BoardWidth;

using PieceTints::Darker;
using PieceTints::kTints;
using PieceTints::Tint;
using PieceTints::Lighter;

// Gives the stem that Sprite builds names from. A kind added to the templates needs its own case
// here, or it shares the empty stem with every other kind that falls to default.
const char* Prefix(ItemType type) {
    switch (type) {
    case ItemType::TimeBomb: return "timebomb";
    case ItemType::Mystery: return "mystery";
    case ItemType::Key: return "key";
    case ItemType::Donut: return "donut";
    case ItemType::Spiral: return "spiral";
    case ItemType::Misson_Food1: return "food_strawberrycake";
    case ItemType::Misson_Food2: return "food_chocolatepiece";
    case ItemType::Misson_Food3: return "food_mintcake";
    case ItemType::Misson_Food4: return "food_parfait";
    case ItemType::Misson_Food5: return "food_whitecake";
    case ItemType::Misson_Food6: return "food_hamburger";
    case ItemType::Ghost: return "ghost";
    case ItemType::JellyMon: return "jellymon";
    case ItemType::JellyBear: return "jellybear";
    default: return "";
    }
}

// Decides whether a kind has one sprite or one per tint. The food test is a range check, so
// Misson_Food1 to Misson_Food6 must stay contiguous in the enum. The ghost belongs here too,
// although its frames are registered apart.
bool Colourless(ItemType type) {
    return type == ItemType::Donut || type == ItemType::Spiral || type == ItemType::Ghost ||
           (type >= ItemType::Misson_Food1 && type <= ItemType::Misson_Food6);
}

// A cake slice, a parfait glass or a burger, told apart by their colours.
void PaintFood(SpritePainter& p, ItemType type) {
    // Coordinates are pixels with y growing downwards, so subtracting from c.y moves a part up.
    const Vec2 c = p.centre();
    const float r = kPx * 0.4f;
    struct FoodLook {
        Color base, top, mark;
    };
    // One row per food in enum order, made once and reused by later calls.
    static const FoodLook looks[] = {
        {Color::FromBytes(250, 235, 210), Color::FromBytes(240, 90, 120), Color::FromBytes(220, 30, 50)},
        {Color::FromBytes(120, 70, 40), Color::FromBytes(80, 45, 25), Color::FromBytes(250, 240, 230)},
        {Color::FromBytes(190, 240, 210), Color::FromBytes(120, 210, 160), Color::FromBytes(90, 60, 40)},
        {Color::FromBytes(250, 230, 240), Color::FromBytes(240, 160, 190), Color::FromBytes(220, 40, 60)},
        {Color::FromBytes(255, 255, 250), Color::FromBytes(240, 240, 230), Color::FromBytes(240, 200, 80)},
        {Color::FromBytes(230, 160, 70), Color::FromBytes(120, 70, 40), Color::FromBytes(90, 190, 70)},
    };
    // The row is the distance from Misson_Food1, so Misson_Food3 reads looks[2]. A type outside
    // the six foods would read past the table; PaintKind checks the range before calling.
    const FoodLook& l = looks[static_cast<int>(type) - static_cast<int>(ItemType::Misson_Food1)];
    const auto body = SpritePainter::Shape::RoundedRect(c.x - r, c.y - r * 0.4f, 2 * r, r * 1.3f, r * 0.25f);
    p.Fill(body, l.base);
    p.Stroke(body, 2, Darker(l.base));
    // The topping runs from 0.8r to 0.25r above the centre while the body starts at 0.4r above it,
    // so it covers the body's upper edge and outline. The mark is painted last to sit on the
    // topping.
    p.Fill(SpritePainter::Shape::RoundedRect(c.x - r, c.y - r * 0.8f, 2 * r, r * 0.55f, r * 0.25f), l.top);
    p.FillCircle({c.x, c.y - r * 0.95f}, r * 0.22f, l.mark);
}

// Paints one still sprite for the kinds that RegisterSprites handles. The fill matters to the time
// bomb, mystery box and key; donut, spiral and food use fixed colours. Kinds without a case, such
// as the ghost, leave the canvas as it was.
void PaintKind(SpritePainter& p, ItemType type, Color fill) {
    const Vec2 c = p.centre();
    const float r = kPx * 0.42f;
    const Color white = Color::white();
    switch (type) {
    case ItemType::TimeBomb: {
        const auto ball = SpritePainter::Shape::Circle({c.x, c.y + 2}, r * 0.9f);
        // The gradient's centre lies up and to the left of the ball's, which puts the lighter tone
        // there like a highlight.
        p.Fill(ball, SpritePainter::Paint::Radial({c.x - 6, c.y - 6}, r, Lighter(fill), fill));
        p.Stroke(ball, 3, Darker(fill));
        // A clock face for the number drawn over it.
        p.FillCircle({c.x, c.y + 2}, r * 0.55f, Color::FromBytes(255, 255, 255, 210));
        p.FillCircle({c.x + r * 0.55f, c.y - r * 0.75f}, 4, Color::FromBytes(255, 220, 90));
        break;
    }
    case ItemType::Mystery: {
        const auto box = SpritePainter::Shape::RoundedRect(c.x - r * 0.85f, c.y - r * 0.85f, r * 1.7f, r * 1.7f, 6);
        p.Fill(box, SpritePainter::Paint::Linear({c.x, c.y - r}, {c.x, c.y + r}, Lighter(fill), fill));
        p.Stroke(box, 3, Darker(fill));
        // A question mark.
        p.Fill(SpritePainter::Shape::Ring({c.x, c.y - 6}, 7, 11), white);
        p.FillRoundedRect(c.x - 2.5f, c.y + 2, 5, 8, 2, white);
        p.FillCircle({c.x, c.y + 15}, 3, white);
        break;
    }
    case ItemType::Key: {
        const Color edge = Darker(fill);
        // The bow reaches to 0.03r right of the centre and the shaft starts at 0.05r left of it,
        // so the two overlap without a gap.
        const auto bow = SpritePainter::Shape::Ring({c.x - r * 0.45f, c.y}, r * 0.22f, r * 0.48f);
        p.Fill(bow, fill);
        p.Stroke(bow, 2, edge);
        const auto shaft = SpritePainter::Shape::RoundedRect(c.x - r * 0.05f, c.y - 4, r * 1.0f, 8, 3);
        p.Fill(shaft, fill);
        p.Stroke(shaft, 2, edge);
        // The two teeth start inside the shaft, which ends 4 pixels below the centre, and are
        // painted after its outline so that they join it. The outer one is 10 pixels long, the
        // inner one 7.
        p.FillRoundedRect(c.x + r * 0.55f, c.y + 2, 6, 10, 2, fill);
        p.FillRoundedRect(c.x + r * 0.25f, c.y + 2, 6, 7, 2, fill);
        break;
    }
    case ItemType::Donut: {
        p.Fill(SpritePainter::Shape::Ring(c, r * 0.35f, r), Color::FromBytes(220, 160, 90));
        p.Fill(SpritePainter::Shape::Ring(c, r * 0.42f, r * 0.88f), Color::FromBytes(245, 130, 180));
        for (int i = 0; i < 8; ++i) {
            // 0.785 is about a quarter of pi, so the eight sprinkles stand 45 degrees apart,
            // alternating between blue and white.
            const float a = i * 0.785f;
            p.FillCircle({c.x + std::cos(a) * r * 0.65f, c.y + std::sin(a) * r * 0.65f}, 2.5f,
                         i % 2 ? white : Color::FromBytes(120, 200, 250));
        }
        break;
    }
    case ItemType::Spiral: {
        p.FillCircle(c, r, Color::FromBytes(250, 250, 250));
        // Three separate rings stand for the spiral: they cover 0.25r to 0.37r, 0.5r to 0.62r and
        // 0.75r to 0.87r, leaving white between them.
        for (int i = 0; i < 3; ++i)
            p.Fill(SpritePainter::Shape::Ring(c, r * (0.25f + i * 0.25f), r * (0.37f + i * 0.25f)),
                   Color::FromBytes(230, 70, 120));
        p.Stroke(SpritePainter::Shape::Circle(c, r), 2, Color::FromBytes(200, 60, 100));
        break;
    }
    default:
        // The range check keeps other kinds from indexing PaintFood's table out of bounds.
        if (type >= ItemType::Misson_Food1 && type <= ItemType::Misson_Food6) PaintFood(p, type);
        break;
    }
}

// The ghost: a sheet with eyes; `phase` bobs it (idle) or opens its mouth wide (firing).
void PaintGhost(SpritePainter& p, int phase, bool firing) {
    const Vec2 c = p.centre();
    const float r = kPx * 0.36f;
    // Idle phases shift the whole ghost 2 pixels down (even) or up (odd); while firing it stays
    // level and the phase drives the mouth instead.
    const float dy = firing ? 0 : (phase % 2 ? -2.0f : 2.0f);
    std::vector<Vec2> body;
    // Thirteen points trace the half circle of the head from the left side over the top to the
    // right. The order matters, as the hem carries on from the right end.
    for (int i = 0; i <= 12; ++i) {
        const float a = 3.14159f + i * 3.14159f / 12;
        body.push_back({c.x + std::cos(a) * r, c.y - 4 + dy + std::sin(a) * r});
    }
    // Seven points run back from right to left along the bottom, each odd one raised by 6 pixels
    // to make the wavy hem. The polygon then closes up the left side.
    for (int i = 0; i <= 6; ++i)
        body.push_back({c.x + r - i * (2 * r / 6), c.y + r + dy - (i % 2 ? 6.0f : 0.0f)});
    const auto shape = SpritePainter::Shape::Polygon(body);
    p.Fill(shape, firing ? Color::FromBytes(255, 240, 200) : Color::FromBytes(240, 245, 255));
    p.Stroke(shape, 2, Color::FromBytes(120, 130, 170));
    const Color eye = Color::FromBytes(40, 40, 70);
    p.FillCircle({c.x - 7, c.y - 6 + dy}, 3.5f, eye);
    p.FillCircle({c.x + 7, c.y - 6 + dy}, 3.5f, eye);
    // The firing mouth grows with the phase: radius 4, 5.5, 7 and 8.5 for phases 0 to 3. Idle
    // keeps it at 2.5.
    p.FillCircle({c.x, c.y + 5 + dy}, firing ? 4.0f + phase * 1.5f : 2.5f, eye);
}

// The jelly monster: a round jelly; `mouth` 0 closed to 1 wide open, `full` plump and glossy.
void PaintJellyMon(SpritePainter& p, Color fill, float mouth, bool full) {
    const Vec2 c = p.centre();
    const float r = kPx * (full ? 0.45f : 0.4f);
    const auto body = SpritePainter::Shape::Ellipse({c.x, c.y + 3}, r, r * 0.85f);
    p.Fill(body, SpritePainter::Paint::Radial({c.x - 8, c.y - 8}, r * 1.2f, Lighter(fill), fill));
    p.Stroke(body, 3, Darker(fill));
    if (full) p.FillCircle({c.x - r * 0.45f, c.y - r * 0.35f}, 4, Color::white());
    // The mouth's vertical radius goes from 1.5 when closed to 8.5 when fully open, so a closed
    // mouth still shows as a thin line.
    p.Fill(SpritePainter::Shape::Ellipse({c.x, c.y + 9}, 8, 1.5f + mouth * 7), Darker(fill));
}

// The monster's eyes are a sprite of their own, shown by a separate child, so the body frames can
// change beneath them.
void PaintEyes(SpritePainter& p) {
    const Vec2 c = p.centre();
    for (float dx : {-8.0f, 8.0f}) {
        p.FillCircle({c.x + dx, c.y - 4}, 5, Color::white());
        p.FillCircle({c.x + dx, c.y - 3}, 2.5f, Color::FromBytes(30, 30, 40));
    }
}

// The jelly bear: head, ears and snout; `phase` squashes it a little for its idle beat.
void PaintBear(SpritePainter& p, Color fill, int phase) {
    const Vec2 c = p.centre();
    const float r = kPx * 0.3f;
    // Any phase other than 0 squashes the bear to 93 percent of its height. The ears' offset uses
    // the same factor, so they sink with the head.
    const float sq = phase ? 0.93f : 1.0f;
    // The ears are painted before the head, which covers their inner parts.
    p.FillCircle({c.x - r * 0.8f, c.y - r * 0.8f * sq}, r * 0.4f, fill);
    p.FillCircle({c.x + r * 0.8f, c.y - r * 0.8f * sq}, r * 0.4f, fill);
    const auto head = SpritePainter::Shape::Ellipse({c.x, c.y + 2}, r * 1.15f, r * 1.05f * sq);
    p.Fill(head, SpritePainter::Paint::Radial({c.x - 6, c.y - 6}, r * 1.4f, Lighter(fill), fill));
    p.Stroke(head, 2, Darker(fill));
    p.Fill(SpritePainter::Shape::Ellipse({c.x, c.y + 8}, r * 0.45f, r * 0.32f), Lighter(fill));
    const Color dark = Color::FromBytes(40, 25, 25);
    p.FillCircle({c.x - 6, c.y - 2}, 2.5f, dark);
    p.FillCircle({c.x + 6, c.y - 2}, 2.5f, dark);
    p.FillCircle({c.x, c.y + 6}, 2.5f, dark);
}

// Registers one frame at the common piece size. The painter is copied into the library's callback,
// so it does not depend on the caller's variables, and the canvas is cleared before it runs.
void RegisterFrame(const std::string& name, std::function<void(SpritePainter&)> paint) {
    engine::SpriteLibrary::Instance().Register(name, kPx, kPx, {kPieceWorld, kPieceWorld}, [paint](SpritePainter& p) {
        p.Clear();
        paint(p);
    });
}

// These counts are used both to register the frames and to list their names in the templates, so
// the two cannot drift apart.
constexpr int kGhostIdleFrames = 2;
constexpr int kGhostFireFrames = 4;
constexpr int kEatFrames = 6;
constexpr int kFullFrames = 2;

// Numbers a frame from 0, for example "ghost_idle" and 1 give "ghost_idle_1".
std::string Frame(const std::string& base, int i) { return base + "_" + std::to_string(i); }

// Registers each frame that the SetUp functions name. A stem without a number is the still
// picture, such as "ghost_fire", and the numbered names beside it are the animation.
void RegisterAnimatedSprites() {
    RegisterFrame("ghost", [](SpritePainter& p) { PaintGhost(p, 0, false); });
    RegisterFrame("ghost_fire", [](SpritePainter& p) { PaintGhost(p, 0, true); });
    for (int i = 0; i < kGhostIdleFrames; ++i)
        RegisterFrame(Frame("ghost_idle", i), [i](SpritePainter& p) { PaintGhost(p, i, false); });
    for (int i = 0; i < kGhostFireFrames; ++i)
        RegisterFrame(Frame("ghost_fire", i), [i](SpritePainter& p) { PaintGhost(p, i, true); });
    RegisterFrame("jellymon_eye", PaintEyes);
    for (const Tint& t : kTints) {
        const Color fill = t.fill;
        const std::string mon = Sprite(ItemType::JellyMon, t.color);
        RegisterFrame(mon, [fill](SpritePainter& p) { PaintJellyMon(p, fill, 0, false); });
        RegisterFrame(mon + "_full", [fill](SpritePainter& p) { PaintJellyMon(p, fill, 0.3f, true); });
        for (int i = 0; i < kEatFrames; ++i) {
            // The mouth opens over the first half and closes over the second: with six frames the
            // values are 0, 0.5, 1, 1, 0.5, 0. The divisor 2 fits six frames, so another
            // kEatFrames needs another divisor to keep the peak at 1.
            const float mouth = i < kEatFrames / 2 ? i / 2.0f : (kEatFrames - 1 - i) / 2.0f;
            RegisterFrame(Frame(mon + "_eat", i), [fill, mouth](SpritePainter& p) { PaintJellyMon(p, fill, mouth, false); });
        }
        // The full monster's two frames have mouth values 0 and 0.3, a slight movement, while the
        // still "_full" picture uses 0.3.
        for (int i = 0; i < kFullFrames; ++i)
            RegisterFrame(Frame(mon + "_full", i), [fill, i](SpritePainter& p) { PaintJellyMon(p, fill, 0.3f * i, true); });
        const std::string bear = Sprite(ItemType::JellyBear, t.color);
        RegisterFrame(bear, [fill](SpritePainter& p) { PaintBear(p, fill, 0); });
        // The "_1" name is written out here and again in SetUpBear; both must change together.
        RegisterFrame(bear + "_1", [fill](SpritePainter& p) { PaintBear(p, fill, 1); });
    }
}

std::vector<std::string> Frames(const std::string& base, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(Frame(base, i));
    return out;
}

// The sprite child carries the frame animation; it starts paused (the piece plays it).
engine::SpriteAnimation* AddAnimation(GameObject& go) {
    // Relies on the sprite being the first child. MakeTemplate creates it before running the
    // set-up function, and further children are added after it.
    engine::Transform* child = go.transform().GetChild(0);
    auto* anim = child->gameObject().AddComponent<engine::SpriteAnimation>();
    anim->playOnStart = false;
    return anim;
}

// Replaces the single sprite name set by MakeTemplate with two, the resting and the firing
// picture.
void SetUpGhost(GameObject& go, GhostItem& ghost) {
    ghost.List_KindSprite = {"ghost", "ghost_fire"};
    ghost.idleSprite = Frames("ghost_idle", kGhostIdleFrames);
    ghost.fireSprite = Frames("ghost_fire", kGhostFireFrames);
    ghost.SpriteAnim = engine::Ref<engine::SpriteAnimation>(AddAnimation(go));
}

void SetUpJellyMon(GameObject& go, JellyMon& mon) {
    // The piece keeps one numbered list per colour; these pointer arrays let a single loop fill
    // all six. Entry i belongs to kTints[i], the same order that MakeTemplate uses for
    // List_KindSprite.
    std::vector<std::string>* eat[] = {&mon.List_EatSprite_1, &mon.List_EatSprite_2, &mon.List_EatSprite_3,
                                       &mon.List_EatSprite_4, &mon.List_EatSprite_5, &mon.List_EatSprite_6};
    std::vector<std::string>* full[] = {&mon.List_FullEatSprite_1, &mon.List_FullEatSprite_2,
                                        &mon.List_FullEatSprite_3, &mon.List_FullEatSprite_4,
                                        &mon.List_FullEatSprite_5, &mon.List_FullEatSprite_6};
    mon.List_FullEatSprite.clear();
    mon.List_jellEyeSprite.clear();
    // Reads kTints[0] to kTints[5], so the tint table must keep at least six rows, in the same
    // order for each list.
    for (int i = 0; i < 6; ++i) {
        const std::string base = Sprite(ItemType::JellyMon, kTints[i].color);
        *eat[i] = Frames(base + "_eat", kEatFrames);
        *full[i] = Frames(base + "_full", kFullFrames);
        mon.List_FullEatSprite.push_back(base + "_full");
        // The eyes look the same in each colour; the name is repeated so that the list can be
        // indexed by colour like the others.
        mon.List_jellEyeSprite.push_back("jellymon_eye");
    }
    mon.SpriteAnim = engine::Ref<engine::SpriteAnimation>(AddAnimation(go));
    GameObject* eye = GameObject::Create("Eye", &go.transform());
    // A lower z lies nearer the viewer: the eyes sit just before the body and the tap ring, at
    // +0.01, just behind it.
    eye->transform().SetLocalPosition({0, 0, -0.01f});
    mon.jellEye = engine::Ref<engine::SpriteRenderer>(eye->AddComponent<engine::SpriteRenderer>("jellymon_eye"));
    // The tap hint: a soft ring round the full monster.
    GameObject* touch = GameObject::Create("TouchEffect", &go.transform());
    touch->transform().SetLocalPosition({0, 0, 0.01f});
    // The ring's sprite is one cell wide with radii of 0.4 and 0.48, so this scale brings it to
    // 0.5 and 0.6 of a cell, round the outside of the piece.
    touch->transform().SetLocalScale({1.25f, 1.25f, 1});
    touch->AddComponent<engine::SpriteRenderer>(std::string("jellymon_touch"));
    // The hint starts hidden, and the monster keeps a reference to switch it on.
    touch->SetActive(false);
    mon.TouchEffect = engine::Ref<GameObject>(touch);
}

// Gives each of the six colours a two-frame idle beat, the normal bear and the squashed one, in
// the order of kTints.
void SetUpBear(GameObject& go, JellyBearItem& bear) {
    std::vector<std::string>* idle[] = {&bear.List_IdleAnimSprite_1, &bear.List_IdleAnimSprite_2,
                                        &bear.List_IdleAnimSprite_3, &bear.List_IdleAnimSprite_4,
                                        &bear.List_IdleAnimSprite_5, &bear.List_IdleAnimSprite_6};
    for (int i = 0; i < 6; ++i) {
        const std::string base = Sprite(ItemType::JellyBear, kTints[i].color);
        *idle[i] = {base, base + "_1"};
    }
    bear.SpriteAnim = engine::Ref<engine::SpriteAnimation>(AddAnimation(go));
}

// Registers one sprite per tint for coloured kinds and a single one for colourless kinds. Type and
// fill are captured by value, so the painters do not depend on the loop variables.
void RegisterSprites(const std::vector<ItemType>& coloured, const std::vector<ItemType>& colourless) {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    for (ItemType type : coloured)
        for (const Tint& t : kTints) {
            const Color fill = t.fill;
            lib.Register(Sprite(type, t.color), kPx, kPx, {kPieceWorld, kPieceWorld}, [type, fill](SpritePainter& p) {
                p.Clear();
                PaintKind(p, type, fill);
            });
        }
    for (ItemType type : colourless)
        lib.Register(Sprite(type, ColorType::None), kPx, kPx, {kPieceWorld, kPieceWorld}, [type](SpritePainter& p) {
            p.Clear();
            // The white fill is a placeholder argument, since the colourless kinds painted here
            // choose their own colours.
            PaintKind(p, type, Color::white());
        });
}

// What the template sets beyond its class: whether the piece matches, whether a burst next
// to it reaches it, whether it bursts at all, and its scores.
struct Flags {
    // The defaults describe a plain piece: it matches, bursts, is not reached by neighbouring
    // bursts and scores 20 when destroyed. Callers name just what differs, in the order of these
    // fields, as designated initialisers require.
    bool match = true;
    bool aroundBrust = false;
    bool brust = true;
    int createScore = 0;
    int destroyScore = 20;
};

// Builds the template for a piece class T. The builder captures type, flags and extra by value, so
// it stays valid after the registering function's locals are gone.
template <class T>
GameObject* MakeTemplate(const char* name, ItemType type, Flags flags, std::function<void(GameObject&, T&)> extra = {}) {
    return GameObject::CreateTemplate(name, [type, flags, extra](GameObject& go) {
        auto* item = go.AddComponent<T>();
        item->List_KindSprite.clear();
        if (Colourless(type)) {
            item->List_KindSprite.push_back(Sprite(type, ColorType::None));
        } else {
            // One name per tint in table order, so an index into List_KindSprite is also an index
            // into kTints.
            for (const Tint& t : kTints) item->List_KindSprite.push_back(Sprite(type, t.color));
        }
        item->Match = flags.match;
        item->ArountBrust = flags.aroundBrust;
        item->m_Brust = flags.brust;
        item->CreateScore = flags.createScore;
        item->DestoryScore = flags.destroyScore;
        GameObject* child = GameObject::Create("Sprite", &go.transform());
        // The list was filled just above and has at least one name, which front() needs; the first
        // one is the template's initial picture.
        child->AddComponent<engine::SpriteRenderer>(item->List_KindSprite.front());
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        // The collider spans the whole cell, not the sprite's size, so neighbouring pieces leave
        // no dead gap for touches.
        box->size = {kCellWorld, kCellWorld};
        // Has to come last: the set-up functions look up the sprite child and may overwrite the
        // sprite list.
        if (extra) extra(go, *item);
    });
}

// The number on the bomb, in front of its sprite.
void AddCounterText(GameObject& go, TimeBombItem& bomb) {
    GameObject* textObj = GameObject::Create("Count", &go.transform());
    textObj->transform().SetLocalPosition({0, -0.02f, -0.01f});
    // The label starts empty; the bomb reaches it through m_TextMesh to show its count.
    auto* label = textObj->AddComponent<engine::Label>("");
    label->fontSize = 0.3f;
    label->SetColor(Color::FromBytes(40, 30, 30));
    bomb.m_TextMesh = engine::Ref<engine::Label>(label);
}
} // namespace

// Registration and templates both get their names here. The colour is passed on along with the
// colourless flag, so callers may give ColorType::None for such kinds.
std::string Sprite(ItemType type, ColorType color) { return PieceTints::SpriteName(Prefix(type), Colourless(type), color); }

// Appends rows without looking for existing ones, so a second call on the same manager would list
// each kind twice.
void Register(ItemManager& items) {
    std::vector<ItemType> foods;
    // Walks the foods by enum value, which again needs them to be contiguous.
    for (int k = static_cast<int>(ItemType::Misson_Food1); k <= static_cast<int>(ItemType::Misson_Food6); ++k)
        foods.push_back(static_cast<ItemType>(k));
    std::vector<ItemType> colourless = {ItemType::Donut, ItemType::Spiral};
    // The ghost's, the monster's and the bear's sprites are their frames, registered apart.
    colourless.insert(colourless.end(), foods.begin(), foods.end());
    RegisterSprites({ItemType::TimeBomb, ItemType::Mystery, ItemType::Key}, colourless);
    RegisterAnimatedSprites();
    // Registered at cell size, unlike the pieces, because the ring has to reach round the monster.
    engine::SpriteLibrary::Instance().Register("jellymon_touch", kPx, kPx, {kCellWorld, kCellWorld}, [](SpritePainter& p) {
        p.Clear();
        p.Fill(SpritePainter::Shape::Ring(p.centre(), kPx * 0.4f, kPx * 0.48f), Color::FromBytes(255, 255, 200, 160));
    });
    // Each row pairs the kind with its template, and the kind is the key: the six food templates
    // share one name and one class.
    auto add = [&items](ItemType type, GameObject* tmpl) {
        items.List_Item.push_back({type, engine::Ref<GameObject>(tmpl)});
    };
    add(ItemType::TimeBomb, MakeTemplate<TimeBombItem>("TimeBombItem", ItemType::TimeBomb, {.destroyScore = 100},
                                                       AddCounterText));
    add(ItemType::Mystery, MakeTemplate<MysteryItem>("MysteryItem", ItemType::Mystery, {}));
    add(ItemType::Key, MakeTemplate<KeyItem>("KeyItem", ItemType::Key, {}));
    // Donuts and spirals clear when a burst next to them reaches them.
    add(ItemType::Donut, MakeTemplate<DonutItem>("DonutItem", ItemType::Donut,
                                                 {.match = false, .aroundBrust = true, .destroyScore = 200}));
    add(ItemType::Spiral, MakeTemplate<SpiralItem>("SpiralItem", ItemType::Spiral,
                                                   {.match = false, .aroundBrust = true, .destroyScore = 200}));
    // The ghost matches nothing; the monster matches (it eats through its matches) but no
    // burst takes it; a bear matches and bursts like a plain piece.
    add(ItemType::Ghost, MakeTemplate<GhostItem>("GhostItem", ItemType::Ghost, {.match = false, .destroyScore = 100},
                                                 SetUpGhost));
    add(ItemType::JellyMon, MakeTemplate<JellyMon>("JellyMon", ItemType::JellyMon, {.brust = false, .destroyScore = 0},
                                                   SetUpJellyMon));
    add(ItemType::JellyBear,
        MakeTemplate<JellyBearItem>("JellyBearItem", ItemType::JellyBear, {.destroyScore = 500}, SetUpBear));
    // Food is only collected: no burst reaches it, so no blast counts it as delivered.
    for (ItemType food : foods)
        add(food, MakeTemplate<FoodItem>("FoodItem", food, {.match = false, .brust = false, .destroyScore = 1000},
                                         [food](GameObject&, FoodItem& it) { it.food = Sprite(food, ColorType::None); }));
}

// Makes the panel that marks a bear's start: a half-transparent white bear at half the cell's
// width. It registers its own sprite and does not depend on Register having run.
void RegisterBearStart(PanelManager& panels) {
    engine::SpriteLibrary::Instance().Register("bear_start", kPx, kPx, {kCellWorld * 0.5f, kCellWorld * 0.5f},
                                               [](SpritePainter& p) {
                                                   p.Clear();
                                                   PaintBear(p, Color::FromBytes(255, 255, 255, 150), 0);
                                               });
    GameObject* tmpl = GameObject::CreateTemplate("JellyBearStart", [](GameObject& go) {
        auto* panel = go.AddComponent<Panel>();
        // The panel's sprite list and the child's renderer name the same sprite, so both must
        // follow if it is renamed.
        panel->List_Sprite = {"bear_start"};
        GameObject* child = GameObject::Create("Sprite", &go.transform());
        child->AddComponent<engine::SpriteRenderer>(std::string("bear_start"));
    });
    panels.List_Panel.push_back({PanelType::JellyBearStart, engine::Ref<GameObject>(tmpl)});
}

} // namespace StageItemTemplates
