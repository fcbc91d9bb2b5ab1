/*
 * Runs one opening of a prize box from tap to payout and writes the results to the player's record
 * and the stored values. Init resets the opening and loads the star price of the current row,
 * ReSetCallback ties the popup's buttons to this object, and a tap on the box draws two prizes a
 * frame later. An ad may then double the counts before one of the two take methods pays them and
 * calls Init again. _Str_RandomItem carries the state between these steps: empty means nothing is
 * drawn or the prizes are already taken, so drawing, doubling and taking all test it.
 */
#include "ui/meta/StarRewardBox.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Label.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/UI_StarRewardPopup.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <charconv>

namespace {
using Prefs = SecurityPlayerPrefs;
// Index into popup_list of the entry whose first child holds the popup component.
constexpr int kStarRewardEntry = 44;

GameData* Record() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->m_GameData : nullptr;
}

std::string Progress(int have, int need) { return std::to_string(have) + "/" + std::to_string(need); }
} // namespace

// Every kind that can be drawn needs a non-empty name here, because an empty _Str_RandomItem reads
// as "nothing drawn" and the take methods would then pay nothing.
const char* StarRewardBox::PrizeSprite(RandomItemType t) {
    switch (t) {
    case RandomItemType::Gold: return "gold_02";
    case RandomItemType::Hammer: return "hammer";
    case RandomItemType::Bomb: return "bomb";
    case RandomItemType::Rainbow: return "thunder";
    default: return "";
    }
}

const char* StarRewardBox::PrizeName(RandomItemType t) {
    switch (t) {
    case RandomItemType::Gold: return "Gold";
    case RandomItemType::Hammer: return "Hammer";
    case RandomItemType::Bomb: return "Bomb";
    case RandomItemType::Rainbow: return "Rainbow";
    default: return "Max";
    }
}

// Looks the popup up once and keeps a Ref; when that Ref yields null the lookup runs again. The
// result can be null, so callers check it.
UI_StarRewardPopup* StarRewardBox::Popup() {
    if (UI_StarRewardPopup* p = _StarRewardPopup.Get()) return p;
    engine::GameObject* entry = Popup_Manager::INSTANCE()->popup_list[kStarRewardEntry].Get();
    if (!entry || entry->transform().childCount() == 0) return nullptr;
    auto* p = entry->transform().GetChild(0)->gameObject().GetComponent<UI_StarRewardPopup>();
    _StarRewardPopup = engine::Ref<UI_StarRewardPopup>(p);
    return p;
}

// Parses the price back from _RequestStartCount, so that string must be set for the current row
// first. Text without a leading number, or one too large for int, gives 0.
int StarRewardBox::Threshold() const {
    int need = 0;
    const auto [end, ec] = std::from_chars(_RequestStartCount.data(), _RequestStartCount.data() + _RequestStartCount.size(), need);
    return ec == std::errc{} ? need : 0;
}

void StarRewardBox::Init(bool isADReward) {
    _AdReward = isADReward;
    const GameData* d = Record();
    const auto& rows = TableDataManager::Instance()->m_StarRewardlist;
    _CurIndex = TableDataManager::CheckedIndex(d ? d->MyRewardStarIndex : 0, rows.size(), "StarReward");
    if (UI_StarRewardPopup* p = Popup()) {
        if (engine::Transform* entry = p->transform().parent()) entry->gameObject().SetActive(false);
        p->Init();
    }
    _RewardItemCount = _RewardItemCount_2 = 1;
    _Str_RandomItem.clear();
    _Str_RandomItem_2.clear();
    // Lets OnClickReward show the popup again; it stays blocked from one showing until the next
    // Init.
    _isEnd = true;
    adAsked_ = false;
    _CurStartCount = std::to_string(d ? d->MyRewardStar : 0);
    _RequestStartCount = std::to_string(TableDataManager::Instance()->StarRewardAt(_CurIndex).value);
    if (!_AdReward)
        if (engine::Label* l = _StartCountLabel.Get()) l->SetText(_CurStartCount + "/" + _RequestStartCount);
}

