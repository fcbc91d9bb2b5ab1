#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationEventReceiver.h"

namespace engine {
class Animator;
}

// The close animations of a full popup. "TO_BOTTOM" ends in Popup_pop_WorldMap, which pops
// the popup and carries the game on (back to the map or on to the next stage);
// "COMEBACK_GAME" ends in Popup_pop_Game, which pops it and restarts the stage when a
// restart was asked for.
class Parent_Pop : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Animator> ani;
    // Run once by the next Popup_pop_WorldMap, then cleared.
    static engine::Event<> OnPopupPoped;

    void MoveToBottom();
    void ComeBackGame();
    void Vib_Start();
    void Vib_End();
    void Popup_pop_WorldMap();
    void Popup_pop_Game();
    // Leaving a stage that was not finished (quit, game over): after a new clear the map shows
    // it (playExitchk, and StageClearExit when `clearExit`), otherwise the quit is noted and
    // the stage is not taken as the furthest one; a full-screen ad when its pacing allows; then
    // the slide-out to the map.
    void QuitToWorldMap(bool clearExit);

    void OnAnimationEvent(const std::string& name, int value) override;

protected:
    void Start() override;

private:
    engine::Animator* Ani();
};
