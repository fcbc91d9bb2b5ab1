/*
 * Bursts a bonus bomb and lets its cell go on after a short wait, while a combine burst completes
 * without any effect. Both ways end in a routine that owns the moved callback.
 */
#include "pieces/items/BonusBombItem.h"

#include "pieces/abilities/AbilityManager.h"

void BonusBombItem::Brust(Action Complete, ItemType type) {
    Item::Brust(Complete, type);
    StartRoutine(Co_Brust(std::move(Complete)));
}

// The cell goes on when the neighbours are hit, 0.3 s after the effect starts.
engine::Routine BonusBombItem::Co_Brust(Action Complete) {
    // An exception in the effect is logged and swallowed, so the wait and the callback below still
    // run.
    Safely("BonusBombItem burst", [this] {
        if (AbilityManager* am = abilities()) am->Ability_BonusBomb(board(), 1);
    });
    co_await engine::WaitSeconds(0.3f);
    if (Complete) Complete();
    co_await engine::NextFrame{};
}

void BonusBombItem::CombineBrust(ItemType combinetype, Action Complete) {
    Item::CombineBrust(combinetype, Complete);
    StartRoutine(Co_Complete(std::move(Complete)));
}

engine::Routine BonusBombItem::Co_Complete(Action Complete) {
    if (Complete) Complete();
    co_await engine::NextFrame{};
}
