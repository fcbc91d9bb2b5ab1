/*
 * Walks a list of delayed on/off switches in one coroutine, then starts a second one,
 * DeactiveSelf, on the sequence itself to hide it and call back.
 */
#include "effects/SimpleAnimationSequence.h"

#include "engine/GameObject.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& target, bool on) {
    if (engine::GameObject* go = target.Get()) go->SetActive(on);
}
} // namespace

engine::Routine SimpleAnimationSequence::RunAnimation(std::function<void()> onDeactive) {
    const engine::Ref<SimpleAnimationSequence> self(this);
    Speed = 1;
    length = static_cast<int>(Animations.size());
    // The walk uses a copy of the list, since the sequence and its Animations may be gone after a
    // wait.
    const std::vector<TimePair> pairs = Animations;
    for (const TimePair& p : pairs) SetActive(p.Target, false);
    gameObject().SetActive(true);
    for (const TimePair& p : pairs) {
        SimpleAnimationSequence* seq = self.Get();
        if (!seq) co_return;
        ++seq->count;
        // Speed is a factor on the wait, so at 2 a delay of 0.5 takes 1 s.
        if (p.delay > 0) co_await engine::WaitSeconds(p.delay * seq->Speed);
        SetActive(p.Target, p.value);
    }
    if (SimpleAnimationSequence* seq = self.Get()) seq->StartRoutine(seq->DeactiveSelf(std::move(onDeactive)));
}

void SimpleAnimationSequence::Deactive() { gameObject().SetActive(false); }

engine::Routine SimpleAnimationSequence::DeactiveSelf(std::function<void()> onComplete) {
    co_await engine::WaitSeconds(0.5f);
    gameObject().SetActive(false);
    if (onComplete) onComplete();
}
