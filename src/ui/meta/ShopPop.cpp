/*
 * Runs the gold shop: the free coin for a watched ad, the star box and the gold packs sold through
 * the store. Awake builds the fixed widgets, and Init brings them up to date at each opening and
 * lays out the packs the first time. Ad and store answers come back through callbacks that hold a
 * Ref to the popup, as it may be gone by then. Gold paid while the shop is showing goes through
 * GoldSetting, which changes the record at once and leaves only the label to count up.
 */
#include "ui/meta/ShopPop.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/anim/Animator.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "ui/ingame/GameResultPop.h"
#include "ui/ingame/NoticePop.h"
#include "ui/ingame/Parent_Pop.h"
#include "ui/ingame/PopupIndex.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/FreeCoinMovie.h"
#include "ui/meta/MetaSprites.h"
#include "ui/meta/StarRewardBox.h"
#include "ui/meta/UI_WorldMap.h"
#include "ui/meta/worldmap/WorldMapUI.h"

namespace {
using Prefs = SecurityPlayerPrefs;
constexpr int kTitleText = 129;
constexpr int kPurchaseFailedText = 132;
constexpr int kGoldRow = 0;
constexpr int kBoosterRow = 1;
constexpr int64_t kTicksPerSecond = 10'000'000;
// The packs' grid: two columns of cells under the free-coin row.
constexpr int kColumns = 2;
// The pitch is larger than the cell, which leaves gaps of 20 between columns and 15 between rows.
constexpr engine::Vec2 kCellSize{200, 120};
constexpr engine::Vec2 kCellPitch{220, 135};
constexpr float kGridTop = 40;

// Tells whether the shop stands over a running stage; closing and the ad banner depend on it.
bool OnStage() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->GetGameState() == GAMESTATE::ThreeMatch;
}

// The world map has a free-coin button of its own, which shares the cool-down; null when no map is
// up.
FreeCoinMovie* MapFreeCoin() {
    UI_WorldMap* map = UI_WorldMap::Instance();
    return map ? map->freeCoin.Get() : nullptr;
}
} // namespace

// Positions count down from the top edge, half the frame height, so the upper rows follow a change
// of FrameSize.
void ShopPop::Awake() {
    StandInPop::Awake();
    engine::Transform& w = PopupWidgets::Window(gameObject());
    const float top = FrameSize().y / 2;
    // The close button closes by the screen the shop stands over.
    if (engine::Transform* close = w.Find("ExitClick"))
        if (auto* b = close->gameObject().GetComponent<engine::Button>()) {
            // The handler already on the button is removed first; if it stayed, one tap would run
            // both closings.
            b->onClick.RemoveAll();
            b->onClick.Add([this] { ExitClick(); });
        }

    buycoin = engine::Ref<engine::GameObject>(
        &PopupWidgets::AddSprite(w, "buycoin", MetaSprites::For("gold_01"), {-120, top - 90}, {48, 48}, 3)->gameObject());
    m_nowgold = engine::Ref<engine::Label>(PopupWidgets::AddLabel(w, "m_nowgold", "0", {10, top - 90}, kGoldFont, 4));

    const float row = top - 200;
    engine::GameObject* coin = PopupWidgets::AddButton(w, "ShopFreeCoin", PopupSprites::ButtonOrange, "FREE", {-150, row},
                                                       {120, 90}, 5, [this] { freecoinclick(); });
    auto* ani = coin->AddComponent<engine::Animator>();
    ani->AddBool("IDLE_ANI", true);
    ani->AddBool("IDLE_STOP", false);
    freecoin = engine::Ref<engine::GameObject>(coin);
    freecoineffect = engine::Ref<engine::GameObject>(
        &PopupWidgets::AddSprite(coin->transform(), "ShopFreeCoinGlow", PopupSprites::Sparkle, {50, 36}, {28, 28}, 7)->gameObject());
    freecointime = engine::Ref<engine::Label>(PopupWidgets::AddLabel(w, "ShopFreeCoinTime", "", {-150, row - 62}, 20, 6));
    PopupWidgets::AddButton(w, "ShopFreeCoinList", PopupSprites::ButtonBlue, "LIST", {-20, row}, {110, 70}, 5,
                            [this] { freecoinlistclick(); });

    // The star box is a component of the popup's own object, while its button and count label are
    // built in the window and handed over.
    auto* box = gameObject().AddComponent<StarRewardBox>();
    engine::GameObject* star = PopupWidgets::AddButton(w, "ShopStarBox", PopupSprites::ButtonGreen, "", {130, row}, {120, 90}, 5,
                                                       [box] { box->OnClickReward(false); });
    PopupWidgets::AddSprite(star->transform(), "Star", PopupSprites::StarOn, {0, 10}, {44, 44}, 6);
    box->_StartCountLabel = engine::Ref<engine::Label>(PopupWidgets::AddLabel(star->transform(), "StarCount", "", {0, -28}, 20, 7));
    starBox = engine::Ref<StarRewardBox>(box);

    saletime = engine::Ref<engine::Label>(PopupWidgets::AddLabel(w, "saletime", "", {0, row - 95}, 18, 4));
    // The grid is left empty here, and ShopPopSetting uses that to tell that the packs have not
    // been built.
    engine::GameObject* grid = engine::GameObject::Create("m_grid", &w);
    grid->transform().SetLocalPosition({0, kGridTop, 0});
    m_grid = engine::Ref<engine::GameObject>(grid);
}

