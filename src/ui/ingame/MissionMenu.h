#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "stages/MissionInfo.h"

#include <vector>

namespace engine {
class UISprite;
}

// A row of goal icons in the goal popup; the popup has one row per goal count (1 to 4).
class MissionMenu : public engine::Component {
public:
    // Each icon is a sprite with a child label (its count).
    std::vector<engine::Ref<engine::UISprite>> miconlist;

    void MissionListSetting(const std::vector<MissionInfo>& goals);
};
