#pragma once
#include "engine/Ref.h"
#include "ui/ingame/CashItem.h"
#include "ui/ingame/StandInPop.h"

#include <vector>

namespace engine {
class Label;
class UISprite;
} // namespace engine
struct MissionGold;

// Popup 27: the part's mission reward once its five special stages are cleared: the row's
// gold and one of each of its (two) boosters, taken by the button or the back key, once.
class MissionRewardPop : public StandInPop {
public:
    static constexpr int kSlots = 2;

    engine::Ref<engine::Label> goldtxt;
    std::vector<engine::Ref<engine::UISprite>> List_ItemSprite;
    int rewardgold = 0;
    std::vector<CashItem> List_Item;
    std::vector<int> List_ItemCnt;

    void Init() override;
    void RewardClick();
    void BackButtonClick() override { RewardClick(); }
    // The boosters a row pays (kinds with a count above zero), in kind order, and their counts.
    static void ListBoosters(const MissionGold& row, std::vector<CashItem>& kinds, std::vector<int>& counts);

protected:
    void Awake() override;
    engine::Vec2 FrameSize() const override { return {440, 380}; }

private:
    bool paid_ = false;
};