// Clears what an earlier opening may have left: the closing lock, a running count-up and its
// amount. The label is then set straight to the gold in the record.
void ShopPop::Init() {
    closing_ = false;
    FreeCoinSetting();
    ShopPopSetting();
    titleText = PopupTexts::GetLocalizeText(kTitleText);
    StandInPop::Init();
    StopRoutine(countUp_);
    addmoney = 0;
    if (engine::GameObject* b = buycoin.Get()) b->SetActive(true);
    ResetGoldLabel();
    Popup_Manager::INSTANCE()->shoppopchk = true;
    if (StarRewardBox* box = starBox.Get()) {
        box->Init(false);
        box->ReSetCallback(false);
        const engine::Ref<ShopPop> self(this);
        // Rewards from the box change the gold without GoldSetting, so the label is read again
        // from the record when they end.
        box->_EndRewardCallback = [self] {
            if (ShopPop* shop = self.Get()) shop->ResetGoldLabel();
        };
    }
}

// Ends every count-up, finished or cut short, by showing the true total in the normal size. The
// font size doubles as the sign that a count-up was under way, so it is tested before it is put
// back.
void ShopPop::ResetGoldLabel() {
    engine::Label* label = m_nowgold.Get();
    const GameManager* gm = GameManager::Instance();
    if (!label || !gm) return;
    if (label->fontSize != kGoldFont) label->SetColor(orgColor); // a count-up was cut short
    label->SetText(std::to_string(gm->m_GameData.MyGold));
    label->fontSize = kGoldFont;
}

// ---- free coin ------------------------------------------------------------------------------

void ShopPop::FreeCoinSetting() {
    // The look comes from the helper shared with the map's button; only the remaining time is
    // written here, and only while a cool-down is running.
    FreeCoinMovie::SettingLook(freecoin.Get(), freecointime.Get(), freecoineffect.Get());
    const TimeManager* time = TimeManager::Instance();
    // Times are in ticks of which ten million make a second, so 25,000,000 ticks left show as 2
    // seconds.
    const int64_t left = time->m_freecointime - TimeManager::NowTicks();
    if (time->freecoinchk && left > 0) freecointimedisplay(TimeManager::MakeTimeFromSecond(static_cast<int>(left / kTicksPerSecond)));
}

void ShopPop::freecoindisplay() { FreeCoinMovie::ShowReady(freecoin.Get(), freecointime.Get(), freecoineffect.Get(), true); }

