/*
 * Gives the effect manager a code-built template for its effect fields that are still empty. Build
 * registers the sprites first, then passes each field with a small maker function to Set, which
 * calls the maker only when the field holds nothing. Most makers go through Particles, for one
 * fixed image, or Sheet, for an image picked by index; both turn a BurstLook into a
 * ParticleManager with a single burst. Line, flash, bolt and sprite-animation effects assemble
 * their own components and children.
 */
#include "effects/EffectTemplates.h"

#include "effects/EffectManager.h"
#include "effects/EffectSprites.h"
#include "effects/LineEffect.h"
#include "effects/ParticleManager.h"
#include "effects/RainbowEffect.h"
#include "effects/SignEffect.h"
#include "effects/SprAnimManager.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace EffectTemplates {
namespace {
using engine::Color;
using engine::GameObject;
using Template = EffectManager::Template;

// The numbers that tell one burst from another. Colour and gravity come last with defaults, so a
// short initialiser such as {spark, 10, 0.5f, 1.6f} means untinted and without gravity.
struct BurstLook {
    const char* sprite;
    int count;
    float lifetime;
    float speed;
    Color color = Color::white();
    float gravity = 0;
};

// One burst system: the effect plays it at its position and is back in the pool when it ran out.
Template Particles(const char* name, BurstLook look) {
    // The look is captured by value because the parameter ends with this call. Its sprite is only
    // a pointer, so the text must outlive the template; string constants do.
    return Template(GameObject::CreateTemplate(name, [look](GameObject& go) {
        auto* pm = go.AddComponent<ParticleManager>();
        pm->m_One_MatSystem = false;
        // AddBurst takes no gravity, so it is set on the system it returns.
        pm->AddBurst(look.sprite, look.count, look.lifetime, look.speed, look.color)->gravity = look.gravity;
    }));
}

// A burst whose image comes from a sheet by the caller's index: one image a set.
Template Sheet(const char* name, const char* sheet, int images, BurstLook look) {
    // The image comes from the sheet argument; look.sprite is not read here, and only the count,
    // lifetime, speed, colour and gravity of the look count.
    return Template(GameObject::CreateTemplate(name, [sheet, images, look](GameObject& go) {
        auto* pm = go.AddComponent<ParticleManager>();
        // The total is the number of sheet images and the bundle is 1, so each index stands for
        // one image: six spark colours give the indices 0 to 5.
        pm->m_ImageTotalCnt = images;
        pm->m_ImageBundleCnt = 1;
        engine::ParticleSystem* ps = pm->AddBurst(sheet, look.count, look.lifetime, look.speed, look.color);
        ps->gravity = look.gravity;
    }));
}

// Keeps a template the scene has already set and does not even call make for it. This also makes a
// second Build leave the filled fields as they are. The maker runs before Set returns, which is
// why the makers below may capture Build's locals by reference.
template <class Make>
void Set(Template& field, Make make) {
    if (!field) field = make();
}
} // namespace

