/*
 * Starts a sprite animation and polls it in Update, which returns the object to the pool once
 * nothing plays or when spranim is unset.
 */
#include "effects/SprAnimManager.h"

#include "board/ObjectPool.h"
#include "engine/GameObject.h"

void SprAnimManager::Awake() {
    if (!spranim) spranim = engine::Ref<engine::SpriteAnimation>(gameObject().GetComponent<engine::SpriteAnimation>());
}

void SprAnimManager::Play(engine::Vec3 position) {
    transform().SetPosition(position);
    if (!spranim) return;
    // A looping animation would keep playing, and Update would not hand the object back.
    spranim->loop = false;
    spranim->ResetToBeginning();
}

void SprAnimManager::Update() {
    if (!spranim || !spranim->isPlaying()) Restore();
}

void SprAnimManager::Restore() {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(&gameObject());
}
