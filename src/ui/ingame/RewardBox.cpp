/*
 * Flies a gift balloon across the screen during a match and pays a reward for watching an ad.
 * Enabling the object rolls whether balloons come at all; Update then runs a clock and launches a
 * flight, which picks its reward in advance. A tap leads through the two-button popup to the ad,
 * whose result callback pays moves, a booster or gold from m_CurrentReward. isPaly and Count hold
 * the clock back, so isPaly has to be cleared before another flight can start.
 */
#include "ui/ingame/RewardBox.h"

#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Saturating.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "stages/MissionManager.h"
#include "stages/TutorialManager.h"
#include "ui/ingame/EndIcons.h"
#include "ui/ingame/OneButtonPopup.h"
#include "ui/ingame/PopupIndex.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/TwoButtonPopup.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <cctype>
#include <string>

namespace {
using engine::GameObject;

// Does nothing when the reference yields no object, so callers need no check of their own.
void Show(const engine::Ref<GameObject>& r, bool on) {
    if (GameObject* go = r.Get()) go->SetActive(on);
}

} // namespace

// Builds the box under parent and returns the component, which lives on the new object. The
// balloon and its shine hang below the shaft and so fly with it; the effects hang on the root and
// stay in place.
RewardBox* RewardBox::Attach(engine::Transform& parent) {
    EndIcons::Register();
    GameObject* root = GameObject::Create("RewardBox", &parent);
    root->SetActive(false); // enabled once its parts are there: the enable arms it
    auto* self = root->AddComponent<RewardBox>();
    GameObject* shaft = GameObject::Create("m_ShaftObj", &root->transform());
    self->m_ShaftObj = engine::Ref<GameObject>(shaft);
    engine::Ref<RewardBox> ref(self);
    GameObject* balloon = PopupWidgets::AddButton(shaft->transform(), "OnCLickButton", EndIcons::Gift, "", {0, 0},
                                                  {96, 96}, 30, [ref] {
                                                      if (RewardBox* b = ref.Get()) b->OnCLickButton();
                                                  });
    PopupWidgets::AddLabel(balloon->transform(), "AD", "AD", {0, -44}, 20, 31);
    self->m_RewardBoxObj = engine::Ref<GameObject>(balloon);
    engine::UISprite* shine =
        PopupWidgets::AddSprite(balloon->transform(), "Shine", PopupSprites::Sparkle, {0, 0}, {140, 140}, 29);
    self->Shine = engine::Ref<GameObject>(&shine->gameObject());
    // Spreads the effects 150 apart: index 0 at x -150, index 1 at 0, index 2 at 150. The index is
    // also the booster index RewardResult uses.
    for (size_t b = 0; b < self->ChshItemEffects.size(); ++b) {
        engine::UISprite* e = PopupWidgets::AddSprite(root->transform(), "ChshItemEffects" + std::to_string(b),
                                                      PopupSprites::Sparkle, {-150.0f + 150 * b, -380}, {120, 120}, 32);
        self->ChshItemEffects[b] = engine::Ref<GameObject>(&e->gameObject());
    }
    root->SetActive(true);
    return self;
}

void RewardBox::OnEnable() { Init(); }

// Runs at every enable, so a re-enabled box rolls again and draws a fresh delay, dropping the
// extensions earlier flights added.
void RewardBox::Init() {
    if (engine::Random::Range(0, 100) < Percentage) {
        m_Time = 0;
        Count = 0;
    } else {
        // A failed roll counts as all flights used, which makes Update return at once until a
        // later enable rolls better.
        Count = MaxCount;
    }
    // A flight left from before would go on moving the shaft that is put back at its start below.
    m_Sequence.Kill();
    m_StartDelayTiem = engine::Random::Range(m_StartDelayTiemMin, m_StartDelayTiemMax);
    if (GameObject* shaft = m_ShaftObj.Get()) shaft->transform().SetLocalPosition({kPathX, 0, 0});
    isPaly = false;
    Show(m_RewardBoxObj, false);
    CashItemEffectdisable();
}

