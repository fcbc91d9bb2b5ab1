#pragma once
#include "board/CallSink.h"
#include "board/Manager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "stages/ColorType.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine
class Board;
class Item;
class LineEffect;
class ParticleManager;
class RainbowEffect;

class MatchManager;

// The stage's player of board effects, asked by operation name. Positions are world
// positions.
//
// What callers may rely on:
// - Every effect is an instance of one of the template fields, drawn from the object pool
//   under the board's field root (the flights and the butterfly trail under their source),
//   placed, played, and handed back to the pool by itself when it is done.
// - Particle effects stand 2 in front of the given position and return after their longest
//   system has run out; see ParticleManager.
// - Each request is noted to the installed call sink (board/CallSink.h) before it plays.
// - No operation plays a sound; callers play their own.
// - One game rule lives here: a ghost strike's arrival turns the struck cell's piece into a
//   bomb of a random colour and bursts it (OwlEffect).
// - Without an object pool (a test that makes only this manager) requests are noted and
//   nothing is shown.
class EffectManager : public Manager<EffectManager> {
public:
    using Template = engine::Ref<engine::GameObject>;

    engine::Ref<MatchManager> matchMgr;
    // The effect templates (built in code when the scene sets none).
    Template PF_DefaultPiece, PF_BombEffect, PF_BombBigEffect, PF_BonusBombEffect, PF_SpiralEffect,
        PF_DonutEffect, PF_TimeBombEffect, PF_TimeBombEffect2, PF_CashItemEffect, PF_LightningEffect,
        PF_LightningEffect2, PF_RainbowEffect, PF_SmokeEffect, PF_ButterflyEffect, PF_RainBowX2Effect,
        PF_ChameleonEffect, PF_HammerEffect, PF_RainbowCircle, PF_RainbowCrash, PF_GhostBombEffect,
        PF_WaferEffect;
    std::array<Template, 2> PF_BreadEffect;
    Template PF_LollyCageEffect, PF_LollyCageEffect2, PF_IceCageEffect, PF_IceCreamEffect, PF_CakeEffect,
        PF_JamEffect, PF_IceCreamCreaterEffect, PF_CrackerEffect, PF_BottleEffect, PF_BottleEffect2,
        PF_BottleShine, PF_MagicColorEffect, PF_S_TreeEffect, PF_GemvarTreeEffect, PF_SteleHideEffect,
        PF_LineEffect, PF_LineBombEffect, PF_BigShotEffect, PF_ItemChangeEffect, PF_SignEffect,
        PF_BigBrustEffect, PF_BlockEffect;

    // The random source of the effects' looks (a beam sprite for a piece without a colour):
    // separate from the game's, like the particle systems' own, so that how an effect looks
    // never moves the board's numbers and a seed plays the same game with or without them.
    static engine::RandomSource& LookRandom();

    static constexpr float kDepth = -2.0f;
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseTime = 0.1f;

    // Notes the request for the installed call sink (tests): operation name, position, and
    // the colour or variant index (-1 when there is none). Nothing is kept here.
    static void Record(const char* name, engine::Vec3 position, int value) {
        NoteCall([&] {
            ManagerCall call = MakeCall("EffectManager", name, value);
            call.position = position;
            return call;
        });
    }

    // Piece bursts: frame index colour - 1.
    void PieceEffect(engine::Vec3 position, ColorType color);
    void BrustEffect(engine::Vec3 position, ColorType color);
    void BrustEffet_NotPiece(engine::Vec3 position, ColorType color); // shows nothing

    // Tinted effects.
    void BombEffect(engine::Vec3 position, ColorType color);
    void TimeBombEffect(engine::Vec3 position, ColorType color);
    void LineBombEffect(engine::Vec3 position, ColorType color);
    ParticleManager* BottleShine(engine::Vec3 position, ColorType color);
    void ButterflyEffect(engine::Transform* parent, ColorType color);
    void PounderEffect(engine::Vec3 position, ColorType color); // shows nothing

    // Plain effects at a position.
    void BombBigEffect(engine::Vec3 position);
    void BigBrustEffect(engine::Vec3 position);
    void BonusBombEffect(engine::Vec3 position);
    void CashItemEffect(engine::Vec3 position);
    void HammerEffect(engine::Vec3 position);
    void RainbowCircle(engine::Vec3 position);
    void RainbowCrash(engine::Vec3 position);
    void RainbowX2Effect(engine::Vec3 position);
    void ItemChangeEffect(engine::Vec3 position);
    void BlockEffect(engine::Vec3 position);
    void JamEffect(engine::Vec3 position);
    void MagicColorEffect(engine::Vec3 position);
    void GemvarTreeEffect(engine::Vec3 position);
    void IceCreamCreaterEffect(engine::Vec3 position);
    void SpiralEffect(engine::Vec3 position);
    void DonutEffect(engine::Vec3 position);
    void SmokeEffect(engine::Vec3 position);
    void BigShotEffect(engine::Vec3 position);
    void ChameleonEffect(engine::Vec3 position);
    void SwitchEffect(engine::Vec3 position); // shows nothing

    // Obstacle effects with the obstacle's variant (texture) index.
    void WaferEffect(engine::Vec3 position, int index);
    void LollyCageEffect(engine::Vec3 position, int index);
    void LollyCageEffect2(engine::Vec3 position, int index);
    void IceCageEffect(engine::Vec3 position, int index);
    void BreadEffect(engine::Vec3 position, int index);
    void BreadEffect1(engine::Vec3 position, int index);
    void CrackerEffect(engine::Vec3 position, int index);
    void SteleHideEffect(engine::Vec3 position, int index);
    void CakeEffect(engine::Vec3 position, int index);
    void IceCreamEffect(engine::Vec3 position, int index);
    void S_TreeEffect(engine::Vec3 position, int index);
    void BottleEffect(engine::Vec3 position, int index);
    void BottleEffect2(engine::Vec3 position, int index);

    // Flights and flashes.
    void SignEffect(engine::SpriteRenderer* spriteRenderer, float brightness, float time);
    void OwlEffect(engine::Transform* parent, Board* target, float time);
    void RainbowEffect(engine::Transform* parent, Item* target, float time);

    // Fills the pools of the effects of every move (piece bursts, special-piece formation,
    // beams) with about as many as a busy cascade shows at once, so play makes none of them.
    // The stage start calls it (after the pool may have been cleared).
    void Prewarm();

    // A line effect under the game field; the caller plays a beam or flash on it.
    LineEffect* GetLineEffect();
    ::RainbowEffect* GetLightningEffect();
    ::RainbowEffect* GetRainbowEffect();
    ParticleManager* GetLightningEffect2();

    // The colour tables (0-255 per channel). Values outside None..ORANGE log the error line
    // and give white; the line-bomb tint gives none for them (the effect stays untinted).
    static engine::Color GetBombTint(ColorType color);
    static engine::Color GetColor(ColorType color);
    static bool GetLineBombTint(ColorType color, engine::Color& tint);

protected:
    void OnCreate() override;
    void Start() override;

private:
    engine::Transform* FieldRoot() const;
    template <class T>
    T* Take(const Template& original, engine::Transform* parent);
    ParticleManager* PlayFrame(const Template& original, engine::Vec3 position, int index);
    ParticleManager* PlayTint(const Template& original, engine::Vec3 position, engine::Color color);
    void Fly(engine::GameObject& flyer, engine::Transform& parent, engine::Vec3 to, float time,
             std::function<void()> arrive);
};