// Fills the empty template fields of m and leaves the others alone. Builder functions handed to
// CreateTemplate capture by value, unlike the makers around them, so they do not depend on locals
// of this function.
void Build(EffectManager& m) {
    // The templates below refer to sprites by name, so the library is filled first.
    EffectSprites::Register();
    using S = BurstLook;
    const char* spark = EffectSprites::Spark;
    const char* chip = EffectSprites::Chip;
    const int colours = EffectSprites::kSparkColours, tones = EffectSprites::kChipTones;
    const Color gold = Color::FromBytes(255, 220, 120);
    // Left white on purpose of the sheet: its images already carry the piece colours, and a tint
    // would mix with them.
    Set(m.PF_DefaultPiece, [&] { return Sheet("PF_DefaultPiece", spark, colours, S{spark, 10, 0.5f, 1.6f}); });
    // White sparks without a colour of their own, so the tint given with each request shows
    // unchanged.
    Set(m.PF_BombEffect, [&] { return Particles("PF_BombEffect", S{spark, 24, 0.6f, 3.5f}); });
    Set(m.PF_BombBigEffect, [&] { return Particles("PF_BombBigEffect", S{spark, 40, 0.8f, 5.0f, gold}); });
    Set(m.PF_BonusBombEffect, [&] { return Particles("PF_BonusBombEffect", S{spark, 20, 0.6f, 3.0f, gold}); });
    Set(m.PF_SpiralEffect, [&] { return Particles("PF_SpiralEffect", S{spark, 16, 0.6f, 2.0f}); });
    Set(m.PF_DonutEffect, [&] { return Particles("PF_DonutEffect", S{chip, 12, 0.6f, 2.0f, Color::FromBytes(250, 170, 200)}); });
    Set(m.PF_TimeBombEffect, [&] { return Sheet("PF_TimeBombEffect", spark, colours, S{spark, 14, 0.6f, 2.5f}); });
    Set(m.PF_TimeBombEffect2, [&] { return Particles("PF_TimeBombEffect2", S{spark, 20, 0.7f, 3.0f}); });
    Set(m.PF_CashItemEffect, [&] { return Particles("PF_CashItemEffect", S{spark, 20, 0.6f, 2.5f, gold}); });
    Set(m.PF_LightningEffect2, [&] { return Particles("PF_LightningEffect2", S{spark, 12, 0.5f, 2.0f}); });
    Set(m.PF_SmokeEffect, [&] { return Particles("PF_SmokeEffect", S{spark, 14, 1.0f, 0.8f, Color::FromBytes(190, 190, 200)}); });
    Set(m.PF_ButterflyEffect, [&] { return Template(GameObject::CreateTemplate("PF_ButterflyEffect", [](GameObject& go) {
        auto* pm = go.AddComponent<ParticleManager>();
        pm->m_One_MatSystem = false;
        // The count of 0 is a placeholder: this system emits by rate, and the call serves to set
        // sprite, lifetime and speed.
        engine::ParticleSystem* ps = pm->AddBurst(EffectSprites::Spark, 0, 0.4f, 0.2f);
        ps->duration = 1.5f; // a trail behind the flying piece for as long as it flies
        // At 30 a second over 1.5 seconds this makes about 45 sparks. Each lives 0.4 seconds, so
        // about 12 are visible at once.
        ps->rateOverTime = 30;
        // Drops the burst that AddBurst is there to make, leaving the steady rate as the only
        // source.
        ps->bursts.clear();
    })); });
    Set(m.PF_RainBowX2Effect, [&] { return Particles("PF_RainBowX2Effect", S{EffectSprites::Star, 30, 0.9f, 4.0f}); });
    Set(m.PF_HammerEffect, [&] { return Particles("PF_HammerEffect", S{chip, 16, 0.6f, 2.5f, gold, 4}); });
    // At speed 0.1 for half a second the three rings move only about 0.05 units, so they stay
    // almost on top of each other.
    Set(m.PF_RainbowCircle, [&] { return Particles("PF_RainbowCircle", S{EffectSprites::Ring, 3, 0.5f, 0.1f}); });
    Set(m.PF_RainbowCrash, [&] { return Particles("PF_RainbowCrash", S{EffectSprites::Star, 16, 0.6f, 3.0f}); });
    Set(m.PF_WaferEffect, [&] { return Sheet("PF_WaferEffect", chip, tones, S{chip, 10, 0.6f, 1.5f, Color::white(), 4}); });
    // One template for each of the two array slots: slot 0 is named PF_BreadEffect and slot 1
    // PF_BreadEffect1. Apart from the name they are the same, with the crumb tone chosen by index.
    for (int i = 0; i < 2; ++i) {
        const std::string name = i == 0 ? "PF_BreadEffect" : "PF_BreadEffect1";
        Set(m.PF_BreadEffect[static_cast<size_t>(i)], [&] {
            return Template(GameObject::CreateTemplate(name, [chip, tones](GameObject& go) {
                auto* pm = go.AddComponent<ParticleManager>();
                pm->m_ImageTotalCnt = tones;
                pm->m_ImageBundleCnt = 1;
                pm->AddBurst(chip, 10, 0.6f, 1.5f)->gravity = 4;
            }));
        });
    }
    Set(m.PF_LollyCageEffect, [&] { return Sheet("PF_LollyCageEffect", chip, tones, S{chip, 10, 0.6f, 1.8f}); });
    Set(m.PF_LollyCageEffect2, [&] { return Sheet("PF_LollyCageEffect2", chip, tones, S{chip, 10, 0.6f, 1.8f}); });
    Set(m.PF_IceCageEffect, [&] { return Sheet("PF_IceCageEffect", chip, tones, S{chip, 12, 0.6f, 2.0f}); });
    Set(m.PF_IceCreamEffect, [&] { return Sheet("PF_IceCreamEffect", chip, tones, S{chip, 10, 0.6f, 1.5f}); });
    Set(m.PF_CakeEffect, [&] { return Sheet("PF_CakeEffect", chip, tones, S{chip, 12, 0.6f, 1.8f}); });
    Set(m.PF_JamEffect, [&] { return Particles("PF_JamEffect", S{chip, 8, 0.5f, 1.0f, Color::FromBytes(230, 60, 110)}); });
    Set(m.PF_IceCreamCreaterEffect, [&] { return Particles("PF_IceCreamCreaterEffect", S{spark, 10, 0.6f, 1.5f}); });
    // Draws on the spark sheet, so here the index picks a piece colour and not a crumb tone as in
    // the neighbouring obstacle effects.
    Set(m.PF_CrackerEffect, [&] { return Sheet("PF_CrackerEffect", spark, colours, S{spark, 12, 0.6f, 2.0f}); });
    Set(m.PF_BottleEffect, [&] { return Sheet("PF_BottleEffect", chip, tones, S{chip, 12, 0.6f, 2.0f}); });
    Set(m.PF_BottleEffect2, [&] { return Sheet("PF_BottleEffect2", chip, tones, S{chip, 12, 0.6f, 2.0f}); });
    // Untinted for the same reason as the bomb burst: BottleShine is asked for with a colour.
    Set(m.PF_BottleShine, [&] { return Particles("PF_BottleShine", S{spark, 8, 0.6f, 0.8f}); });
    Set(m.PF_MagicColorEffect, [&] { return Particles("PF_MagicColorEffect", S{EffectSprites::Star, 10, 0.6f, 1.5f}); });
    Set(m.PF_S_TreeEffect, [&] { return Sheet("PF_S_TreeEffect", chip, tones, S{chip, 10, 0.6f, 1.5f}); });
    Set(m.PF_GemvarTreeEffect, [&] { return Particles("PF_GemvarTreeEffect", S{EffectSprites::Star, 10, 0.6f, 1.5f}); });
    Set(m.PF_SteleHideEffect, [&] { return Sheet("PF_SteleHideEffect", chip, tones, S{chip, 12, 0.8f, 1.8f, Color::white(), 3}); });
    Set(m.PF_LineBombEffect, [&] { return Particles("PF_LineBombEffect", S{spark, 16, 0.5f, 2.5f}); });
    Set(m.PF_BigShotEffect, [&] { return Particles("PF_BigShotEffect", S{spark, 24, 0.6f, 4.0f, gold}); });
    Set(m.PF_ItemChangeEffect, [&] { return Particles("PF_ItemChangeEffect", S{EffectSprites::Star, 8, 0.5f, 1.2f}); });
    Set(m.PF_BigBrustEffect, [&] { return Particles("PF_BigBrustEffect", S{spark, 48, 1.0f, 5.0f, Color::FromBytes(255, 120, 80)}); });
    Set(m.PF_BlockEffect, [&] { return Particles("PF_BlockEffect", S{spark, 10, 0.4f, 1.2f}); });
    Set(m.PF_LineEffect, [] {
        return Template(GameObject::CreateTemplate("PF_LineEffect", [](GameObject& go) {
            // The parts are built inside the template, so an instance does not have to build them
            // when it is taken for play.
            go.AddComponent<LineEffect>()->BuildParts();
        }));
    });
    Set(m.PF_SignEffect, [] {
        return Template(GameObject::CreateTemplate("PF_SignEffect", [](GameObject& go) {
            // No sprite is named here, so the template has no image of its own. Additive blending
            // adds the flash's light to what lies beneath it instead of covering it.
            go.AddComponent<engine::SpriteRenderer>()->blendMode = engine::BlendMode::Additive;
            go.AddComponent<SignEffect>();
        }));
    });
    Set(m.PF_ChameleonEffect, [] {
        return Template(GameObject::CreateTemplate("PF_ChameleonEffect", [](GameObject& go) {
            go.AddComponent<engine::SpriteRenderer>(EffectSprites::Ring);
            auto* anim = go.AddComponent<engine::SpriteAnimation>();
            // One pass runs ring, spark, ring. With loop and playOnStart both off it ends after
            // the third frame and waits to be started, so a pooled instance does not play by
            // merely existing.
            anim->frames = {EffectSprites::Ring, EffectSprites::Spark, EffectSprites::Ring};
            anim->loop = false;
            anim->playOnStart = false;
            go.AddComponent<SprAnimManager>();
        }));
    });
    // A lightning bolt: a beam stretched between its two ends and a spark at the end.
    auto bolt = [](const char* name, const char* head) {
        // Shared by both bolt effects, which differ only in name and in the sprite at the end
        // point. Beam and point are separate children, so stretching the beam does not distort the
        // point.
        return Template(GameObject::CreateTemplate(name, [head](GameObject& go) {
            auto* fx = go.AddComponent<RainbowEffect>();
            GameObject* line = GameObject::Create("LightningBolt", &go.transform());
            // The beam sprite is one board cell long at scale 1, so the length scale of this child
            // reads directly in cells.
            fx->m_LightningBolt = engine::Ref<engine::SpriteRenderer>(
                line->AddComponent<engine::SpriteRenderer>(EffectSprites::BeamSprite(ColorType::BLUE)));
            line->SetActive(false); // drawn once it has its two ends
            GameObject* point = GameObject::Create("Point", &go.transform());
            // Unlike the beam, the point stays active from the start.
            fx->m_Point = engine::Ref<engine::SpriteRenderer>(point->AddComponent<engine::SpriteRenderer>(head));
        }));
    };
    Set(m.PF_LightningEffect, [&] { return bolt("PF_LightningEffect", EffectSprites::Spark); });
    Set(m.PF_RainbowEffect, [&] { return bolt("PF_RainbowEffect", EffectSprites::Star); });
    Set(m.PF_GhostBombEffect, [] {
        return Template(GameObject::CreateTemplate("PF_GhostBombEffect", [](GameObject& go) {
            // The picture sits on a child, so the root can be moved while the body keeps its own
            // local transform.
            GameObject* body = GameObject::Create("Ghost", &go.transform());
            body->AddComponent<engine::SpriteRenderer>(EffectSprites::Ghost);
            auto* anim = body->AddComponent<engine::SpriteAnimation>();
            anim->frames = {EffectSprites::Ghost};
            anim->playOnStart = false;
            // With a single frame and the animation disabled, the renderer simply shows the still
            // ghost sprite.
            anim->SetEnabled(false);
        }));
    });
}
} // namespace EffectTemplates
