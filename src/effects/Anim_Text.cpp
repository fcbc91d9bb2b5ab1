/*
 * Ties a pooled sprite's return to the length of its clip through calls made by method name.
 * SetSprite changes the picture, plays the clip and schedules Restore, and OnDisable cancels
 * whatever is still pending.
 */
#include "effects/Anim_Text.h"

#include "board/ObjectPool.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/UISprite.h"

// SetSprite's Invoke and CancelInvoke refer to the method by this string, so the three must agree.
Anim_Text::Anim_Text() { RegisterMethod("Restore", [this] { Restore(); }); }

void Anim_Text::Awake() {
    m_UISpr = engine::Ref<engine::UISprite>(GetComponent<engine::UISprite>());
    m_Anim = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
}

void Anim_Text::SetSprite(const std::string& name) {
    if (engine::UISprite* sprite = m_UISpr.Get()) {
        sprite->SetSprite(name);
        sprite->MakePixelPerfect();
    }
    // Without an animation or a clip the length stays 0 and the return is scheduled with no delay.
    float length = 0;
    if (engine::Animation* anim = m_Anim.Get()) {
        anim->Play();
        if (const engine::AnimationClip* clip = anim->clip()) length = clip->length;
    }
    CancelInvoke("Restore");
    Invoke("Restore", length);
}

void Anim_Text::Restore() {
    if (ObjectPool::Instance()) ObjectPool::Instance()->Restore(&gameObject());
}

void Anim_Text::OnDisable() {
    // Back in the pool (or hidden by its user): no return is left for its next life.
    if (engine::Engine::HasCurrent()) CancelInvoke();
}
