#pragma once
#include "engine/Ref.h"
#include "pieces/items/Item.h"

#include <string>
#include <vector>

namespace engine {
class SpriteAnimation;
}

// The ghost: when it bursts, or is swapped with a partner it accepts, it grows in front of
// the board and sends an owl to each of up to three plain pieces; where an owl lands the
// piece becomes a bomb that goes off at once (AbilityManager::Co_Ability_Ghost).
class GhostItem : public Item {
public:
    engine::Ref<engine::SpriteAnimation> SpriteAnim;
    std::vector<std::string> idleSprite;
    std::vector<std::string> fireSprite;
    float _ScaleSize = 1.3f;

    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    void Brust(Action Complete, ItemType type) override;
    bool CheckCombine(ItemType combinetype) override;
    void CombineBrust(ItemType combinetype, Action Complete) override;

    void InitSprite();
    void StartSound();
    void SetBrustSprite();
    void Animation_play();
    void Animation_Stop();
    // Where an owl lands: the plain piece becomes a bomb of a random colour that goes off.
    static void OwlArrival(Board* target);

protected:
    void Awake() override;

private:
    engine::Routine Co_Brust(Action Complete);
};