void RewardBox::Update() {
    // The clock stands still during a flight and once the flights are used up.
    if (isPaly || Count >= MaxCount) return;
    if (const TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->isTutorial) return;
    m_Time += engine::Time::deltaTime;
    const MatchManager* match = MatchManager::Instance();
    // The clock keeps running while the board is busy, so an overdue balloon starts on the first
    // frame the match is playing and waiting.
    if (m_Time > static_cast<float>(m_StartDelayTiem) && match && match->m_StepType == StepType::Wait &&
        match->m_MatchState == MatchState::Playing)
        PlayRewardBox(false);
}

void RewardBox::PlayRewardBox(bool isMoveChoose) {
    m_Time = 0;
    m_Sequence.Kill();
    // Each flight makes the next wait longer: a delay of 20 with an extension of 10 gives 30, then
    // 40.
    m_StartDelayTiem += m_ExtensionDelayTiem;
    Show(m_RewardBoxObj, true);
    Show(Shine, true);
    isPaly = true;
    Count += 1;
    ChooseCurrentReward(isMoveChoose);
    // Both ends get a height between -100 and 100. Random values 0.75 and 0.25 give 50 and -50, so
    // the middle lies at height 0; its x is always 0.
    const engine::Vec3 from{kPathX, (engine::Random::Value() - 0.5f) * 200, 0};
    const engine::Vec3 to{-kPathX, (engine::Random::Value() - 0.5f) * 200, 0};
    const engine::Vec3 middle{(from.x + to.x) / 2, (from.y + to.y) / 2, 0};
    GameObject* shaft = m_ShaftObj.Get();
    if (!shaft) return;
    shaft->transform().SetLocalPosition(from);
    engine::Ref<RewardBox> self(this);
    m_Sequence = engine::Tweens::Sequence();
    // The second leg is placed at kOutAt on the sequence's own time, not after the first leg, so
    // kOutAt sets when the balloon leaves the middle.
    m_Sequence.Append(engine::DOLocalMove(shaft->transform(), middle, kFlightSeconds))
        .Insert(kOutAt, engine::DOLocalMove(shaft->transform(), to, kFlightSeconds))
        .SetTarget(this)
        .OnComplete([self] {
            if (RewardBox* b = self.Get()) {
                b->Hide();
                b->isPaly = false;
            }
        });
    FirebaseManager::Instance()->logEvent(FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location,
                                          std::string("adballoon_exposure"), -1);
}

// Weighted pick by running sums, which are also written back into the rows. Rates 50, 30, 20 give
// 50, 80, 100; r = 60 takes the second row, the first whose sum exceeds it. The strict comparison
// keeps a leading row of rate 0 from winning at r = 0. The result points into rows, or is null
// when there are none.
const FreeBox* RewardBox::RewardAt(std::vector<FreeBox>& rows, bool isMoveChoose, int r) {
    if (rows.empty()) return nullptr;
    int sum = 0;
    for (FreeBox& row : rows) {
        sum += isMoveChoose ? row.rate2 : row.rate1;
        (isMoveChoose ? row.accumulateRate2 : row.accumulateRate1) = sum;
    }
    for (const FreeBox& row : rows)
        if ((isMoveChoose ? row.accumulateRate2 : row.accumulateRate1) > r) return &row;
    // Reached when r is not below the total, as when all rates are 0.
    return &rows.back();
}

void RewardBox::ChooseCurrentReward(bool isMoveChoose) {
    std::vector<FreeBox>& rows = TableDataManager::Instance()->m_FreeBoxlist;
    int sum = 0;
    for (const FreeBox& row : rows) sum += isMoveChoose ? row.rate2 : row.rate1;
    const int r = sum > 0 ? engine::Random::Range(0, sum) : 0;
    // Copies the row, since payment comes only after the popup and the ad. An empty table leaves
    // the previous reward in place.
    if (const FreeBox* row = RewardAt(rows, isMoveChoose, r)) m_CurrentReward = *row;
    else engine::LogError("RewardBox: the free-box table is empty");
}

