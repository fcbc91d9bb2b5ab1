/*
 * Squashes the object's y scale to MinScale and stretches it to MaxScale from a coroutine,
 * checking its run number after each wait so that an outdated run starts no further tween.
 */
#include "effects/Spring.h"

#include "effects/ActorTweens.h"
#include "engine/GameObject.h"
#include "engine/tween/TransformTweens.h"

void Spring::Awake() { m_StartScale = transform().localScale(); }

void Spring::Actor() {
    if (m_IsPlay || !gameObject().activeSelf()) return;
    StartRoutine(Run(BeginRun()));
}

engine::Routine Spring::Run(int run) {
    for (;;) {
        co_await engine::WaitSeconds(RepeatTime);
        if (!IsCurrent(run)) co_return;
        ActorTweens::Own(this, engine::DOScaleY(transform(), MinScale, RepeatTime));
        co_await engine::WaitSeconds(RepeatTime); // the squash plays meanwhile
        if (!IsCurrent(run)) co_return;
        ActorTweens::Own(this, engine::DOScaleY(transform(), MaxScale, RepeatTime));
        if (!NextRun(run)) co_return;
        // The loop opens with another wait, so the next squash comes DelayTime + RepeatTime after
        // this stretch began.
        co_await engine::WaitSeconds(DelayTime);
        if (!IsCurrent(run)) co_return;
    }
}

void Spring::PutBack() {
    ActorTweens::KillOwn(this);
    if (m_StartScale != engine::Vec3{}) transform().SetLocalScale(m_StartScale);
}
