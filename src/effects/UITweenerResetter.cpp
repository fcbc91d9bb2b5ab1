/*
 * Awake records the object's local transform, if wanted, and collects its tweeners once. Play runs
 * that list forward, and OnDisable rewinds it before restoring the transform.
 */
#include "effects/UITweenerResetter.h"

#include "engine/GameObject.h"
#include "engine/ui/UITweener.h"

void UITweenerResetter::Awake() {
    if (usingDefault) {
        defaultPosition = transform().localPosition();
        defaultScale = transform().localScale();
        defaultRotation = transform().localEulerAngles();
    }
    for (engine::UITweener* t : gameObject().GetComponents<engine::UITweener>()) Tweeners.emplace_back(t);
}

void UITweenerResetter::Play(bool withReset) {
    for (const auto& ref : Tweeners) {
        engine::UITweener* t = ref.Get();
        // The list is as old as Awake, so an entry whose tweener no longer resolves is skipped.
        if (!t) continue;
        if (withReset) t->ResetToBeginning();
        t->PlayForward();
    }
}

void UITweenerResetter::OnDisable() {
    for (const auto& ref : Tweeners)
        if (engine::UITweener* t = ref.Get()) t->ResetToBeginning();
    if (!usingDefault) return;
    // Done after the rewinds, so the recorded transform has the last word over what a tweener
    // sets.
    transform().SetLocalPosition(defaultPosition);
    transform().SetLocalScale(defaultScale);
    transform().SetLocalEulerAngles(defaultRotation);
}
