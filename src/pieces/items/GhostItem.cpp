/*
 * Drives the ghost's pictures and hands its burst or combination to Ability_Ghost, whose last
 * argument tells the two apart. Init puts the piece into its idle loop; StartSound, SetBrustSprite
 * and Animation_play make up its firing look, and OwlArrival acts on a target cell. Complete goes
 * to the ability, or is called here when there is no manager or the partner is refused.
 */
#include "pieces/items/GhostItem.h"

#include "board/Board.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/tween/Tween.h"
#include "pieces/abilities/AbilityManager.h"

void GhostItem::Awake() {
    Item::Awake();
    if (!SpriteAnim) SpriteAnim = gameObject().GetComponentInChildren<engine::SpriteAnimation>(true);
}

void GhostItem::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    Item::Init(board, type, color, val, copy);
    InitSprite();
}

void GhostItem::InitSprite() {
    if (engine::SpriteAnimation* anim = SpriteAnim.Get()) {
        // Set again on each Init, because Animation_play leaves the speed at 4 and the loop off on
        // a reused piece.
        anim->framesPerSecond = 5;
        anim->loop = true;
        anim->SetEnabled(true);
        anim->SetFrames(idleSprite);
    }
    // The index is a state here, 0 for idle and 1 for burst, so this replaces the colour-based
    // picture Item::Init may have set.
    SetSprite(0);
}

void GhostItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, ItemType::None);
    StartRoutine(Co_Brust(std::move(Complete)));
}

engine::Routine GhostItem::Co_Brust(Action Complete) {
    if (AbilityManager* am = abilities()) {
        am->Ability_Ghost(board(), std::move(Complete), false);
    } else {
        engine::LogError("GhostItem: no AbilityManager");
        if (Complete) Complete();
    }
    co_await engine::NextFrame{};
}

bool GhostItem::CheckCombine(ItemType combinetype) { return IsCombinePartner(combinetype); }

void GhostItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    if (!CheckCombine(combinetype)) {
        if (Complete) Complete();
        return;
    }
    if (AbilityManager* am = abilities()) {
        am->Ability_Ghost(board(), std::move(Complete), true);
    } else {
        engine::LogError("GhostItem: no AbilityManager");
        if (Complete) Complete();
    }
}

void GhostItem::StartSound() {
    SoundManager::Instance()->PlayEffect("owl", false, 1);
    if (EffectManager* fx = EffectManager::Instance()) fx->BombEffect(transform().position(), ColorType::None);
}

void GhostItem::SetBrustSprite() {
    if (transform().childCount() > 0) {
        engine::Transform* sprite = transform().GetChild(0);
        // The idle hovering runs on the sprite object.
        engine::Tweens::Kill(sprite);
        // Moving the sprite before the kill would let the hovering tween carry it off again.
        sprite->SetLocalPosition({0, 0, 0});
    }
    // Paused before the still picture is set, or the idle frames would soon cover it.
    if (engine::SpriteAnimation* anim = SpriteAnim.Get()) anim->Pause();
    SetSprite(1);
}

void GhostItem::Animation_play() {
    engine::SpriteAnimation* anim = SpriteAnim.Get();
    if (!anim) return;
    // At 4 frames a second, 8 frames take 2 s, and the run ends on its own.
    anim->framesPerSecond = 4;
    anim->loop = false;
    anim->SetFrames(fireSprite);
    anim->ResetToBeginning();
    anim->Play();
}

void GhostItem::Animation_Stop() {
    if (engine::SpriteAnimation* anim = SpriteAnim.Get()) anim->Pause();
}

void GhostItem::OwlArrival(Board* target) {
    if (!target || !target->m_Item) return;
    // The bomb has to be in the cell before the burst, which then sets off the bomb rather than
    // the plain piece.
    target->GenItem(ItemType::Bomb, ColorType::Rnd, 0, false, false, false);
    target->Brust(false, 0, true, false, ItemType::None);
}
