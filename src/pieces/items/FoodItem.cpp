/*
 * Shows a food piece, completes its burst without an effect, and plays its collection. Take waits
 * briefly, plays a sound, restores the sprite at full scale and then completes; MissionApply turns
 * the piece type into the goal kind it reports.
 */
#include "pieces/items/FoodItem.h"

#include "board/SpriteView.h"
#include "effects/SoundManager.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

void FoodItem::Start() {
    // A renderer set beforehand wins; otherwise the one Item found is used.
    if (!spriteRender) spriteRender = m_SpriteRender;
    SpriteView::Show(spriteRender.Get(), food);
}

void FoodItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    if (Complete) Complete();
}

void FoodItem::Take(Action Complete) { StartRoutine(Co_Take(std::move(Complete))); }

// Complete is held by value in the routine, so it outlives the caller during the wait.
engine::Routine FoodItem::Co_Take(Action Complete) {
    co_await engine::WaitSeconds(0.1f);
    SoundManager::Instance()->PlayEffect("object_down", false, 1);
    if (engine::SpriteRenderer* r = spriteRender.Get()) {
        SpriteView::Show(r, food);
        r->transform().SetLocalScale({1, 1, 1});
    }
    if (Complete) Complete();
}

MissionKind FoodItem::FoodKind(ItemType type) {
    switch (type) {
    case ItemType::Misson_Food1: return MissionKind::StrawberryCake;
    case ItemType::Misson_Food2: return MissionKind::ChocolatePiece;
    case ItemType::Misson_Food3: return MissionKind::MintCake;
    case ItemType::Misson_Food4: return MissionKind::Parfait;
    case ItemType::Misson_Food5: return MissionKind::WhiteCake;
    case ItemType::Misson_Food6: return MissionKind::Hamburger;
    default: return MissionKind::None;
    }
}

void FoodItem::MissionApply() {
    const MissionKind kind = FoodKind(m_ItemType);
    // A piece of a type outside the six reports nothing.
    if (kind != MissionKind::None) ReportMission(MissionType::Food, kind);
}
