#pragma once
#include "engine/Ref.h"
#include "pieces/items/LiveCountedItem.h"

#include <string>
#include <vector>

namespace engine {
class SpriteAnimation;
}

// The jelly bear of the bear goal: it enters on a bear-start cell, climbs one cell against
// the flow after each move (BearJumpStep) and counts for the goal when it bursts; at the end
// of its path, or once the goal is met, it turns into a plain piece of its colour.
class JellyBearItem : public LiveCountedItem<JellyBearItem> {
public:
    std::vector<std::string> List_IdleAnimSprite_1, List_IdleAnimSprite_2, List_IdleAnimSprite_3,
        List_IdleAnimSprite_4, List_IdleAnimSprite_5, List_IdleAnimSprite_6;
    // Entry colour - 1: the idle frames of that colour, shared by every bear.
    static std::vector<std::vector<std::string>> List_IdleFrameInfo;
    engine::Ref<engine::SpriteAnimation> SpriteAnim;

    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Action Complete, ItemType type) override;
    void MissionApply() override;
    void SetSprite(int index) override;
    void Animation_Idle();
    void IdleFrameListInit();
    void Animation_Stop();

protected:
    void Awake() override;

private:
    engine::Routine Co_Brust(Action Complete);
};
