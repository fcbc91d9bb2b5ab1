/*
 * Turns a watched ad into the reward of the current schedule row. A tap runs from freecoinclick
 * through TapAllowed and Ad_Show to AdsRewardResult, which starts the cool-down first and then
 * pays gold or opens the daily reward popup. TimeManager's freecoinchk is the state the steps
 * share: it blocks taps, picks the look and stops a second payment. TimeManager reports back
 * through two static callbacks, set in OnEnable, that refresh the countdown and the ready look.
 */
#include "ui/meta/FreeCoinMovie.h"

#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/Label.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "ui/ingame/PopupIndex.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/worldmap/WorldMapUI.h"

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int kGoldRow = 0;
constexpr int kBoosterRow = 1;
} // namespace

bool FreeCoinMovie::BoardBusy() {
    const MatchManager* match = MatchManager::Instance();
    if (!match) return false;
    // Both conditions are needed: a cleared game does not count as busy even when its step is
    // something other than Wait.
    return match->m_StepType != StepType::Wait && match->m_MatchState != MatchState::GameClear;
}

const FreeReward& FreeCoinMovie::CurrentRow() {
    const GameManager* gm = GameManager::Instance();
    // Without a game manager the first row, index 0, is used.
    return TableDataManager::Instance()->FreeRewardAt(gm ? gm->m_GameData.FreeRewardnowindex : 0);
}

std::optional<int> FreeCoinMovie::BoosterIndex(const FreeReward& row) {
    if (row.kind >= 1 && row.kind <= 3) return row.kind - 1;
    engine::LogWarning("Free coin row " + std::to_string(row.index) + " names booster kind " + std::to_string(row.kind) +
                       ", outside 1..3; nothing is paid");
    return std::nullopt;
}

std::string FreeCoinMovie::StartCoolDown() {
    TimeManager* time = TimeManager::Instance();
    // Widened to 64 bits before multiplying, because a 32-bit product would overflow above 214
    // seconds. A cool-down of 300 seconds adds 3,000,000,000 ticks.
    const int64_t end = TimeManager::NowTicks() + static_cast<int64_t>(CurrentRow().cooltime) * kTicksPerSecond;
    time->m_freecointime = end;
    time->freecoinchk = true;
    // The stored value is the absolute end, not the time left, so it stays right however long the
    // game is closed.
    SecurityPlayerPrefs::SetLong("FreeCoinTime", end);
    return time->RefreshTimer(end, 3).value_or("");
}

// Each of the three widgets may be null and is then skipped. The two animator bools are set as
// opposites, so the idle and stopped states are not both asked for.
void FreeCoinMovie::ShowReady(engine::GameObject* button, engine::Label* time, engine::GameObject* glow, bool ready) {
    if (auto* ani = button ? button->GetComponent<engine::Animator>() : nullptr) {
        ani->SetBool("IDLE_ANI", ready);
        ani->SetBool("IDLE_STOP", !ready);
    }
    if (glow) glow->SetActive(ready);
    if (time) time->gameObject().SetActive(!ready);
}

void FreeCoinMovie::OnEnable() {
    FreeCoinSetting();
    const engine::Ref<FreeCoinMovie> self(this);
    // The callbacks are static, so the button enabled last replaces the earlier target. Through
    // the Ref, a call that comes after this button is destroyed does nothing.
    TimeManager::FreeCoinDisplay = [self] {
        if (FreeCoinMovie* m = self.Get()) m->freecoindisplay();
    };
    TimeManager::FreeCoinTimeDisplay = [self](const std::string& text) {
        if (FreeCoinMovie* m = self.Get()) m->freecointimedisplay(text);
    };
}

void FreeCoinMovie::OnDisable() { TimeManager::FreeCoinDisplay = nullptr; }

