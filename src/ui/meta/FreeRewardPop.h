#pragma once
#include "engine/Ref.h"
#include "ui/ingame/StandInPop.h"

#include <vector>

namespace engine {
class GameObject;
}
class FreeRewarditem;

// Popup 34: the whole free-coin schedule, one row per table row, the current one marked.
class FreeRewardPop : public StandInPop {
public:
    static constexpr int kTitleText = 197;

    std::vector<engine::Ref<FreeRewarditem>> m_Grid;
    engine::Ref<engine::GameObject> m_Current;

    void Init() override;
    void OkClick() { MoveToTop(); }
    void BackButtonClick() override { MoveToTop(); }

protected:
    void Awake() override;
    engine::Vec2 FrameSize() const override { return {440, 640}; }

private:
    void BuildRows();
};
