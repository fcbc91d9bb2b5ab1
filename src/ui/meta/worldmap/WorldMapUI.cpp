/*
 * Runs the world map's gold and star labels, its buttons and the gold reward. A reward goes
 * through GoldSetting, which stores the new total first and then locks touch for the animation;
 * CO_RewardAni passes the amount on to the open shop or to this class's own count-up. Both ways
 * end by unlocking touch and calling NextMovechk, which does the stage work WorldmapStart put off
 * for a daily reward. nowMoney and addmoney are shared by these steps, so one count-up runs at a
 * time.
 */
#include "ui/meta/worldmap/WorldMapUI.h"

#include "effects/SoundManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/render/Label.h"
#include "shell/GameManager.h"
#include "shell/SSD.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "ui/ingame/NoticePop.h"
#include "ui/ingame/PopupIndex.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/ShopPop.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/ButtonAniManager.h"

#include <algorithm>
#include <charconv>
#include <utility>


namespace {
using Prefs = SecurityPlayerPrefs;
constexpr int kBossOpensAt = 50;
constexpr int kBossLockedText = 717;
// Levels up to 4 open the mission popup and level 5 the reward; a higher level opens neither.
constexpr int kLastMissionLevel = 4;
constexpr int kMissionRewardLevel = 5;

// False without a GameManager, so click handlers that pass this test can use the instance
// unchecked.
bool TouchOn() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->m_isTouch;
}

constexpr float kRewardAniSeconds = 0.5f;
constexpr float kCountUpFont = 40;
constexpr float kGoldFont = 26;
} // namespace

void WorldMapUI::OnCreate() {
    if (StageItemManager* list = StageItemManager::Instance())
        list->OnTotalNowStageVisible.Add(this, &WorldMapUI::SetWorldMapUIState);
}

// Keeps the count short, as one step is taken per frame: 99 takes 5 frames, 5000 takes 25 and
// 499999 takes 50. Mind the borders: 5000 still steps by 200, but 50000 already by 10000.
int WorldMapUI::CountUpStep(int amount) {
    if (amount < 100) return 20;
    if (amount < 500) return 50;
    if (amount <= 5000) return 200;
    if (amount < 50000) return 1000;
    if (amount <= 499999) return 10000;
    return 50000;
}

void WorldMapUI::WorldmapStart() {
    GameManager* gm = GameManager::Instance();
    StageItemManager* list = StageItemManager::Instance();
    if (!gm || !list) return;
    // While a daily reward is pending, stars and selection wait; NextMovechk sets the stars of a
    // newly cleared stage later.
    if (!gm->dailyrewardchk) {
        if (gm->newstageclear) list->StageStarSetting(list->rewardstar);
        else list->PlayCurrentSelectStageItem();
    }
    // Better stars on a stage cleared before. A new clear is left out, as its stars are set above
    // or in NextMovechk.
    if (list->stagestarchange && !gm->newstageclear) list->StageStarSetting(list->rewardstar);
    list->RefillRows();
    list->stagestarchange = false;
}

void WorldMapUI::NextMovechk() {
    GameManager* gm = GameManager::Instance();
    StageItemManager* list = StageItemManager::Instance();
    if (!gm || !list || !gm->dailyrewardchk) return;
    // Cleared first, so the postponed work runs once however many count-ups end here.
    gm->dailyrewardchk = false;
    if (gm->newstageclear) {
        list->StageStarSetting(list->rewardstar);
        list->RefillRows();
    }
}

void WorldMapUI::GoldRefresh() {
    if (engine::Label* l = MyGold.Get())
        if (const GameManager* gm = GameManager::Instance()) l->SetText(std::to_string(gm->m_GameData.MyGold));
}

void WorldMapUI::StarReFresh() {
    if (engine::Label* l = MyStar.Get())
        if (const GameManager* gm = GameManager::Instance()) l->SetText(std::to_string(gm->m_GameData.MyStar));
}

void WorldMapUI::GoldSetting(int amount) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    nowMoney = gm->m_GameData.MyGold;
    gm->m_GameData.MyGold = engine::AddToCounter(gm->m_GameData.MyGold, amount);
    addmoney = amount;
    // Total and store are up to date before the animation starts; what follows only changes what
    // the label shows.
    Prefs::SetInt("MyGold", gm->m_GameData.MyGold);
    GoldRewardAnimation();
}

void WorldMapUI::GoldRewardAnimation() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->GetGameState() != GAMESTATE::WorldMap) return;
    // Touch stays off until the count-up ends, here or through the shop branch, so each way out
    // has to turn it on again.
    gm->m_isTouch = false;
    if (engine::GameObject* ani = dailyrewardgold.Get()) ani->SetActive(true);
    StartRoutine(CO_RewardAni());
}

// The gold reward animation; its end counts the gold up (or the shop does, when open).
engine::Routine WorldMapUI::CO_RewardAni() {
    co_await engine::WaitSeconds(kRewardAniSeconds);
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    ShopPop* shop = popups->shoppopchk ? popups->GetPopup<ShopPop>(PopupIndex::Shop) : nullptr;
    if (!shop) {
        AddMyGold();
        co_return;
    }
    // The open shop counts the gold up in its own label; the map's shows the total at once.
    if (engine::GameObject* ani = dailyrewardgold.Get()) ani->SetActive(false);
    // Hands the amount over and zeroes it here, so it isn't counted twice.
    shop->addmoney = std::exchange(addmoney, 0);
    shop->AddMyGold();
    GoldRefresh();
    if (GameManager* gm = GameManager::Instance()) gm->m_isTouch = true;
    NextMovechk();
}

