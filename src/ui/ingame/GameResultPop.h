#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/ingame/BackClickPop.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Label;
class UISprite;
} // namespace engine
class StarRewardBox;
class UI_GoldBoxBanner;

// The result popup (popup 18), opened by the clear popup's last event. Init settles the
// stage before anything animates: the stars earned, the stage record, the gold of the stars
// the stage never had, the star totals and the progress of a newly cleared stage, then one
// save of the store, so that a result left at any moment is either wholly stored or not at
// all. Then the stars appear one by one (each star's clip calls back through ResultStarAni),
// the gold counts up, and a tap on the background skips to the end. Its buttons go on to the
// next stage, retry, or leave to the map; the coin offers and the timed special reward sit
// under covers (a covered offer ignores its tap).
class GameResultPop : public BackClickPop {
public:
    static constexpr float kStarClipSeconds = 0.45f;
    static constexpr float kBurstSeconds = 0.4f;

    std::vector<engine::Ref<engine::GameObject>> m_resultstar;      // the three stars, left to right
    std::vector<engine::Ref<engine::GameObject>> effectstar;        // the burst of each star
    std::vector<engine::Ref<engine::GameObject>> m_newscoreeffect;  // the new-best bursts
    std::vector<engine::Ref<engine::GameObject>> m_ResultRewardStar; // stars that fly to the box
    engine::Ref<engine::GameObject> RewardStarEndPosObj;
    int starcnt = 1;
    int nowcnt = 0;
    engine::Label* rewardgold = nullptr;
    engine::Label* myscore = nullptr;
    int nowgold = 0;
    int addgold = 0;
    engine::Ref<engine::GameObject> newscore;
    engine::Label* titletxt = nullptr;
    int64_t nowscore = 0;
    int bestscore = 0;
    int rewardtruckindex = 0;
    engine::Ref<engine::GameObject> _BossButton;
    int beforestarcnt = 0;
    std::array<int, 3> rewardstarlist{};
    std::vector<engine::Ref<engine::GameObject>> rewardgoldlist; // icon and amount under each slot
    std::vector<engine::Label*> rewardgoldtxtlist;
    engine::Ref<engine::GameObject> m_scaleani;
    engine::Ref<engine::GameObject> truckgoldani;
    engine::Ref<engine::GameObject> _StarRewardBox;
    // The star reward box's behaviour: the star box (its prizes for the stars) and the special
    // box (the same prizes for an ad, stars and row kept).
    engine::Ref<StarRewardBox> starBox, specialBox;
    engine::Label* _StarRewardLabel = nullptr;
    int bgclickcnt = 0;
    int totalrewardgold = 0;
    bool resultskipchk = false;
    bool nextlevelclickchk = false;
    int bestStarCnt = 0;
    std::string rewardGoldFormat_normal = "+{0}";
    engine::Label* _MoneyBarLabel = nullptr;
    int _PrvToalStarCount = 0;
    engine::Ref<engine::GameObject> _BossTutoPop;
    engine::Ref<engine::GameObject> _BossTutoBlockPopup;
    int StartCount = 0;
    bool _isClickPopupButton = false;
    int truckgrade = 0; // the shown food truck's row in the food-truck table
    // The newest stage's gold box: opened and paid by the settlement when that stage is cleared.
    engine::Ref<UI_GoldBoxBanner> _GoldBoxBanner;

    // ---- offers --------------------------------------------------------------------------
    engine::Ref<engine::GameObject> AdObj;
    engine::Ref<engine::GameObject> AdCoverObj;
    engine::Ref<engine::GameObject> AdCoverObj_100;
    engine::Ref<engine::GameObject> AdCoverObj_Special;
    engine::Label* _RemainTime = nullptr;
    int AddFreeCoin_10 = 10;
    int AddFreeCoin_100 = 120;
    bool _isGetCoin10 = false;
    bool _isGetCoin100 = false;
    int nowMoney = 0;
    int addmoney = 0;
    int movegab = 2;

    void Init();
    void playbuttondisplay();
    void BackButtonClick() override { PlayExit(); }
    void CheckPurchase();

    void nextlevelclick();
    void restartclick();
    void PlayExit();
    void OnClickBossTutoButton(bool _isMove);
    void OnClickStarReward();
    void BgClickEvent();
    void BgClickEventback();

    // Star clip events (through ResultStarAni) and the food-truck steps.
    void starEffect();
    void RewardGoldSetting();
    void ResultStarNext();
    void truckgoldplusani();
    void truckgoldplusaniend();
    void goldplussetting();
    void RewardFoodTruckPop();
    void RewardTruckSetting();

    // ---- offers --------------------------------------------------------------------------
    void OnAdditionalCoinButtonClick();
    void OnAdditionalADCoinButtonClick();
    void EndAdCoinCallback(bool success);
    void OnAdditionalADSpecialItemButtonClick();
    void EndAdSpecialCallback(bool success);
    // True when the special reward may be taken; on cool-down it shows the cover and the time.
    bool CheckSpecialRewardCoolTime();
    // "0{h}:{mm}:{ss}" of a remaining time in whole seconds.
    static std::string RemainTimeText(int64_t seconds);
    void ArmCoinCovers();

protected:
    void Awake() override;

private:
    void rewardachive();
    void NextStageSetting();
    void GoldBoxSetting();
    void laststarsetting();
    void Vib_Start();
    void StarRewardLabel(int count);
    void EndStarRewardLabelSetting();
    void OnBossOpenTutorial();
    void AddMyGold();
    void SpecialRewardCoolDownStart();
    void Credit(int gold);
    // A burst shown for a moment, as a particle effect plays once.
    void Burst(const engine::Ref<engine::GameObject>& effect);
    void SetGoldText(int gold);
    int SlotOf(int star) const { return star >= 1 && star <= 3 ? rewardstarlist[star - 1] : 0; }
    engine::Routine ResultStarAni();
    engine::Routine ButtonDiaplay();
    engine::Routine rewardgoldani();
    engine::Routine BestScoreDisplay();
    engine::Routine RewardFoodTruck();
    engine::Routine moneyadd();
    engine::Routine CO_TimeProcess(double total);
    engine::Routine CO_RewardStarAni(engine::Ref<engine::GameObject> star);
    engine::RoutineHandle bestScore_;
    engine::RoutineHandle countdown_;
};