void RewardBox::OnCLickButton() {
    // The popup takes its texts, picture and actions from these statics, so they are filled before
    // the push.
    TwoButtonPopup::TitleIndex = 239;
    TwoButtonPopup::NoticeIndex = 240;
    TwoButtonPopup::Count = m_CurrentReward.reward;
    TwoButtonPopup::ImageName = m_CurrentReward.kind;
    engine::Ref<RewardBox> self(this);
    TwoButtonPopup::OKButtonAction = [self] {
        if (RewardBox* b = self.Get()) b->ShowAd();
    };
    TwoButtonPopup::CloseButtonAction = [self] {
        if (RewardBox* b = self.Get()) b->Close();
    };
    Popup_Manager::INSTANCE()->Popup_Push(PopupIndex::TwoButton);
    Show(Shine, false);
    Show(m_RewardBoxObj, false);
    m_Time = 0;
}

void RewardBox::ShowAd() {
    engine::Ref<RewardBox> self(this);
    const auto done = [self](bool success) {
        if (RewardBox* b = self.Get()) b->RewardResult(success);
    };
    AdManager::Instance()->Ad_Show(done, nullptr, FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, "adballoon");
    // Cleared without waiting for the ad's result, so the clock for the next balloon can run again
    // whatever the ad reports.
    isPaly = false;
}

void RewardBox::Close() {
    isPaly = false;
    Show(Shine, false);
    Hide();
    m_Time = 0;
}

// Breaks off a flight and restarts the wait. Count and the extended delay stay, so the flights
// already used remain used.
void RewardBox::ResetTime() {
    m_Sequence.Kill();
    isPaly = false;
    m_Time = 0;
    Hide();
}

void RewardBox::Hide() { Show(m_RewardBoxObj, false); }

void RewardBox::RewardResult(bool _isSuccess) {
    // An ad that did not succeed pays nothing.
    if (!_isSuccess) return;
    GameManager* gm = GameManager::Instance();
    const FreeBox& reward = m_CurrentReward;
    switch (reward.type) {
    case 2:
        if (MissionManager* mm = MissionManager::Instance()) mm->MoveAddCnt(MissionManager::MoveAddType::None, reward.reward);
        break;
    case 1: {
        if (!gm) break;
        std::string digits;
        // The booster number is read from the digits in kind, counted from 1: a kind with the
        // digit 3 gives index 2, saved under "MyItem2". Without digits the index is -1, which the
        // range check below turns away with a log entry.
        for (const char ch : reward.kind)
            if (std::isdigit(static_cast<unsigned char>(ch))) digits += ch;
        const int b = digits.empty() ? -1 : std::stoi(digits) - 1;
        std::vector<int>& stock = gm->m_GameData.MyItemCnt;
        if (b < 0 || b >= static_cast<int>(stock.size())) {
            engine::LogError("RewardBox: no booster for the reward \"" + reward.kind + "\"");
            break;
        }
        gm->m_adsRewardchk = true;
        stock[static_cast<size_t>(b)] = engine::AddToCounter(stock[static_cast<size_t>(b)], 1);
        if (b < static_cast<int>(ChshItemEffects.size())) Show(ChshItemEffects[static_cast<size_t>(b)], true);
        SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(b), stock[static_cast<size_t>(b)]);
        if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->CashItemUpdate(b);
        engine::Ref<RewardBox> self(this);
        // Hides the effect after two seconds; the reference guards against the box being gone by
        // then.
        Invoke("CashItemEffectdisable", 2.0f, [self] {
            if (RewardBox* box = self.Get()) box->CashItemEffectdisable();
        });
        break;
    }
    case 0:
        OneButtonPopup::TitleIndex = 145;
        OneButtonPopup::NoticeIndex = -1;
        OneButtonPopup::Count = reward.reward;
        OneButtonPopup::ImageName = reward.kind;
        Popup_Manager::INSTANCE()->Popup_Push(PopupIndex::OneButton);
        GoldSetting(reward.reward);
        if (gm) gm->m_adsRewardchk = true;
        break;
    default: break;
    }
}

// Changes the gold in memory and in the saved preferences together, so both hold the same sum.
// Without a GameManager neither changes.
void RewardBox::GoldSetting(int rewardmoney) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->m_GameData.MyGold = engine::AddToCounter(gm->m_GameData.MyGold, rewardmoney);
    SecurityPlayerPrefs::SetInt("MyGold", gm->m_GameData.MyGold);
}

void RewardBox::CashItemEffectdisable() {
    for (const auto& e : ChshItemEffects) Show(e, false);
}
