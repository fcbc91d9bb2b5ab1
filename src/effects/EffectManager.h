#pragma once
#include "board/CallSink.h"
#include "board/Manager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "stages/ColorType.h"

#include <vector>

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine
class Board;
class Item;
class LineEffect;
class ParticleManager;

// The stage's player of board effects, asked by operation name. Positions are world
// positions. Until the effect templates exist each request only goes to the call sink
// (board/CallSink.h); nothing here changes the board.
class EffectManager : public Manager<EffectManager> {
public:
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

    // Flights. The ghost strike's arrival rule (the struck piece becomes a bomb and bursts)
    // belongs to the flight; until the flight exists only the request is recorded.
    void SignEffect(engine::SpriteRenderer* spriteRenderer, float brightness, float time);
    void OwlEffect(engine::Transform* parent, Board* target, float time);
    void RainbowEffect(engine::Transform* parent, Item* target, float time);

    // A line effect under the game field; the caller plays a beam or flash on it.
    LineEffect* GetLineEffect();

    // The colour tables (0-255 per channel). Values outside None..ORANGE log the error line
    // and give white; the line-bomb tint gives none for them (the effect stays untinted).
    static engine::Color GetBombTint(ColorType color);
    engine::Color GetColor(ColorType color) const;
    static bool GetLineBombTint(ColorType color, engine::Color& tint);

protected:

private:
    engine::Ref<engine::GameObject> lineEffectObj_;
    engine::Ref<engine::GameObject> bottleShineObj_;
};
