/*
 * Keeps visuals replaying at irregular intervals. A sequence loops by itself: its end callback
 * starts a pause, which runs it again. Animators, tweens and objects are instead switched off by
 * their end callbacks and on again after a pause, so the next round needs another callback. Each
 * pause draws its own length.
 */
#include "effects/RandomSwitchAtFinish.h"

#include "effects/EffectManager.h"
#include "effects/EnhancedAnimationSequences.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UITweener.h"

float RandomSwitchAtFinish::Pause() const { return EffectManager::LookRandom().Range(_MinTime, _MaxTime); }

void RandomSwitchAtFinish::OnEnable() {
    if (_seqeence) RunSequence();
    AnimDisableEndCallback();
}

void RandomSwitchAtFinish::RunSequence() {
    EnhancedAnimationSequences* seq = _seqeence.Get();
    if (!seq) return;
    // The callback is handed to another component, so it holds a checked reference rather than a
    // bare pointer, and does nothing once this component is gone.
    const engine::Ref<RandomSwitchAtFinish> self(this);
    const auto replay = [self] {
        if (RandomSwitchAtFinish* me = self.Get()) me->StartRoutine(me->ReplayAfterPause());
    };
    StartRoutine(seq->RunAnimation(replay));
}

engine::Routine RandomSwitchAtFinish::ReplayAfterPause() {
    co_await engine::WaitSeconds(Pause());
    RunSequence();
}

void RandomSwitchAtFinish::AnimDisableEndCallback() {
    if (!_anim) _anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    engine::Animator* anim = _anim.Get();
    if (!anim) return;
    // Also runs on enable, so the animator begins switched off and first plays after a pause.
    anim->SetEnabled(false);
    StartRoutine(SwitchOnAfterPause(engine::Ref<engine::Component>(anim), {}));
}

void RandomSwitchAtFinish::ObjectDeactiveEndCallback(engine::GameObject* obj) {
    if (!obj) return;
    engine::Log("_obj.name: " + obj->name());
    obj->SetActive(false);
    // Switching off its own object (or a parent of it) stops the pause too: it stays off.
    if (gameObject().activeInHierarchy()) StartRoutine(SwitchOnAfterPause({}, engine::Ref<engine::GameObject>(obj)));
}

void RandomSwitchAtFinish::TweenDisableEndCallback(engine::UITweener* tween) {
    if (!tween) return;
    engine::Log("_obj.name: " + tween->gameObject().name());
    // Rewound before it is switched off, so it waits out the pause in its starting state.
    tween->ResetToBeginning();
    tween->SetEnabled(false);
    StartRoutine(SwitchOnAfterPause(engine::Ref<engine::Component>(tween), {}));
}

// Callers fill one of the two references and leave the other empty; a target destroyed during the
// pause is skipped as well.
engine::Routine RandomSwitchAtFinish::SwitchOnAfterPause(engine::Ref<engine::Component> target, engine::Ref<engine::GameObject> object) {
    co_await engine::WaitSeconds(Pause());
    if (engine::Component* c = target.Get()) c->SetEnabled(true);
    if (engine::GameObject* go = object.Get()) go->SetActive(true);
}
