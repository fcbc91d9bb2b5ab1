#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Label;
class UISprite;
} // namespace engine

// One row of the free-coin schedule list: its number, picture and count; the current row is
// highlighted and its number drawn larger.
class FreeRewarditem : public engine::Component {
public:
    static constexpr float kCurrentFont = 30;
    static constexpr float kFont = 24;

    engine::Ref<engine::Label> listindex;
    engine::Ref<engine::UISprite> rewarditem;
    engine::Ref<engine::Label> rewarditemcount;
    engine::Ref<engine::GameObject> nowreward;
    int itemindex = 0;
    // The picture the row names ("item_01", "gold_02").
    std::string spriteName;

    void Init(int row);
    void rewardSetting(int row);
};
