#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Label;
} // namespace engine

// The stage clear popup (popup 16): the character's clear animation after a stage, or the
// win or lose figure after a versus battle. It has no buttons and ignores the back key; the
// clip's last event (StageClear_Pop on the character) closes it and opens what follows.
//
// What callers may rely on:
// - Init(false, true) shows every child of the character and plays "anim_clear_new_clip"
//   from its first frame on the next frame; Init(true, win) shows child 0 (win) or 1 (lose)
//   alone with the versus clips.
// - Hiding the popup's object hides every child of the character.
class StageClearPop : public engine::Component {
public:
    static constexpr float kClearSeconds = 1.6f;
    static constexpr float kPvpSeconds = 1.2f;

    engine::Ref<engine::Animator> stageclearcharacter;

    void Init(bool _isPVP, bool _isWin);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Label* winText_ = nullptr;
    engine::Label* loseText_ = nullptr;
    engine::Routine StartClearEffect(bool _isPVP, bool _isWin);
};
