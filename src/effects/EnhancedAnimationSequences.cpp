/*
 * Plays the list as a coroutine that sleeps between events. Setting `run` makes the next Update
 * start one such run on this component, with no end callback.
 */
#include "effects/EnhancedAnimationSequences.h"

engine::Routine EnhancedAnimationSequences::RunAnimation(std::function<void()> endCallback) {
    // Each run walks its own copy, so a list changed meanwhile never moves under it.
    const std::vector<SequenceEvent> events = Animations;
    for (const SequenceEvent& e : events) {
        if (e.StartDelay > 0) co_await engine::WaitSeconds(e.StartDelay);
        if (e.Action && e.Action->GetPersistentEventCount() > 0) e.Action->Invoke(e.Argument);
        if (e.Duration > 0) co_await engine::WaitSeconds(e.Duration);
    }
    if (endCallback) endCallback();
}

float EnhancedAnimationSequences::GetAllDelay() {
    if (!isPlayTimeInitialized) {
        PlayTime = 0;
        for (const SequenceEvent& e : Animations) PlayTime += e.StartDelay + e.Duration;
        isPlayTimeInitialized = true;
    }
    return PlayTime;
}

void EnhancedAnimationSequences::Update() {
    if (!run) return;
    // Cleared before the start, so setting the flag once gives one run and not a new one each
    // frame.
    run = false;
    StartRoutine(RunAnimation(nullptr));
}