void ShopPop::VideoRewardResultSetting() {
    // The flag marks the cool-down as running, and the ad callback tests it before it pays.
    TimeManager::Instance()->freecoinchk = true;
    FreeCoinMovie::ShowReady(freecoin.Get(), freecointime.Get(), freecoineffect.Get(), false);
}

void ShopPop::freecointimedisplay(const std::string& time) {
    if (engine::Label* l = freecointime.Get()) l->SetText(time);
}

void ShopPop::freecoinclick() {
    // A tap is dropped while an ad is still pending, so two requests cannot overlap.
    if (!FreeCoinMovie::TapAllowed() || adPending_) return;
    const engine::Ref<ShopPop> self(this);
    const auto done = [self](bool success) {
        ShopPop* shop = self.Get();
        if (!shop) return;
        // Released before the success test, so a failed or broken-off ad leaves the button usable.
        shop->adPending_ = false;
        // One payment per cool-down: a late second completion finds the cool-down running.
        if (!success || TimeManager::Instance()->freecoinchk) return;
        // The cool-down flag is raised before the payment, which makes a second completion stop at
        // the test above.
        shop->VideoRewardResultSetting();
        shop->VideoAdsRewardResult();
        if (WorldMapUI* hud = WorldMapUI::Instance()) hud->GoldRefresh();
    };
    adPending_ = AdManager::Instance()->Ad_Show(done, nullptr, FB_EVENT_NAME::NONE, FB_EVENT_PARAM_NAME::NONE, "freecoin");
}

// Pays the current free-coin row and starts the next cool-down on both buttons, here and on the
// map. Type 0 pays gold, type 1 pays a booster, and other types pay nothing but still start the
// cool-down.
void ShopPop::VideoAdsRewardResult() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->m_adsRewardchk = false;
    // Read before StartCoolDown, so the payment belongs to the row that was current when the ad
    // ended.
    const FreeReward row = FreeCoinMovie::CurrentRow();
    const std::string text = FreeCoinMovie::StartCoolDown();
    if (FreeCoinMovie* map = MapFreeCoin()) {
        map->VideoRewardResultSetting();
        map->freecointimedisplay(text);
    }
    freecointimedisplay(text);
    if (row.type == kGoldRow) {
        GoldSetting(row.reward);
    } else if (row.type == kBoosterRow) {
        // One booster, whatever the row's reward says.
        if (const auto index = FreeCoinMovie::BoosterIndex(row)) {
            auto& stock = gm->m_GameData.MyItemCnt;
            // Grows the stock up to the booster's number, with 0 for the entries in between.
            if (static_cast<int>(stock.size()) <= *index) stock.resize(*index + 1, 0);
            stock[*index] = engine::AddToCounter(stock[*index], 1);
            Prefs::SetInt("MyItem" + std::to_string(*index), stock[*index]);
        }
    }
    // Written out at once, together with the gold or booster stored above.
    Prefs::Save();
}

void ShopPop::freecoinlistclick() {
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->m_isTouch) return;
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    popups->popup_index = 34;
    popups->Popup_Push();
}

// ---- gold -----------------------------------------------------------------------------------

void ShopPop::GoldSetting(int amount) {
    // The record and the stored value get the whole amount here, before any counting on screen, so
    // a count-up that is cut short loses no gold.
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    nowMoney = gm->m_GameData.MyGold;
    gm->m_GameData.MyGold = engine::AddToCounter(gm->m_GameData.MyGold, amount);
    addmoney = amount;
    Prefs::SetInt("MyGold", gm->m_GameData.MyGold);
    if (gm->GetGameState() == GAMESTATE::WorldMap)
        if (WorldMapUI* hud = WorldMapUI::Instance()) hud->GoldRefresh();
    AddMyGold();
}

