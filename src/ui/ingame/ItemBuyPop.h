#pragma once
#include "ui/ingame/BackClickPop.h"

#include <vector>

namespace engine {
class GameObject;
class Label;
} // namespace engine

// The booster purchase popup (index 15): a pack of three of the booster for gold, or one for
// a rewarded ad. The stage screen writes itemkind before the push.
class ItemBuyPop : public BackClickPop {
public:
    static constexpr int kGoldPack = 3;
    static constexpr int kAdPack = 1;

    int itemkind = 0;
    int itemprice = 0;
    engine::Label* titletxt = nullptr;
    engine::Label* itemname = nullptr;
    engine::Label* iteminfo = nullptr;
    engine::Label* buylabel = nullptr;
    engine::Label* itempricelabel = nullptr;
    std::vector<engine::GameObject*> itemeffectlist;

    void Init();
    void itembuy();
    void OnClickAdReward();
    void EndAdCallback(bool isSuccess);
    void BackButtonClick() override;

protected:
    void Awake() override;

private:
    void Close();
    bool ValidKind() const { return itemkind >= 0 && itemkind < static_cast<int>(itemeffectlist.size()); }
};
