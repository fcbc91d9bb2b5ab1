/*
 * Shows one reward per opening, in one of two modes that Init picks from m_adsRewardchk of
 * GameManager. In hot-time mode the drawn row just fills DailyRewardtype, DailyRewardcnt and
 * itemtype, which wait for whoever pays them out; a watched ad doubles the count before that. In
 * free-coin mode AdsReward adds the booster to the stock and stores it at once, with no ad
 * offered. Awake builds the widgets and Init resets them together with the paid, adAsked_ and
 * doubled_ flags, so the same popup object can be opened again.
 */
#include "ui/meta/DailyRewardPop.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/meta/FreeCoinMovie.h"
#include "ui/meta/MetaSprites.h"
#include "ui/meta/StageItemManager.h"

namespace {
constexpr const char* kBoosterSprites[] = {"item_01", "item_02", "item_03"};
} // namespace

void DailyRewardPop::Awake() {
    StandInPop::Awake();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    DailyRewardSpr = engine::Ref<engine::UISprite>(
        PopupWidgets::AddSprite(window, "DailyRewardSpr", PopupSprites::White, {0, 40}, {96, 96}, 3));
    DailyRewardLabel = engine::Ref<engine::Label>(PopupWidgets::AddLabel(window, "DailyRewardLabel", "", {0, -30}, 30, 4));
    RewardCover = engine::Ref<engine::GameObject>(
        &PopupWidgets::AddSprite(window, "RewardCover", PopupSprites::Check, {70, 80}, {40, 40}, 5)->gameObject());
    engine::GameObject* ok = PopupWidgets::AddButton(window, "DailyRewardOk", PopupSprites::ButtonGreen, " ", {-90, -130},
                                                     {150, 56}, 5, [this] { BackButtonClick(); });
    button = engine::Ref<engine::Label>(ok->GetComponentInChildren<engine::Label>());
    AdsRewardBtn = engine::Ref<engine::GameObject>(PopupWidgets::AddButton(
        window, "OnClickAddReward", PopupSprites::ButtonOrange, "AD x2", {90, -130}, {150, 56}, 5, [this] { OnClickAddReward(); }));
}

void DailyRewardPop::SetPicture(const std::string& name) {
    spriteName = name;
    if (engine::UISprite* s = DailyRewardSpr.Get()) {
        s->SetSprite(MetaSprites::For(name));
        s->gameObject().SetActive(true);
    }
}

void DailyRewardPop::Init() {
    paid = false;
    adAsked_ = false;
    doubled_ = false;
    // A wait left over from an earlier showing would otherwise bring up the ad button in this one,
    // even in free-coin mode, where it must stay hidden.
    StopRoutine(waiting_);
    const GameManager* gm = GameManager::Instance();
    const bool freeCoin = gm && gm->m_adsRewardchk;
    titleText = PopupTexts::GetLocalizeText(freeCoin ? kFreeCoinTitle : kHotTimeTitle);
    StandInPop::Init();
    if (engine::GameObject* cover = RewardCover.Get()) cover->SetActive(false);
    if (engine::Label* l = button.Get()) l->SetText(PopupTexts::GetLocalizeText(kButtonText));
    if (freeCoin) {
        AdsReward();
        if (engine::GameObject* ad = AdsRewardBtn.Get()) ad->SetActive(false);
    } else {
        DailyRewardSetting(engine::Random::Range(0, kDrawRows));
        if (AdManager::Instance()->IsAdReady()) {
            ShowAdButton();
        } else {
            if (engine::GameObject* ad = AdsRewardBtn.Get()) ad->SetActive(false);
            // With no ad ready the button stays hidden until the routine shows it. The handle is
            // kept so that the next Init can stop the wait.
            waiting_ = StartRoutine(WaitingForAD());
        }
    }
    LayOut();
}

void DailyRewardPop::DailyRewardSetting(int row) {
    const DailyReward& r = TableDataManager::Instance()->DailyRewardAt(row);
    DailyRewardtype = r.type;
    if (engine::UISprite* s = DailyRewardSpr.Get()) s->gameObject().SetActive(true);
    engine::Label* label = DailyRewardLabel.Get();
    if (r.type == 1) {
        DailyRewardcnt = 1;
        itemtype = r.reward1;
        // The index must fit kBoosterSprites before it is used. Booster 2 shows "item_03" and text
        // 48 + 2 = 50.
        if (itemtype >= 0 && itemtype < 3) {
            SetPicture(kBoosterSprites[itemtype]);
            if (label) label->SetText(PopupTexts::GetLocalizeText(itemtype + kFirstBoosterName));
        } else {
            engine::LogWarning("Daily reward row " + std::to_string(row) + " names booster " + std::to_string(itemtype) +
                               ", outside 0..2; it pays nothing");
        }
    } else if (r.type == 0) {
        SetPicture("gold_02");
        // The comparison is strict: at Totalnow() 20 the row still gives reward1, from 21 on it
        // gives reward2.
        DailyRewardcnt = StageItemManager::Totalnow() > kSecondRewardAfter ? r.reward2 : r.reward1;
        if (label) label->SetText(std::to_string(DailyRewardcnt));
    }
}

