#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationEventReceiver.h"

// On the clear popup's character: takes the clips' events (the sounds, and the hand-over to
// the result popup or the special-mission popups at the clip's end).
class StageClearCharacter : public engine::Component, public engine::AnimationEventReceiver {
public:
    // 1 plays "ClearGemvar", 0 plays "clear" (from a routine), anything else nothing.
    void ClearSound(int num);
    // The clear clip's last event.
    void StageClear_Pop();

    void OnAnimationEvent(const std::string& name, int value) override;

private:
    engine::Routine StartClearSound();
};
