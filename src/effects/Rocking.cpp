/*
 * Tilts Terget between two z angles from a coroutine that holds the run number given by BeginRun.
 * The number is checked after each wait, so a run that is no longer current ends without starting
 * another tween. Actor starts a run; PutBack kills the tween and restores the position stored in
 * Awake.
 */
#include "effects/Rocking.h"

#include "effects/ActorTweens.h"
#include "engine/GameObject.h"
#include "engine/tween/TransformTweens.h"

void Rocking::Awake() { m_StartPos = transform().localPosition(); }

void Rocking::Setup() {
    if (!Terget) Terget = engine::Ref<engine::GameObject>(&gameObject());
}

void Rocking::Actor() {
    if (m_IsPlay || !gameObject().activeSelf()) return;
    StartRoutine(Run(BeginRun()));
}

void Rocking::SwingTo(int z) {
    engine::GameObject* target = Terget.Get();
    if (!target) return;
    const engine::Vec3 e = transform().localEulerAngles();
    ActorTweens::Own(this, engine::DOLocalRotate(target->transform(), {e.x, e.y, static_cast<float>(z)}, RepeatTime));
}

engine::Routine Rocking::Run(int run) {
    for (;;) {
        co_await engine::WaitSeconds(DelayTime);
        if (!IsCurrent(run)) co_return;
        // With the default values the first swing starts 0.1 + 1 = 1.1 s after the run begins.
        co_await engine::WaitSeconds(RepeatTime);
        if (!IsCurrent(run)) co_return;
        SwingTo(RotateZ_Min);
        co_await engine::WaitSeconds(RepeatTime);
        if (!IsCurrent(run)) co_return;
        SwingTo(RotateZ_Max);
        if (!NextRun(run)) co_return;
    }
}

void Rocking::PutBack() {
    ActorTweens::KillOwn(this); // it keeps the lean it has
    if (m_StartPos != engine::Vec3{}) transform().SetLocalPosition(m_StartPos);
}