void StarRewardBox::ReSetCallback(bool isADReward) {
    UI_StarRewardPopup* p = Popup();
    if (!p) return;
    // The popup may outlive this box, so its callbacks hold a Ref and do nothing once the box is
    // gone.
    const engine::Ref<StarRewardBox> self(this);
    const auto call = [self](void (StarRewardBox::*fn)()) {
        return [self, fn] {
            if (StarRewardBox* box = self.Get()) (box->*fn)();
        };
    };
    p->SetCallback(call(&StarRewardBox::OnClickOpenBox),
                   call(isADReward ? &StarRewardBox::GetADReward : &StarRewardBox::GetReward),
                   call(&StarRewardBox::OnClickADReward));
}

void StarRewardBox::SetStarCountLabel(int count) {
    // Refreshed before Threshold() parses it; a count of 7 against a price of 20 shows "7/20".
    _RequestStartCount = std::to_string(TableDataManager::Instance()->StarRewardAt(_CurIndex).value);
    if (engine::Label* l = _StartCountLabel.Get()) l->SetText(Progress(count, Threshold()));
}

bool StarRewardBox::isRewardReady() const {
    const GameData* d = Record();
    return d && d->MyRewardStar >= TableDataManager::Instance()->StarRewardAt(_CurIndex).value;
}

void StarRewardBox::OnClickReward(bool isAD) {
    const GameData* d = Record();
    if (!d) return;
    _CurStartCount = std::to_string(d->MyRewardStar);
    if (!isAD && d->MyRewardStar < Threshold()) return;
    if (!_isEnd) return;
    _isEnd = false;
    if (UI_StarRewardPopup* p = Popup())
        if (engine::Transform* entry = p->transform().parent()) entry->gameObject().SetActive(true);
}

void StarRewardBox::OnClickOpenBox() {
    if (!_Str_RandomItem.empty()) return; // this opening has drawn its prizes
    StartRoutine(CO_Open());
}

engine::Routine StarRewardBox::CO_Open() {
    co_await engine::NextFrame{};
    UI_StarRewardPopup* p = Popup();
    // Two taps within one frame both pass the test in OnClickOpenBox; testing again after the wait
    // stops the second routine from drawing over the first one's prizes.
    if (!p || !_Str_RandomItem.empty()) co_return;
    if (engine::Transform* entry = p->transform().parent()) entry->gameObject().SetActive(true);
    RandomItem();
    p->OpenBox(_Str_RandomItem, _Str_RandomItem_2, _RewardItemCount, _RewardItemCount_2);
}

void StarRewardBox::RandomItem() {
    // The two draws are independent, so both prizes can be the same kind.
    _RandomItem = static_cast<RandomItemType>(engine::Random::Range(0, 4));
    _RandomItem_2 = static_cast<RandomItemType>(engine::Random::Range(0, 4));
    engine::Log(std::string("RandomItem: ") + PrizeName(_RandomItem));
    engine::Log(std::string("_RandomItem_2: ") + PrizeName(_RandomItem_2));
    _RewardItemCount = PrizeCount(_RandomItem);
    _RewardItemCount_2 = PrizeCount(_RandomItem_2);
    _Str_RandomItem = PrizeSprite(_RandomItem);
    _Str_RandomItem_2 = PrizeSprite(_RandomItem_2);
}

void StarRewardBox::OnClickADReward() {
    if (adAsked_ || _Str_RandomItem.empty()) return;
    const engine::Ref<StarRewardBox> self(this);
    const auto done = [self](bool success) {
        if (StarRewardBox* box = self.Get()) box->EndAdCallback(success);
    };
    // A false result leaves the button usable for another try. After a successful ad the flag is
    // not cleared until Init, so the same opening is not doubled again.
    adAsked_ = AdManager::Instance()->Ad_Show(done, nullptr, FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, "RewardBoxAD");
}

