/*
 * Passes play requests on to a borrowed actor, first moving it under the pivot or, without one,
 * under its own object.
 */
#include "effects/EffectActpr.h"

#include "effects/AnimationManager.h"
#include "effects/MyTweenerActor.h"
#include "engine/GameObject.h"

void EffectActpr::Setup() {
    if (MyTweenerActor* actor = AnimationManager::BorrowEffect(EffectName, IsLoop, transform()).Get()) {
        AnimationActor = engine::Ref<MyTweenerActor>(actor);
        // A looping decoration has borrowed its own copy, so switching the loop on here does not
        // touch the shared actor.
        actor->IsLoop = IsLoop;
    }
}

bool EffectActpr::IsPlay() const {
    if (const MyTweenerActor* actor = AnimationActor.Get()) return actor->IsPlay();
    return m_IsPlay;
}

void EffectActpr::Actor() {
    MyTweenerActor* actor = AnimationActor.Get();
    // An effect that is still playing, perhaps for another borrower, is not pulled away; the
    // request is dropped.
    if (!actor || actor->IsPlay()) return;
    engine::GameObject* pivot = Pivot.Get();
    actor->PlaceUnder(pivot ? pivot->transform() : transform());
    actor->Actor();
}
