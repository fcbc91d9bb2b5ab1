/*
 * Paints small pictures for the map's scenery and builds one moving piece for each backboard.
 * Build registers the sprites, makes the pieces hidden under one root and keeps them in backboard
 * order; Show then activates the piece of the given number and hides the others. The makers only
 * assemble components and settings: the movement itself runs in those components and in the
 * callbacks given to the animators. Those callbacks hold references that are checked on each use,
 * because they outlive the function that made them.
 */
#include "ui/meta/worldmap/WorldMapScenery.h"

#include "effects/Background.h"
#include "effects/WorldMapAnimSelecter.h"
#include "effects/csEffLava.h"
#include "effects/csEffPlant.h"
#include "effects/csLotusAnim.h"
#include "effects/spriteAlpha.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UISprite.h"
#include "ui/meta/PlainWidgets.h"
#include "ui/meta/worldmap/WorldMapSprites.h"

#include <cmath>
#include <string>

namespace {
using engine::Color;
using engine::GameObject;
using engine::SpritePainter;
using engine::Vec2;
using Shape = SpritePainter::Shape;
using Paint = SpritePainter::Paint;

constexpr const char* kPond = "map_pond";
constexpr const char* kLotus = "map_lotus";
constexpr const char* kLavaPool = "map_lava_pool";
constexpr const char* kLavaBlob = "map_lava_blob";
constexpr const char* kLavaBubble = "map_lava_bubble";
constexpr const char* kPlant = "map_plant";
constexpr const char* kSpore = "map_spore";
constexpr const char* kIce = "map_ice";
constexpr const char* kGlint = "map_glint";
constexpr const char* kPlantSway = "Sway";
constexpr const char* kIceGlint = "Glint";

// Above the backboard, below the stage buttons.
constexpr int kDepth = 2;

Color Rgb(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

void RegisterSprites() {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Instance();
    // One name answers for the whole set: the pond is registered together with the others, so
    // further rows skip the painting.
    if (lib.Has(kPond)) return;
    // Small pictures: the map scales them up.
    lib.Register(kPond, 64, 30, [](SpritePainter& p) {
        p.Clear();
        p.Fill(Shape::Ellipse({32, 15}, 31, 14), Paint::Radial({28, 12}, 34, Rgb(120, 200, 240), Rgb(60, 130, 200)));
        p.Stroke(Shape::Ellipse({32, 15}, 30, 13), 2, Rgb(200, 240, 255, 180));
    });
    lib.Register(kLotus, 24, 18, [](SpritePainter& p) {
        p.Clear();
        p.Fill(Shape::Ellipse({12, 12}, 11, 5), Rgb(70, 160, 70));
        for (int i = 0; i < 5; ++i) {
            // Five petals fan out over the flower's upper half in steps of 31.5 degrees, from 27
            // (0.15 pi) to 153 (0.85 pi). Painter y grows downwards, so subtracting the sine lifts
            // a petal: the middle one, at 90 degrees, lies at (12, 6).
            const float a = engine::kPi * (0.15f + 0.175f * i);
            p.Fill(Shape::Ellipse({12 - std::cos(a) * 5, 9 - std::sin(a) * 3}, 3, 4.5f), Rgb(250, 150, 190));
        }
        p.FillCircle({12, 8}, 2, Rgb(255, 225, 90));
    });
    lib.Register(kLavaPool, 64, 30, [](SpritePainter& p) {
        p.Clear();
        p.Fill(Shape::Ellipse({32, 15}, 31, 14), Rgb(110, 80, 60));
        // The smaller ellipse is laid over the brown one and one pixel lower, which leaves a rim 5
        // pixels wide at the sides and top and 3 at the bottom.
        p.Fill(Shape::Ellipse({32, 16}, 26, 10), Paint::Radial({32, 16}, 26, Rgb(255, 200, 60), Rgb(220, 70, 20)));
    });
    lib.Register(kLavaBlob, 16, 16, [](SpritePainter& p) {
        p.Clear();
        p.Fill(Shape::Circle({8, 8}, 7.5f), Paint::Radial({6, 6}, 9, Rgb(255, 230, 120), Rgb(240, 90, 20)));
    });
    lib.Register(kLavaBubble, 16, 16, [](SpritePainter& p) {
        p.Clear();
        p.Stroke(Shape::Circle({8, 8}, 6), 2, Rgb(255, 170, 60));
        p.FillCircle({6, 5}, 1.5f, Rgb(255, 240, 180));
    });
    lib.Register(kPlant, 36, 44, [](SpritePainter& p) {
        p.Clear();
        p.FillRoundedRect(16, 20, 4, 24, 2, Rgb(60, 120, 50));
        p.Fill(Shape::Ellipse({10, 26}, 9, 4), Rgb(70, 150, 60));
        p.Fill(Shape::Ellipse({26, 22}, 9, 4), Rgb(70, 150, 60));
        p.FillCircle({18, 12}, 9, Rgb(200, 90, 200));
        p.FillCircle({18, 12}, 4, Rgb(255, 230, 120));
    });
    lib.Register(kSpore, 8, 8, [](SpritePainter& p) {
        p.Clear();
        // The outer colour has zero alpha, so the spore fades towards its edge instead of ending
        // in a hard circle.
        p.Fill(Shape::Circle({4, 4}, 3.5f), Paint::Radial({4, 4}, 4, Rgb(255, 255, 200), Rgb(255, 200, 255, 0)));
    });
    lib.Register(kIce, 30, 36, [](SpritePainter& p) {
        p.Clear();
        p.FillPolygon(SpritePainter::Diamond({15, 18}, 10, 17), Rgb(170, 220, 250, 230));
        p.FillPolygon(SpritePainter::Diamond({13, 15}, 4, 9), Rgb(240, 250, 255, 220));
    });
    lib.Register(kGlint, 20, 20, [](SpritePainter& p) {
        p.Clear();
        p.FillPolygon(SpritePainter::Star({10, 10}, 4, 9.5f, 1.8f), Rgb(255, 255, 255));
    });
}

engine::UISprite* Sprite(engine::Transform& parent, const char* name, const char* sprite, Vec2 at, Vec2 size, int depth = kDepth) {
    return PlainWidgets::MakeSprite(parent, name, sprite, at, size, depth);
}

// A ground piece (pond, pool) shown through Background at its fixed scale, fading in the
// first time it shows.
GameObject* Ground(engine::Transform& parent, const char* name, const char* sprite, Vec2 at) {
    engine::UISprite* s = Sprite(parent, name, sprite, at, {64, 30});
    GameObject& go = s->gameObject();
    go.AddComponent<Background>()->m_ListBG = {sprite};
    go.AddComponent<spriteAlpha>();
    go.AddComponent<engine::TweenAlpha>();
    return &go;
}

// The meadow: a lotus drifts on a pond.
void Pond(GameObject& piece) {
    GameObject* pond = Ground(piece.transform(), "Pond", kPond, {0, 0});
    // The lotus is a child of the pond, so it takes on the pond's scale and hides with it; the
    // higher depth draws it over the water.
    engine::UISprite* lotus = Sprite(pond->transform(), "Lotus", kLotus, {-6, 1}, {24, 18}, kDepth + 1);
    auto* drift = lotus->gameObject().AddComponent<csLotusAnim>();
    drift->minMoveRange = 6;
    drift->maxMoveRange = 12;
    drift->minTime = 1.5f;
    drift->maxTime = 2.5f;
    drift->delay = 1;
}

// The sand: blobs swell in a lava pool and burst into fading bubbles.
void Lava(GameObject& piece) {
    GameObject* pool = Ground(piece.transform(), "LavaPool", kLavaPool, {0, 0});
    auto* lava = pool->AddComponent<csEffLava>();
    lava->minSize = 0.7f;
    lava->maxSize = 1.1f;
    lava->bubbleScale = 1.6f;
    lava->minTime = 0.8f;
    lava->maxTime = 1.4f;
    // Places inside the glowing part of the pool, whose half axes are 26 and 10. The rightmost
    // blob, 10 wide at x 15, reaches 20 at scale 1 and so stays off the rim.
    const Vec2 slots[] = {{-12, 2}, {3, -2}, {15, 3}};
    for (const Vec2& at : slots) {
        // The two lists grow in step, so index i names the same spot in both and a bubble sits
        // exactly where its blob does. A new slot must add to both.
        lava->LavaUps.emplace_back(&Sprite(pool->transform(), "LavaUp", kLavaBlob, at, {10, 10}, kDepth + 1)->gameObject());
        lava->LavaBubbles.emplace_back(&Sprite(pool->transform(), "LavaBubble", kLavaBubble, at, {10, 10}, kDepth + 1)->gameObject());
    }
}

// The forest: a plant sways, and each swing puffs a few spores.
void Plant(GameObject& piece) {
    engine::UISprite* plant = Sprite(piece.transform(), "Plant", kPlant, {0, 0}, {36, 44});
    GameObject& go = plant->gameObject();
    GameObject* spores = GameObject::Create("Spores", &go.transform());
    // The flower head is painted at y 12 of a picture 44 high, 10 above its centre at 22, so the
    // spores start from the flower. As a child of the plant, this point swings with it.
    spores->transform().SetLocalPosition({0, 10, 0});
    auto* ps = spores->AddComponent<engine::ParticleSystem>();
    ps->sprite = kSpore;
    ps->duration = 1;
    // Nothing streams out between puffs: spores come only from the burst of 4. They live at most
    // 1.6 s, less than the 2.4 s of a sway, so one puff is gone before the next, and the limit of
    // 12 leaves room to spare.
    ps->rateOverTime = 0;
    ps->bursts = {{0, 4}};
    ps->startLifetime = {1.0f, 1.6f};
    ps->startSpeed = {0.03f, 0.06f};
    ps->startSize = {0.6f, 1.0f};
    ps->direction = 90;
    ps->spread = 70;
    ps->colorOverLifetime = true;
    ps->maxParticles = 12;
    ps->sortingOrder = kDepth + 1;
    auto* eff = go.AddComponent<csEffPlant>();
    auto* animator = go.AddComponent<engine::Animator>();
    engine::AnimatorState idle{"Idle", 0};
    animator->AddState(idle);
    engine::Ref<GameObject> self(&go);
    engine::AnimatorState sway{kPlantSway, 2.4f, true, 1, {{1.2f, "playEff", 0}}, [self](float t) {
                                   // One unit of t is one full swing: the plant leans by 5 at t
                                   // 0.25, stands upright at 0.5 and leans by -5 at 0.75. Starting
                                   // and ending at zero lets the rounds join without a jump.
                                   if (GameObject* g = self.Get()) g->transform().SetLocalRotationZ(std::sin(t * 2 * engine::kPi) * 5);
                               }};
    animator->AddState(sway);
    engine::Ref<csEffPlant> plantRef(eff);
    // The name must match the event listed in the sway state, or no spores appear. The event's
    // number is not used.
    animator->SetEventHandler("playEff", [plantRef](int) {
        if (csEffPlant* p = plantRef.Get()) p->playEff();
    });
    auto* selecter = go.AddComponent<WorldMapAnimSelecter>();
    selecter->anim = engine::Ref<engine::Animator>(animator);
    // The selecter finds its state by name, so the name given here must be one added to the
    // animator; the shared constant keeps the two equal.
    selecter->animName = kPlantSway;
}

// The snow: an ice crystal whose glint flares now and then.
void Ice(GameObject& piece) {
    engine::UISprite* ice = Sprite(piece.transform(), "Ice", kIce, {0, 0}, {30, 36});
    GameObject& go = ice->gameObject();
    engine::UISprite* glint = Sprite(go.transform(), "Glint", kGlint, {-5, 8}, {20, 20}, kDepth + 1);
    auto* animator = go.AddComponent<engine::Animator>();
    animator->AddState({"Idle", 0});
    engine::Ref<engine::UISprite> glintRef(glint);
    animator->AddState({kIceGlint, 2.0f, true, 1, {}, [glintRef](float t) {
                            engine::UISprite* g = glintRef.Get();
                            if (!g) return;
                            // A short flare at the start of each round, dark the rest of it.
                            const float flare = t < 0.25f ? std::sin(t / 0.25f * engine::kPi) : 0.0f;
                            // At t 0.125 the flare is 1, giving full alpha and scale 1.1; from t
                            // 0.25 on it is 0, so the glint is invisible at scale 0.5.
                            g->SetAlpha(flare);
                            g->transform().SetLocalScale({0.5f + flare * 0.6f, 0.5f + flare * 0.6f, 1});
                        }});
    auto* selecter = go.AddComponent<WorldMapAnimSelecter>();
    selecter->anim = engine::Ref<engine::Animator>(animator);
    selecter->animName = kIceGlint;
}

// Where a piece sits: between two cells on the side the road leaves free (rows wind left
// and right in turn: boards 1 and 3 lie at even row positions, 2 and 4 at odd ones), clear
// of the map's side buttons.
Vec2 PlaceOf(int backboard) {
    // Pieces 1 and 2 sit below the first two cells and pieces 3 and 4 above the last two, since a
    // row starts high and ends low. In an even row the first cells are at x -180 and -60, so piece
    // 1 goes midway at -120; an odd row is mirrored, which puts piece 2 at 120. If
    // WorldMapLayout::CellPlace changes, check these places against it.
    switch (backboard) {
    case 1: return {-120, -78};
    case 2: return {120, -74};
    case 3: return {118, 76};
    default: return {-118, 74};
    }
}
} // namespace

WorldMapScenery* WorldMapScenery::Build(engine::Transform& row) {
    RegisterSprites();
    GameObject* root = GameObject::Create("Scenery", &row);
    auto* self = root->AddComponent<WorldMapScenery>();
    using Maker = void (*)(GameObject&);
    // Entry n - 1 builds the piece for backboard n, so the order here decides which scenery goes
    // with which board. Raising Backboards needs another maker and a place in PlaceOf: an unfilled
    // entry would be a null function pointer and the loop below would call it.
    const Maker makers[WorldMapSprites::Backboards] = {Pond, Plant, Lava, Ice};
    for (int n = 1; n <= WorldMapSprites::Backboards; ++n) {
        GameObject* piece = GameObject::Create("Scenery_" + std::to_string(n), &root->transform());
        const Vec2 at = PlaceOf(n);
        // The holder carries the position, so the makers can build around (0, 0).
        piece->transform().SetLocalPosition({at.x, at.y, 0});
        // Built hidden: their components take their settings before they first run.
        piece->SetActive(false);
        makers[n - 1](*piece);
        // Stored in backboard order, which Show relies on when it compares index + 1 with the
        // number.
        self->pieces.emplace_back(piece);
    }
    return self;
}

void WorldMapScenery::Show(int backboard) {
    // A number out of range becomes 0, which matches no piece because they count from 1, so
    // everything is hidden. Show(3) activates index 2 alone.
    shown_ = backboard >= 1 && backboard <= static_cast<int>(pieces.size()) ? backboard : 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (GameObject* piece = pieces[i].Get()) piece->SetActive(static_cast<int>(i) + 1 == shown_);
}