// Reads the current schedule row itself, so FreeRewardnowindex must still name the row whose ad
// was watched when the popup opens. The amount is one booster, whatever row.reward says.
void DailyRewardPop::AdsReward() {
    GameManager* gm = GameManager::Instance();
    const FreeReward& row = FreeCoinMovie::CurrentRow();
    const auto index = FreeCoinMovie::BoosterIndex(row);
    // Leaves before anything is changed or stored when there is no game manager or the row's kind
    // is outside 1..3.
    if (!gm || !index) return;
    auto& stock = gm->m_GameData.MyItemCnt;
    // The stock may be shorter than the booster's index. With one entry and index 2 it grows to
    // three, the new ones starting at 0, so the write below stays in bounds.
    if (*index >= static_cast<int>(stock.size())) stock.resize(*index + 1, 0);
    stock[*index] += 1;
    // Stores the new total, not the increase, under "MyItem0" to "MyItem2".
    SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(*index), stock[*index]);
    SetPicture(kBoosterSprites[*index]);
    // kind counts from 1, hence the - 1: kind 1 gives text 48, the same name DailyRewardSetting
    // shows for itemtype 0.
    if (engine::Label* label = DailyRewardLabel.Get()) label->SetText(PopupTexts::GetLocalizeText(row.kind + kFirstBoosterName - 1));
}

// Both ways to the button, at once from Init or later from WaitingForAD, come through here, so
// each appearance logs one exposure event.
void DailyRewardPop::ShowAdButton() {
    if (engine::GameObject* ad = AdsRewardBtn.Get()) ad->SetActive(true);
    FirebaseManager::Instance()->logEvent(FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, std::string("hottime_exposure"), -1);
}

void DailyRewardPop::LayOut() {
    // The reward grid is one sprite and one label here: laid out where they stand.
}

engine::Routine DailyRewardPop::WaitingForAD() {
    const auto ready = [] { return AdManager::Instance()->IsAdReady(); };
    // Suspends here until an ad is ready. The lines below run later, so they look the widgets up
    // through their Refs again.
    co_await engine::WaitUntil(ready);
    if (engine::GameObject* cover = RewardCover.Get()) cover->SetActive(false);
    ShowAdButton();
    LayOut();
}

void DailyRewardPop::OnClickAddReward() {
    if (adAsked_ || paid) return;
    // The ad can finish after this popup is gone. The callback holds a Ref and checks it, where a
    // plain this would dangle.
    const engine::Ref<DailyRewardPop> self(this);
    const auto done = [self](bool success) {
        if (DailyRewardPop* pop = self.Get()) pop->EndADCallback(success);
    };
    // The flag takes Ad_Show's result: true blocks further taps while the ad is on its way, false
    // leaves the button usable.
    adAsked_ = AdManager::Instance()->Ad_Show(done, nullptr, FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, "hottime");
}

void DailyRewardPop::EndADCallback(bool success) {
    if (!success) {
        // A failed ad frees the button for another try. After a success adAsked_ stays set until
        // the next Init.
        adAsked_ = false;
        return;
    }
    if (paid || doubled_) return; // paid already, or doubled already: once per showing
    doubled_ = true;
    // Changes the pending count that is paid later: 100 gold becomes 200, one booster becomes 2.
    DailyRewardcnt *= 2;
    if (engine::Label* label = DailyRewardLabel.Get()) {
        // A booster's label holds its name, so the count is appended, as in "name x2"; a gold
        // label is just the number and is replaced.
        if (DailyRewardtype == 1) label->SetText(label->text() + " x" + std::to_string(DailyRewardcnt));
        else label->SetText(std::to_string(DailyRewardcnt));
    }
    if (engine::GameObject* cover = RewardCover.Get()) cover->SetActive(true);
    if (engine::GameObject* ad = AdsRewardBtn.Get()) ad->SetActive(false);
    LayOut();
}
