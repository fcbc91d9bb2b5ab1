#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "services/StoreManager.h"
#include "ui/ingame/StandInPop.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Label;
} // namespace engine
class StarRewardBox;
struct ShopProduct;

// Popup 2, the shop: the player's gold with its count-up, a free-coin button on the free-coin
// schedule (with the schedule's list), the star reward box, and the gold packs of
// "Table/12_shop" bought through the store.
//
// What callers may rely on:
// - Init fills it each opening and sets shoppopchk of the popup manager (cleared when it closes).
// - The free coin follows the map's button: one ad pays the current row once, a gold row its
//   gold, a booster row exactly one booster; both buttons then show the cool-down.
// - GoldSetting(amount) pays at once (the record and "MyGold"), then counts the label up by
//   WorldMapUI::CountUpStep a frame; the label always ends on the record's gold.
// - A gold pack pays its table's gold once per granted purchase, into the record, even if the
//   shop has closed meanwhile; a refused, cancelled or failed purchase changes nothing. One
//   purchase at a time: taps while one is on its way do nothing.
// - The close button and the back key: the close clip on the map; over a stage, the
//   return-to-game clip, resumechk of GameManager and the result popup's gold refreshed.
class ShopPop : public StandInPop {
public:
    static constexpr float kGoldFont = 30;
    static constexpr float kCountUpFont = 40;
    // The buy button of a pack is named this followed by the product id.
    static constexpr const char* kBuyPrefix = "Buy_";

    engine::Ref<engine::Label> m_nowgold;
    engine::Ref<engine::GameObject> buycoin;
    engine::Ref<engine::GameObject> m_grid;
    int nowMoney = 0;
    int addmoney = 0;
    int movegab = 0;
    engine::Color orgColor = engine::Color::white();
    engine::Ref<engine::GameObject> freecoin;
    engine::Ref<engine::Label> freecointime;
    engine::Ref<engine::GameObject> freecoineffect;
    engine::Ref<engine::Label> saletime;
    engine::Ref<StarRewardBox> starBox;

    void Init() override;
    void FreeCoinSetting();
    void freecoindisplay();
    void VideoRewardResultSetting();
    void VideoAdsRewardResult();
    void freecointimedisplay(const std::string& time);
    void freecoinclick();
    void freecoinlistclick();
    void GoldSetting(int amount);
    void AddMyGold();
    void ShopPopSetting();
    void saletimedisplay(const std::string& text);
    void EndAdCallback(bool) {}
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }

    // The buy button of the pack `productId`.
    void BuyClick(const std::string& productId);
    // A purchase is on its way to the store.
    bool Purchasing() const { return purchasing_; }
    // Pays a granted pack into the record; the shop (when still there) counts it up.
    static void GrantPurchase(const ShopProduct& product, engine::Ref<ShopPop> shop);

protected:
    void Awake() override;
    void OnDisable() override;
    engine::Vec2 FrameSize() const override { return {480, 780}; }

private:
    engine::Routine moneyadd();
    void BuildProducts();
    static void OnPurchase(engine::Ref<ShopPop> shop, const std::string& asked, const std::string& answered,
                           StoreManager::PurchaseResult result);
    void ResetGoldLabel();
    engine::RoutineHandle countUp_;
    bool adPending_ = false;
    bool purchasing_ = false;
    bool closing_ = false;
};
