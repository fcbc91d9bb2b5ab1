#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/ingame/StandInPop.h"

#include <string>

namespace engine {
class GameObject;
class Label;
class UISprite;
} // namespace engine

// Popup 0, the daily reward. Hot-time mode (m_adsRewardchk of GameManager off when it opens):
// a random row of the first 11 of the daily reward table, doubled once by a rewarded ad,
// paid by the popup manager when the popup is popped. Free-coin mode (the flag on): one
// booster of the current free-coin row, paid as it opens; no ad.
//
// Each showing holds one reward: paid marks it paid, so the manager's after-close action,
// which runs again at later pops, pays it only once.
class DailyRewardPop : public StandInPop {
public:
    static constexpr int kDrawRows = 11;
    static constexpr int kHotTimeTitle = 119;
    static constexpr int kFreeCoinTitle = 145;
    static constexpr int kButtonText = 10;
    static constexpr int kFirstBoosterName = 48;
    // Gold rows pay reward2 once the newest playable stage index is above this.
    static constexpr int kSecondRewardAfter = 20;

    int DailyRewardtype = 0; // 0 gold, 1 booster, 2 food-truck use
    int DailyRewardcnt = 0;
    int itemtype = 0; // the booster for type 1
    bool paid = false;
    std::string spriteName; // "gold_02", "item_01".. as drawn

    engine::Ref<engine::UISprite> DailyRewardSpr;
    engine::Ref<engine::Label> DailyRewardLabel;
    engine::Ref<engine::GameObject> RewardCover;
    engine::Ref<engine::GameObject> AdsRewardBtn;
    engine::Ref<engine::Label> button;

    void Init() override;
    void BackButtonClick() override { MoveToBottom(); }
    void OnClickAddReward();
    void EndADCallback(bool success);
    // The draw of one row (0..10), filling the fields and the labels.
    void DailyRewardSetting(int row);

protected:
    void Awake() override;
    engine::Vec2 FrameSize() const override { return {440, 380}; }

private:
    void AdsReward();
    void ShowAdButton();
    void LayOut();
    void SetPicture(const std::string& name);
    engine::Routine WaitingForAD();
    engine::RoutineHandle waiting_;
    bool adAsked_ = false;
    bool doubled_ = false;
};
