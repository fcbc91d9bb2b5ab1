/*
 * Bursts a bonus cross through AbilityManager and lets the cell go on without a wait; a combine
 * burst only completes.
 */
#include "pieces/items/BonusCrossItem.h"

#include "pieces/abilities/AbilityManager.h"

void BonusCrossItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    StartRoutine(Co_Brust(std::move(Complete)));
}

engine::Routine BonusCrossItem::Co_Brust(Action Complete) {
    // With no manager the effect is skipped, and an exception in it is only logged, so Complete
    // runs either way.
    Safely("BonusCrossItem burst", [this] {
        if (AbilityManager* am = abilities()) am->Ability_BonusCross(board());
    });
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void BonusCrossItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    StartRoutine(Co_Complete(std::move(Complete)));
}

engine::Routine BonusCrossItem::Co_Complete(Action Complete) {
    if (Complete) Complete();
    co_await engine::NextFrame{};
}
