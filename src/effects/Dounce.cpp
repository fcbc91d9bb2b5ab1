/*
 * Moves its object down and up with timed tweens and plays an effect at the rise. Actor starts Run
 * at once or by way of StartAfterRandomWait. Run checks after each wait that its run number is
 * still current, and NextRun decides whether it goes round again. PutBack stops the tweens and
 * restores the position stored in Awake.
 */
#include "effects/Dounce.h"

#include "effects/ActorTweens.h"
#include "effects/AnimationManager.h"
#include "effects/EffectManager.h"
#include "effects/MyTweenerActor.h"
#include "engine/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweener.h"

void Dounce::Awake() { m_StartPos = transform().localPosition(); }

void Dounce::Setup() {
    // An effect already assigned takes precedence over the named one.
    if (!Effect) Effect = AnimationManager::BorrowEffect(EffectName, IsLoop, transform());
}

float Dounce::DelayTime() const {
    return RandomStartDelay ? EffectManager::LookRandom().Range(0.0f, m_DelayTime) : m_DelayTime;
}

void Dounce::Actor() {
    // starting_ covers the random wait, during which BeginRun has not been called yet.
    if (m_IsPlay || starting_ || !gameObject().activeInHierarchy()) return;
    if (RandomStartDelay) {
        StartRoutine(StartAfterRandomWait());
        return;
    }
    StartRoutine(Run(BeginRun()));
}

engine::Routine Dounce::StartAfterRandomWait() {
    // Asked again meanwhile, it still starts once.
    starting_ = true;
    co_await engine::WaitSeconds(EffectManager::LookRandom().Range(0.0f, RepeatTime + m_DelayTime));
    starting_ = false;
    if (m_IsPlay) co_return;
    co_await Run(BeginRun());
}

engine::Routine Dounce::Run(int run) {
    const auto move = [this](float dy) { ActorTweens::MoveY(this, dy, RepeatTime, Snapping); };
    for (;;) {
        co_await engine::WaitSeconds(DelayTime());
        if (!IsCurrent(run)) co_return;
        co_await engine::WaitSeconds(RepeatTime);
        if (!IsCurrent(run)) co_return;
        // Each move is relative to where the object stands and lasts RepeatTime, the same as the
        // wait that follows. With DownMove and UpMove both 5 it drops 5 and rises 5, back to its
        // first height.
        move(-static_cast<float>(DownMove));
        co_await engine::WaitSeconds(RepeatTime);
        if (!IsCurrent(run)) co_return;
        move(static_cast<float>(UpMove));
        PlayEffect();
        if (!NextRun(run)) co_return;
    }
}

void Dounce::PlayEffect() {
    MyTweenerActor* effect = Effect.Get();
    if (!effect || effect->IsPlay()) return;
    // With the default times and no random delay the effect lasts 0.1 + 1 = 1.1 seconds, and its
    // tweeners are given the same duration.
    effect->RepeatTime = DelayTime() + RepeatTime;
    for (const auto& t : effect->Tweeners)
        if (engine::UITweener* tw = t.Get()) tw->duration = effect->RepeatTime;
    effect->Size = EffectSize;
    effect->PlaceUnder(transform());
    effect->Actor();
}

void Dounce::PutBack() {
    starting_ = false;
    // The tweens are stopped before the position is set, since a live one would move the object
    // away again.
    ActorTweens::KillOwn(this);
    if (m_StartPos != engine::Vec3{}) transform().SetLocalPosition(m_StartPos);
}
