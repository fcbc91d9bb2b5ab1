#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace engine {
class Label;
}
class UI_StarRewardPopup;

// The star reward box: once the reward stars reach the current row of the star reward table
// the box opens on two random prizes (100 gold or one booster each), doubled by a rewarded ad.
//
// What callers may rely on:
// - Outside ad mode, taking the prizes spends the row's stars and moves to the next row (the
//   last row repeats); in ad mode (the result popup's special box) stars and row stay.
// - One payment per opening: the take button pays only prizes drawn by this opening.
// - The row comes from the record's MyRewardStarIndex through the checked table reader.
class StarRewardBox : public engine::Component {
public:
    enum class RandomItemType { Gold = 0, Hammer = 1, Bomb = 2, Rainbow = 3, Max = 4 };
    static constexpr const char* RewardIndexKey = "RewardIndexKey";
    static constexpr int kGoldPrize = 100;

    engine::Ref<engine::Label> _StartCountLabel;
    engine::Ref<UI_StarRewardPopup> _StarRewardPopup;
    bool _AdReward = true;
    bool _isEnd = true;
    int _CurIndex = -1;
    int _RewardItemCount = 1, _RewardItemCount_2 = 1;
    std::string _CurStartCount, _RequestStartCount;
    RandomItemType _RandomItem = RandomItemType::Gold, _RandomItem_2 = RandomItemType::Gold;
    std::string _Str_RandomItem, _Str_RandomItem_2;
    std::function<void()> _EndADRewardCallback, _EndRewardCallback;

    void Init(bool isADReward);
    void ReSetCallback(bool isADReward);
    void SetStarCountLabel(int count);
    bool isRewardReady() const;
    void OnClickReward(bool isAD);
    void OnClickOpenBox();
    void OnClickADReward();
    void EndAdCallback(bool success);
    void GetReward();
    void GetADReward();
    void RandomItem();

    // The prize's count and sprite name.
    static int PrizeCount(RandomItemType t) { return t == RandomItemType::Gold ? kGoldPrize : 1; }
    static const char* PrizeSprite(RandomItemType t);
    static const char* PrizeName(RandomItemType t);

private:
    int Threshold() const;
    UI_StarRewardPopup* Popup();
    // Pays one prize; returns true for gold.
    bool Pay(RandomItemType t, int count);
    engine::Routine CO_Open();
    bool adAsked_ = false;
};
