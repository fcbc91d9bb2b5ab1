#pragma once
#include "engine/Ref.h"
#include "pieces/items/LiveCountedItem.h"

#include <string>

namespace engine {
class SpriteRenderer;
}

// A food piece (six kinds) of the food goal: it falls like any piece and is collected when it
// rests on a food-arrival cell.
class FoodItem : public LiveCountedItem<FoodItem> {
public:
    engine::Ref<engine::SpriteRenderer> spriteRender;
    // The food's sprite, set on the template.
    std::string food;

    void Brust(Action Complete, ItemType type) override;
    void Take(Action Complete) override;
    void MissionApply() override;
    void Destroy() override { Item::Destroy(); }
    // The goal kind of a food piece kind; None for any other kind.
    static MissionKind FoodKind(ItemType type);

protected:
    void Start() override;

private:
    engine::Routine Co_Take(Action Complete);
};