void WorldMapUI::AddMyGold() {
    if (engine::GameObject* ani = dailyrewardgold.Get()) ani->SetActive(false);
    engine::Label* label = MyGold.Get();
    if (label) {
        orgColor = label->color();
        label->fontSize = kCountUpFont;
    }
    // Counts from the old total up to the stored one: with 1200 stored and 200 added it starts at
    // 1000.
    if (const GameManager* gm = GameManager::Instance()) nowMoney = gm->m_GameData.MyGold - addmoney;
    Singleton<SoundManager>::Instance()->PlayEffect("coin");
    movegab = CountUpStep(addmoney);
    // A count still running would change the same two numbers, so it stops before the new one
    // starts.
    StopRoutine(countUp_);
    countUp_ = StartRoutine(CO_CountUp());
}

// The two numbers are references, so their owner must outlive the routine; the label is looked up
// again each frame because it may be gone. The step must be above 0 or the loop never ends. With
// nothing to add, done runs at once.
engine::Routine WorldMapUI::CountUp(int& nowMoney, int& addmoney, int step, engine::Ref<engine::Label> label,
                                    std::function<void()> done) {
    while (addmoney > 0) {
        // The last step may overshoot: 130 in steps of 50 shows 150 more after three frames. The
        // caller's done sets the label right, as GoldRefresh does for the map.
        nowMoney += step;
        addmoney -= step;
        if (engine::Label* l = label.Get()) l->SetText(std::to_string(nowMoney));
        co_await engine::NextFrame{};
    }
    addmoney = 0;
    if (done) done();
}

engine::Routine WorldMapUI::CO_CountUp() {
    return CountUp(nowMoney, addmoney, movegab, MyGold, [this] {
        GoldRefresh();
        if (engine::Label* l = MyGold.Get()) {
            l->fontSize = kGoldFont;
            l->SetColor(orgColor);
        }
        if (GameManager* gm = GameManager::Instance()) gm->m_isTouch = true;
        NextMovechk();
    });
}

void WorldMapUI::SetWorldMapUIState(bool far) {
    engine::GameObject* button = MyPosition.Get();
    // Switches the button only on a change, so repeated reports of the same state do nothing.
    if (button && button->activeSelf() != far) button->SetActive(far);
}

void WorldMapUI::goldplusclick() {
    if (!TouchOn()) return;
    SoundManager::Instance()->PlayEffect("button_click");
    Popup_Manager::INSTANCE()->Popup_Push(PopupIndex::Shop);
    if (ButtonAniManager* b = goldplus.Get()) b->Init();
}

void WorldMapUI::MissionIconClick() {
    if (!TouchOn()) return;
    SoundManager::Instance()->PlayEffect("button_click");
    const int level = GameManager::Instance()->m_GameData.NowMissionLevel;
    if (level <= kLastMissionLevel) Popup_Manager::INSTANCE()->Popup_Push(PopupIndex::SpecialMission);
    else if (level == kMissionRewardLevel) Popup_Manager::INSTANCE()->Popup_Push(PopupIndex::MissionReward);
    if (ButtonAniManager* b = missionicon.Get()) b->Init();
}

void WorldMapUI::OnClickBossPopup() {
    const StageItemManager* list = StageItemManager::Instance();
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    if (list && list->CurrentStage >= kBossOpensAt) {
        // Both branches choose popup_index before the shared push at the end, which takes no
        // argument.
        _isAutoOpenBossPop = false;
        popups->popup_index = PopupIndex::Boss;
    } else {
        if (NoticePop* notice = popups->GetPopup<NoticePop>(PopupIndex::Notice))
            notice->notice_setting(TableDataManager::Instance()->GetLocalizeText(kBossLockedText), nullptr, nullptr);
        popups->popup_index = PopupIndex::Notice;
    }
    popups->Popup_Push();
}

void WorldMapUI::showUICheat(bool show) {
    const GameManager* gm = GameManager::Instance();
    // Needs cheat mode as well as the request; hiding works in either mode.
    if (engine::GameObject* panel = UI_cheat.Get()) panel->SetActive(gm && gm->isCheatModeOn && show);
}

void WorldMapUI::cheatClearStage(const std::string& value) {
    GameManager* gm = GameManager::Instance();
    // Deletes the whole store: never outside cheat mode.
    if (!gm || !gm->isCheatModeOn) return;
    int parsed = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The whole text must be a number: an empty one, "12a" or " 12" is ignored.
    if (ec != std::errc{} || end != value.data() + value.size()) return;
    // The number typed is the stage to play next: 51 clears stages 1 to 50, and 1 leaves nothing
    // to clear.
    int n = parsed - 1;
    if (n <= 0) return;
    const int max = StageItemManager::Instance() ? StageItemManager::Instance()->MaxStage : 292;
    n = std::min(n, max);
    Prefs::DeleteAll();
    Prefs::SetInt("CurrentStage", n);
    gm->m_GameData.MyGold = 10000;
    Prefs::SetInt("MyGold", 10000);
    for (int stage = 1; stage <= n; ++stage) {
        // Reads the record first, so the fields not set here keep their values when it is saved.
        SSD record = gm->m_GameData.SSD_GetData(stage);
        record.BestScore = 9999;
        record.BestStartCnt = 3;
        gm->m_GameData.SetBestStarCount(stage, 3, false);
        gm->m_GameData.SSD_Save(stage, record);
    }
    // Saved before the quit is requested, so the new progress is written out first.
    Prefs::Save();
    engine::Engine::Current().RequestQuit();
}
