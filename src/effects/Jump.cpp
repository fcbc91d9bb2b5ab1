/*
 * Runs the hop as a coroutine that checks its run number after each wait and ends once that run is
 * no longer current. Awake records the spring and the resting position, Actor starts a run, and
 * PutBack stops the moves and restores the position.
 */
#include "effects/Jump.h"

#include "effects/ActorTweens.h"
#include "effects/Spring.h"
#include "engine/GameObject.h"
#include "engine/tween/TransformTweens.h"

void Jump::Awake() {
    m_Spring = engine::Ref<Spring>(GetComponent<Spring>());
    m_StartPos = transform().localPosition();
}

void Jump::Actor() {
    Spring* spring = m_Spring.Get();
    if (m_IsPlay || !spring || !spring->gameObject().activeSelf()) return;
    StartRoutine(Run(BeginRun()));
}

float Jump::SpringTime() const {
    const Spring* spring = m_Spring.Get();
    return spring ? spring->RepeatTime : 0;
}

engine::Routine Jump::Run(int run) {
    // The spring is looked up again at each squash, since it may be gone after a wait.
    const auto squash = [this] {
        if (Spring* spring = m_Spring.Get()) spring->Actor();
    };
    const auto move = [this](float dy) { ActorTweens::MoveY(this, dy, RepeatTime, Snapping); };
    for (;;) {
        co_await engine::WaitSeconds(DelayTime);
        if (!IsCurrent(run)) co_return;
        squash();
        co_await engine::WaitSeconds(2 * SpringTime());
        if (!IsCurrent(run)) co_return;
        move(static_cast<float>(UpMove));
        co_await engine::WaitSeconds(RepeatTime);
        if (!IsCurrent(run)) co_return;
        // With RepeatTime 0.6 and a spring of 0.1, the second squash starts 0.4 s into the fall
        // and its 0.2 s wait ends together with it.
        move(-static_cast<float>(DownMove));
        // Lands while the fall ends: a spring longer than half the fall starts next frame.
        co_await engine::WaitSeconds(RepeatTime - 2 * SpringTime());
        if (!IsCurrent(run)) co_return;
        squash();
        co_await engine::WaitSeconds(2 * SpringTime());
        if (!IsCurrent(run)) co_return;
        if (!NextRun(run)) co_return;
    }
}

void Jump::PutBack() {
    // Kill the moves first, or a running one would write over the restored position.
    ActorTweens::KillOwn(this);
    if (m_StartPos != engine::Vec3{}) transform().SetLocalPosition(m_StartPos);
}
