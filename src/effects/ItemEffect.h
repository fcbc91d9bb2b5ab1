#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/anim/ParticleSystem.h"
#include "stages/ColorType.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The touch, swap and burst particles of one piece, pooled; each play hands the effect back
// to the pool after its own time.
//
// Burst powder colours: ORANGE takes entry 0 of m_ListColor, RED 1, YELLOW 2, PURPLE 3, BLUE 4,
// GREEN 5. A colour whose entry the list lacks takes the piece's own colour (the board's
// palette); a piece without a colour takes a random entry of those there are
// (EffectManager::LookRandom), or keeps the template's colour when the list is empty.
class ItemEffect : public engine::Component {
public:
    ItemEffect();

    engine::Ref<engine::ParticleSystem> touch, Switching_Circle, Switching_Shine, brustRing, Powder, Flash;
    std::vector<std::string> m_ListPieceMat; // no operation reads it
    std::vector<engine::Color> m_ListColor;

    void Reset(engine::Vec3 position);
    void TouchEffect(engine::GameObject* target);
    void SwitchEffect(engine::Vec3 position);
    void BrustEffect(engine::Vec3 position, ColorType color);
    void BrustEffect_NotPiece(engine::Vec3 position, ColorType color);
    void Restore();

    // The list entry of a piece colour, or -1 (None and any other value).
    static int ColorIndex(ColorType color);

    static constexpr float kTouchReturn = 1.0f;
    static constexpr float kBurstReturn = 1.5f;

private:
    void PlayAt(engine::ParticleSystem* system, engine::Vec3 at, float returnAfter);
};
