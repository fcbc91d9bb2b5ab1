#pragma once
#include "engine/Ref.h"
#include "pieces/items/Item.h"

#include <string>
#include <vector>

namespace engine {
class SpriteAnimation;
}

// The butterfly a square match leaves behind. It clears nothing around it: when it bursts, a
// copy of it flies to the cell that serves the stage's goals best and bursts that cell
// (AbilityManager::Ability_Butterfly). Swapped with another butterfly it sends three flights;
// a line, cross, bomb or rainbow swapped with it starts the combination from its own side.
class ButterFlyItem : public Item {
public:
    // Idle and flying frames per colour, RED to ORANGE, from the template.
    std::vector<std::vector<std::string>> List_IdleAnimSprite;
    std::vector<std::vector<std::string>> List_FlyAnimSprite;
    int _Idle_FrameRate = 5;
    int _Fly_FrameRate = 5;
    float _MoveDuration = 1.0f;
    // Shared by every butterfly: entry colour - 1 is that colour's frames. Filled from the
    // first butterfly made.
    static std::vector<std::vector<std::string>> List_IdleFrameInfo;
    static std::vector<std::vector<std::string>> List_FlyFrameInfo;
    engine::Ref<engine::SpriteAnimation> SpriteAnim;

    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Action Complete, ItemType type) override;
    bool CheckCombine(ItemType combinetype) override { return combinetype == ItemType::Butterfly; }
    void CombineBrust(ItemType combinetype, Action Complete) override;
    // A colourless butterfly shows the red one.
    void SetSprite(int index) override;

    void Animation_Idle();
    void Animation_Fly();
    void Animation_Stop();

protected:
    void Awake() override;

private:
    void IdleFrameListInit();
    void FlayFrameListInit();
    void PlayFrames(const std::vector<std::vector<std::string>>& table, int fps);
    engine::Routine Co_Brust(Action Complete);
    engine::Routine Co_CombineBrust(ItemType combinetype, Action Complete);
};
