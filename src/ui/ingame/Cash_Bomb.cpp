/*
 * Plays the animator's "Play" state on each enable, if object and animator exist.
 */
#include "ui/ingame/Cash_Bomb.h"

#include "engine/anim/Animator.h"

void Cash_Bomb::OnEnable() {
    if (engine::GameObject* bomb = m_bomb.Get())
        if (auto* ani = bomb->GetComponent<engine::Animator>()) ani->Play("Play");
}
