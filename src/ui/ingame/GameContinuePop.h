#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/ingame/BackClickPop.h"

#include <vector>

namespace engine {
class Label;
}

// The continue offer (popup 4), pushed by the board when a stage fails and a continue is
// possible; the board writes continueType and failCnt before the push. Free up to stage 20;
// later for one rewarded ad on the first continue when an ad is ready, otherwise for gold at
// the price of the continue's number (price rows 1, 2, 3 and later). Declining opens the
// game-over popup.
//
// What callers may rely on:
// - onclick guards the offer against a second press; a shortage of gold (the shop opens over
//   the popup) and an ad that was not watched re-arm it.
// - The ad continue is taken only when an ad is ready; while it plays `gamecontinuefree` of
//   the game manager is set, and it is cleared again when the ad is cancelled.
class GameContinuePop : public BackClickPop {
public:
    static constexpr int kFreeStages = 20;

    engine::Label* nowgold = nullptr;
    engine::Label* infotxt = nullptr;
    engine::Label* endgame = nullptr;
    engine::Label* titletxt = nullptr;
    std::vector<engine::Ref<engine::GameObject>> continuelist; // one picture per continueType
    engine::Ref<engine::GameObject> continueFree;
    engine::Ref<engine::GameObject> continueAds;
    engine::Ref<engine::GameObject> continueGold;
    engine::Label* continueFree_Label = nullptr;
    engine::Label* continueAds_Label = nullptr;
    engine::Label* continueGold_Label = nullptr;
    engine::Label* continueGold_Price = nullptr;

    int continueType = 0; // 0..2 by the continues already used, 5 after a time bomb
    int failCnt = 0;      // this continue's number in the stage, 1 for the first
    int continuePrice = 0;
    bool onclick = false;

    void Init();
    // Re-run when the popup is frontmost again (the gold after a visit to the shop).
    void nowGoldSetting();
    void Click_Continue();
    void continugoldchk();
    void Click_EndGame();
    void EndGameClick();
    void BackButtonClick() override { EndGameClick(); }
    void replayclick();
    void SpecialiconClick() {}
    // The rewarded ad's end, for the ad continue.
    void EndAdCallback(bool watched);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    int StageNumber() const;
    void Apply();
};
