#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "stages/ColorType.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The direction of a line effect's shots.
enum class LineType { LineX = 0, LineY = 1, CrossLT = 2, CrossRT = 3 };

// The pooled beam effect of line and cross pieces, their shots, the bubbles of a bonus cross
// and the combine burst of a bomb with a line or cross piece. Taken from
// EffectManager::GetLineEffect; one operation a use.
//
// What callers may rely on:
// - Each operation first sets position, scale, colour and visibility of every part it uses and
//   hides the rest, so nothing of an earlier use shows.
// - A beam goes back to the pool 1 s after its operation, a big shot after 1.5 s, the combine
//   burst when its 2.84 s run ends. Going back ends every run of the effect: its last steps
//   never play on the instance's next use, and a new operation drops the earlier one's return.
// - Beam sprites by colour: RED..ORANGE take their own entry of m_ListLineSpr; None takes a
//   random entry of those there are (EffectManager::LookRandom); a colour without an entry
//   takes the plain beam tinted with the piece's colour.
class LineEffect : public engine::Component {
public:
    LineEffect();

    std::array<engine::Ref<engine::GameObject>, 4> m_big;
    std::vector<std::string> m_ListLineSpr; // RED, YELLOW, GREEN, BLUE, PURPLE, ORANGE
    engine::Ref<engine::SpriteRenderer> LineX, LineY, LineCL, LineCR;
    engine::Ref<engine::SpriteRenderer> LineShot1, LineShot2, LineShot3, LineShot4;
    engine::Ref<engine::GameObject> LineBubble_B;
    engine::Ref<engine::ParticleSystem> LineBubble_Bp1, LineBubble_Bp2, LineBubble_Bp3, LineBubble_Bp4;
    engine::Ref<engine::GameObject> LineBig_Sprite;
    engine::Ref<engine::SpriteRenderer> LineShotBig;
    std::array<engine::Ref<engine::SpriteRenderer>, 4> m_LineShotBig;
    float scale_y = 1, scale_time = 0.3f;
    float scale_y_bonus = 1, scale_time_bonus = 0.4f;
    float shotmove = 13;
    float shottime = 1;
    float shotmove_small = 0.4f, shottime_small = 1;
    float shotBig_gap = 1.3f;
    float shotBig_gap2 = 0.9f;

    void LineXEffect(engine::Vec3 position, ColorType color);
    void LineYEffect(engine::Vec3 position, ColorType color);
    void LineCEffect(engine::Vec3 position, ColorType color, bool bonus);
    // Plays "combine" too.
    void CombineBrust_Sprite(engine::Vec3 position, bool cross);
    void LineShotEffect(ColorType color, LineType line, bool bonus);
    // Plays "bomb" too.
    void LineShotBigEffect(engine::Vec3 position, ColorType color, LineType line);
    void Reset(engine::Vec3 position);
    void Restore();

    // Builds the template's parts as children (code-drawn sprites).
    void BuildParts();

    static constexpr float kBeamReturn = 1.0f;
    static constexpr float kBigShotReturn = 1.5f;
    static constexpr float kCombineRun = 2.84f;

protected:
    void OnDisable() override;

private:
    void Begin(engine::Vec3 position, float z, float returnAfter);
    void HideAll();
    void ShowBeam(engine::SpriteRenderer& beam, ColorType color);
    void StretchBeam(engine::SpriteRenderer& beam, float scaleY, float time);
    void ShowShot(engine::SpriteRenderer& shot, engine::Vec2 at, float degrees, float z);
};