void StarRewardBox::EndAdCallback(bool success) {
    if (!success) {
        adAsked_ = false;
        return;
    }
    if (_Str_RandomItem.empty()) return; // taken while the ad played
    // Doubles the counts that the take methods will pay: 100 gold becomes 200, one booster becomes
    // 2.
    _RewardItemCount *= 2;
    _RewardItemCount_2 *= 2;
    if (UI_StarRewardPopup* p = Popup()) p->SetAdResult(_RewardItemCount, _RewardItemCount_2);
    FirebaseManager::Instance()->logEvent(FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, std::string("RewardBoxAD"), -1);
}

bool StarRewardBox::Pay(RandomItemType t, int count) {
    GameData* d = Record();
    if (!d) return false;
    if (t == RandomItemType::Gold) {
        d->MyGold += count;
        Prefs::SetInt("MyGold", d->MyGold);
        if (WorldMapUI* hud = WorldMapUI::Instance()) hud->GoldRefresh();
        return true;
    }
    // Boosters are stored from 0 while the enum has Gold at 0, so Hammer goes to "MyItem0" and
    // Rainbow to "MyItem2". Max gives 3 and is refused.
    const int index = static_cast<int>(t) - 1;
    if (index < 0 || index > 2) return false;
    // A shorter list grows with zeros: size 1 and index 2 resize it to 3.
    if (static_cast<int>(d->MyItemCnt.size()) <= index) d->MyItemCnt.resize(index + 1, 0);
    d->MyItemCnt[index] += count;
    Prefs::SetInt("MyItem" + std::to_string(index), d->MyItemCnt[index]);
    return false;
}

void StarRewardBox::GetReward() {
    GameData* d = Record();
    // Only prizes this opening drew, and only while the stars they cost are there.
    if (!d || _Str_RandomItem.empty() || d->MyRewardStar < Threshold()) return;
    // Cleared before paying, so a second tap on the take button finds nothing to pay.
    _Str_RandomItem.clear();
    // Must come before Init, which replaces the price with the next row's. With 25 stars and a
    // price of 20, 5 remain.
    d->MyRewardStar -= Threshold();
    Pay(_RandomItem, _RewardItemCount);
    Pay(_RandomItem_2, _RewardItemCount_2);
    Prefs::SetInt("MyRewardStar", d->MyRewardStar);
    const int rows = static_cast<int>(TableDataManager::Instance()->m_StarRewardlist.size());
    _CurIndex += 1;
    // With 10 rows, taking at index 9 gives 10, which is set back to 9; an empty table gives 0.
    if (_CurIndex >= rows) _CurIndex = rows > 0 ? rows - 1 : 0;
    d->MyRewardStarIndex = _CurIndex;
    Prefs::SetInt(RewardIndexKey, _CurIndex);
    Prefs::Save();
    // Runs after the payment because it resets both counts to 1, and before the callback so that
    // the callback sees the new row.
    Init(_AdReward);
    // The member is emptied before the call, so the callback runs once and may set a new one for
    // the next opening.
    if (auto callback = std::exchange(_EndRewardCallback, nullptr)) callback();
}

void StarRewardBox::GetADReward() {
    if (_Str_RandomItem.empty()) return;
    _Str_RandomItem.clear();
    // Pay's result picks the sound for each prize: "coin" for gold, "4m" for a booster.
    for (const auto& [t, n] : {std::pair{_RandomItem, _RewardItemCount}, std::pair{_RandomItem_2, _RewardItemCount_2}})
        SoundManager::Instance()->PlayEffect(Pay(t, n) ? "coin" : "4m");
    Init(_AdReward);
    if (auto callback = std::exchange(_EndADRewardCallback, nullptr)) callback();
}
