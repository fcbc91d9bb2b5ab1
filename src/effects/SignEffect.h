#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

// The flash drawn over a piece's sprite when a bomb or a combination fires: a copy of the
// piece's sprite on top of it that goes between nothing and the brightness every 0.1 s and
// hands itself back to the pool after its time.
//
// What callers may rely on:
// - The flash ends in the first frame at which its time has passed since its first step, and
//   is then back in the pool.
// - It sits under the piece it flashes: when that piece goes away first (its object hidden)
//   the flash stops and stays there until the pool's return-all at the next stage start.
class SignEffect : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> m_Sr;
    float m_Time = 0;

    void Play(engine::SpriteRenderer* renderer, float brightness, float time);
    // A slow endless flash in place (1 s a leg); the flash is not moved.
    void Init(engine::SpriteRenderer* renderer, float brightness);
    void SetSprite(const std::string& sprite);
    engine::Routine Co_AdditiveEffect(float brightness);

    static constexpr float kLegTime = 0.1f;
    static constexpr float kInitLegTime = 1.0f;
    static constexpr float kLift = -0.01f;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Stop();
};