// Starts the visible count-up for gold that is already in the record. A hidden popup or an amount
// of zero or less skips it and shows the total directly.
void ShopPop::AddMyGold() {
    StopRoutine(countUp_);
    if (!gameObject().activeInHierarchy() || addmoney <= 0) {
        addmoney = 0;
        ResetGoldLabel();
        return;
    }
    if (engine::GameObject* b = buycoin.Get()) b->SetActive(false);
    if (engine::Label* label = m_nowgold.Get()) {
        // The colour is saved only from a label at rest. During a count-up the font is already
        // kCountUpFont, and saving then could keep the counting colour as the normal one.
        if (label->fontSize == kGoldFont) orgColor = label->color();
        label->fontSize = kCountUpFont;
    }
    // The start is worked back from the new total: with 500 gold and 1000 paid the record holds
    // 1500 and the count begins at 500. If 200 more arrive during the count, it starts again from
    // 1500.
    if (const GameManager* gm = GameManager::Instance()) nowMoney = gm->m_GameData.MyGold - addmoney;
    SoundManager::Instance()->PlayEffect("coin");
    movegab = WorldMapUI::CountUpStep(addmoney);
    countUp_ = StartRoutine(moneyadd());
}

// Uses the same count-up as the map HUD and hands it ResetGoldLabel as the closing step, which
// puts the size, colour and exact total back.
engine::Routine ShopPop::moneyadd() {
    return WorldMapUI::CountUp(nowMoney, addmoney, movegab, m_nowgold, [this] { ResetGoldLabel(); });
}

void ShopPop::saletimedisplay(const std::string& text) {
    if (engine::Label* l = saletime.Get()) l->SetText(text);
}

// ---- gold packs -----------------------------------------------------------------------------

void ShopPop::ShopPopSetting() {
    engine::GameObject* grid = m_grid.Get();
    // Building again would put a second set of cells on top of the first.
    if (!grid || grid->transform().childCount() > 0) return; // laid out at the first opening
    BuildProducts();
}

void ShopPop::BuildProducts() {
    engine::Transform& grid = m_grid->transform();
    const auto& products = TableDataManager::Instance()->m_ShopProducts;
    for (size_t i = 0; i < products.size(); ++i) {
        const ShopProduct& p = products[i];
        // Packs fill the grid row by row: 0 and 1 stand at x -110 and 110 with y 0, and 2 starts
        // the next row at x -110, y -135.
        const float x = (static_cast<float>(i % kColumns) - 0.5f) * kCellPitch.x;
        const float y = -static_cast<float>(i / kColumns) * kCellPitch.y;
        // The id is copied into the click handler, which therefore does not depend on the table
        // entry behind p.
        const std::string id = p.id;
        engine::GameObject* cell = PopupWidgets::AddButton(grid, kBuyPrefix + id, PopupSprites::ButtonBlue, "", {x, y},
                                                           kCellSize, 5, [this, id] { BuyClick(id); });
        PopupWidgets::AddSprite(cell->transform(), "GoldIcon", MetaSprites::For("gold_02"), {-62, 18}, {44, 44}, 6);
        PopupWidgets::AddLabel(cell->transform(), "Gold", std::to_string(p.gold), {20, 18}, 28, 7);
        PopupWidgets::AddLabel(cell->transform(), "Price", p.price, {0, -32}, 24, 7);
    }
}

// Taps are refused while touch is off, while a purchase is open or once the shop is closing. The
// id is checked against the table before the store is asked.
void ShopPop::BuyClick(const std::string& productId) {
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->m_isTouch || purchasing_ || closing_) return;
    if (!TableDataManager::Instance()->FindShopProduct(productId)) {
        engine::LogError("Shop: no gold pack " + productId);
        return;
    }
    const engine::Ref<ShopPop> self(this);
    // productId is a reference that may be gone when the store answers, so the callback keeps its
    // own copy.
    const std::string asked = productId;
    const auto done = [self, asked](const std::string& answered, StoreManager::PurchaseResult result) {
        OnPurchase(self, asked, answered, result);
    };
    purchasing_ = StoreManager::Instance()->Purchase(productId, done);
}

