/*
 * Pulses a copy of another renderer's sprite with an endless yoyo colour tween on m_Sr. Play puts
 * the object under the given renderer, copies sprite and size, and starts a coroutine that kills
 * the tween after m_Time and returns the object to the pool. Init starts a slower tween with no
 * end time, which runs until Stop.
 */
#include "effects/SignEffect.h"

#include "board/ObjectPool.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"

namespace {
// The flash copy adds its light to the piece under it (its renderer draws additively):
// black adds nothing, a grey of b brightens the piece by b.
constexpr engine::Color kBlack{0, 0, 0, 1};
engine::Color Grey(float brightness) { return {brightness, brightness, brightness, 1}; }
} // namespace

void SignEffect::Awake() {
    if (!m_Sr) m_Sr = engine::Ref<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
}

void SignEffect::Stop() {
    if (m_Sr) engine::Tweens::Kill(m_Sr.Get());
    StopAllRoutines();
}

void SignEffect::OnDisable() {
    if (engine::Engine::HasCurrent()) Stop();
}

void SignEffect::SetSprite(const std::string& sprite) {
    if (m_Sr) m_Sr->SetSprite(sprite);
}

void SignEffect::Play(engine::SpriteRenderer* renderer, float brightness, float time) {
    // The earlier coroutine has to end first, or it would hand the object back to the pool in the
    // middle of the new flash.
    Stop();
    if (!renderer || !m_Sr) return;
    engine::Transform& t = transform();
    t.SetParent(&renderer->transform());
    t.SetPosition(renderer->transform().position() + engine::Vec3(0, 0, kLift));
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEulerAngles({0, 0, 0});
    m_Sr->SetSprite(renderer->sprite());
    m_Sr->size = renderer->size;
    m_Time = time;
    StartRoutine(Co_AdditiveEffect(brightness));
}

void SignEffect::Init(engine::SpriteRenderer* renderer, float brightness) {
    Stop();
    if (!renderer || !m_Sr) return;
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalEulerAngles({0, 0, 0});
    m_Sr->SetSprite(renderer->sprite());
    m_Sr->SetColor(kBlack);
    engine::DOColor(*m_Sr, Grey(brightness), kInitLegTime)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::OutSine);
}

engine::Routine SignEffect::Co_AdditiveEffect(float brightness) {
    m_Sr->SetColor(kBlack);
    engine::DOColor(*m_Sr, Grey(brightness), kLegTime).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear);
    // Counting begins a frame after the start: with m_Time 0.5 and frames of 0.25 s the sum goes
    // 0.25, 0.5 and the flash ends on the second step.
    float elapsed = 0;
    co_await engine::NextFrame{};
    for (;;) {
        elapsed += engine::Time::deltaTime;
        if (elapsed >= m_Time) break;
        co_await engine::NextFrame{};
    }
    // With endless loops the tween does not complete by itself, so it is killed before the object
    // is handed back.
    engine::Tweens::Kill(m_Sr.Get());
    if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(&gameObject());
}
