/*
 * Turns the clip's finish event into a delayed hide: the event's name leads to OnFinished, whose
 * listener Deactive starts the routine that waits and deactivates the object.
 */
#include "effects/DeactiveAtFinish.h"

#include "engine/GameObject.h"
#include "engine/anim/Animation.h"

// Bound in Awake rather than on enable, so showing the object again does not add a second hide.
void DeactiveAtFinish::Awake() { OnFinished.Add(this, &DeactiveAtFinish::Deactive); }

void DeactiveAtFinish::OnAnimationFinished() { OnFinished.Invoke(); }

void DeactiveAtFinish::OnAnimationEvent(const std::string& name, int) {
    if (name == kFinishedEvent) OnAnimationFinished();
}

void DeactiveAtFinish::Deactive() { StartRoutine(DelayedHide()); }

engine::Routine DeactiveAtFinish::DelayedHide() {
    co_await engine::WaitSeconds(DeactiveDelay);
    gameObject().SetActive(false);
}

engine::Animation* DeactiveAtFinish::MyAnimation() {
    // The flag is set even when nothing was found, so an object without an Animation is not
    // searched again.
    if (!looked_) {
        myAnimation = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
        looked_ = true;
    }
    return myAnimation.Get();
}