// Static and given a Ref, so a purchase is still paid when the popup is gone by the time the
// answer comes. Only a Granted result for the very product that was asked reaches GrantPurchase; a
// cancelled one ends silently.
void ShopPop::OnPurchase(engine::Ref<ShopPop> shop, const std::string& asked, const std::string& answered,
                         StoreManager::PurchaseResult result) {
    // The lock is released before any of the early returns, so every kind of answer lets the
    // player buy again.
    if (ShopPop* s = shop.Get()) s->purchasing_ = false;
    if (answered != asked) {
        engine::LogError("Shop: the store answered for " + answered + " where " + asked + " was asked; nothing is paid");
        return;
    }
    if (result == StoreManager::PurchaseResult::Cancelled) return;
    if (result != StoreManager::PurchaseResult::Granted) {
        engine::LogWarning(std::string("Shop: ") + asked + " " + StoreManager::ResultName(result) + "; the gold is unchanged");
        ShopPop* s = shop.Get();
        Popup_Manager* popups = Popup_Manager::INSTANCE();
        // The failure notice appears only while the shop is still open; otherwise the warning in
        // the log is all that remains.
        if (!s || !popups->isPopupAlive(PopupIndex::Shop)) return;
        if (NoticePop* notice = popups->GetPopup<NoticePop>(PopupIndex::Notice))
            notice->notice_setting(PopupTexts::GetLocalizeText(kPurchaseFailedText), nullptr, nullptr);
        popups->popup_index = PopupIndex::Notice;
        popups->Popup_Push();
        return;
    }
    const ShopProduct* product = TableDataManager::Instance()->FindShopProduct(asked);
    if (!product) {
        engine::LogError("Shop: granted " + asked + ", which the shop does not sell; nothing is paid");
        return;
    }
    GrantPurchase(*product, shop);
}

// Pays through one of two paths. A visible shop uses GoldSetting and its count-up; if it is hidden
// or gone, the gold goes straight to the record, its stored copy and the map HUD.
void ShopPop::GrantPurchase(const ShopProduct& product, engine::Ref<ShopPop> shop) {
    engine::Log("Shop: " + product.id + " pays " + std::to_string(product.gold) + " gold");
    if (ShopPop* s = shop.Get(); s && s->gameObject().activeInHierarchy()) {
        s->GoldSetting(product.gold);
    } else if (GameManager* gm = GameManager::Instance()) {
        gm->m_GameData.MyGold = engine::AddToCounter(gm->m_GameData.MyGold, product.gold);
        Prefs::SetInt("MyGold", gm->m_GameData.MyGold);
        if (WorldMapUI* hud = WorldMapUI::Instance()) hud->GoldRefresh();
    }
    Prefs::Save(); // a paid purchase survives a crash
}

// ---- close ----------------------------------------------------------------------------------

void ShopPop::ExitClick() {
    // Set first, so BuyClick refuses taps while the popup slides away.
    closing_ = true;
    if (!OnStage()) {
        MoveToBottom();
        return;
    }
    // Over a stage the game has to resume: the flag is set before ComeBackGame, and the result
    // popup, if there is one, then checks what was bought.
    if (GameManager* gm = GameManager::Instance()) gm->resumechk = true;
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
    if (GameResultPop* result = Popup_Manager::INSTANCE()->GetPopup<GameResultPop>(PopupIndex::Result)) result->CheckPurchase();
}

void ShopPop::OnDisable() {
    // Hiding can interrupt a count-up. It is stopped, its amount dropped and the label set to the
    // full total, so the next opening starts from a settled state.
    StopRoutine(countUp_);
    addmoney = 0;
    ResetGoldLabel();
    // The banner is asked for again only when the shop was covering a stage.
    if (OnStage())
        if (AdManager* ads = AdManager::Live()) ads->ShowBanner(true);
}