void FreeCoinMovie::SettingLook(engine::GameObject* button, engine::Label* time, engine::GameObject* glow) {
    if (AdManager::Instance()->IsAdReady()) {
        ShowReady(button, time, glow, !TimeManager::Instance()->freecoinchk);
        return;
    }
    // Unlike ShowReady, this branch leaves the countdown label as it stands, shown or hidden.
    if (auto* ani = button ? button->GetComponent<engine::Animator>() : nullptr) {
        ani->SetBool("IDLE_STOP", true);
        ani->SetBool("IDLE_ANI", false);
    }
    if (glow) glow->SetActive(false);
}

bool FreeCoinMovie::TapAllowed() {
    const GameManager* gm = GameManager::Instance();
    // A missing board lets the tap through, but a missing game manager refuses it.
    return !BoardBusy() && gm && gm->m_isTouch && !TimeManager::Instance()->freecoinchk;
}

void FreeCoinMovie::FreeCoinSetting() { SettingLook(freecoin.Get(), freecointime.Get(), freecoineffect.Get()); }

void FreeCoinMovie::freecoinclick() {
    if (!TapAllowed() || adPending_) return;
    const engine::Ref<FreeCoinMovie> self(this);
    const auto done = [self](bool success) {
        if (FreeCoinMovie* m = self.Get()) m->AdsRewardResult(success);
    };
    // A false result from Ad_Show leaves the button open for another tap; otherwise
    // AdsRewardResult clears the flag, whether the ad succeeded or not.
    adPending_ = AdManager::Instance()->Ad_Show(done, nullptr, FB_EVENT_NAME::NONE, FB_EVENT_PARAM_NAME::NONE, "freecoin");
}

void FreeCoinMovie::freecoinlistclick() {
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->m_isTouch) return;
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    // The index is set before Popup_Push, which takes no argument saying which popup to open. A
    // running cool-down does not block the list.
    popups->popup_index = PopupIndex::FreeRewardList;
    popups->Popup_Push();
}

void FreeCoinMovie::AdsRewardResult(bool success) {
    adPending_ = false;
    // One payment per cool-down: a second completion finds the cool-down running.
    if (!success || TimeManager::Instance()->freecoinchk) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Copied, so the payment below uses the row of the watched ad whatever the calls in between
    // change.
    const FreeReward row = CurrentRow();
    // Sets freecoinchk before anything is paid, so a repeated completion is turned away by the
    // check above.
    VideoRewardResultSetting();
    gm->m_adsRewardchk = false;
    freecointimedisplay(StartCoolDown());
    if (row.type == kGoldRow) {
        GoldSetting(row.reward);
    } else if (row.type == kBoosterRow && BoosterIndex(row)) {
        // Must be set before the push, since DailyRewardPop::Init reads it to choose free-coin
        // mode. It was cleared above, so a gold row leaves it off.
        gm->m_adsRewardchk = true;
        Popup_Manager* popups = Popup_Manager::INSTANCE();
        popups->popup_index = PopupIndex::DailyReward;
        popups->Popup_Push();
    }
}

// Changes just the look. TapAllowed goes on refusing taps as long as freecoinchk is set.
void FreeCoinMovie::freecoindisplay() { ShowReady(freecoin.Get(), freecointime.Get(), freecoineffect.Get(), true); }

void FreeCoinMovie::VideoRewardResultSetting() {
    TimeManager::Instance()->freecoinchk = true;
    ShowReady(freecoin.Get(), freecointime.Get(), freecoineffect.Get(), false);
}

void FreeCoinMovie::freecointimedisplay(const std::string& time) {
    if (engine::Label* l = freecointime.Get()) l->SetText(time);
}

void FreeCoinMovie::GoldSetting(int amount) {
    if (WorldMapUI* hud = WorldMapUI::Instance()) {
        hud->GoldSetting(amount); // pays, stores and counts up on the map
        // The map has paid and stored the gold by now; going on would pay it twice.
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->m_GameData.MyGold += amount;
    SecurityPlayerPrefs::SetInt("MyGold", gm->m_GameData.MyGold);
}
