#pragma once
#include "board/Manager.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Label;
} // namespace engine
class ButtonAniManager;

// The world map's HUD: gold and stars with the gold count-up, the newest-stage label, the
// my-position button and the cheat panel.
//
// What callers may rely on:
// - GoldSetting(amount) pays at once (the record and "MyGold"); on the map the label then
//   counts up one step a frame after the reward animation, with touch off until it ends.
// - The count-up step is CountUpStep(amount); the last step may overshoot, the final label
//   is always the record's gold, and NextMovechk runs at the end.
class WorldMapUI : public Manager<WorldMapUI> {
public:

    engine::Ref<engine::Label> MyGold;
    engine::Ref<engine::Label> MyStar;
    engine::Ref<engine::Label> CurStageLabel;
    engine::Ref<engine::GameObject> MyPosition;
    engine::Ref<engine::GameObject> dailyrewardgold;
    engine::Ref<engine::GameObject> UI_cheat;
    engine::Ref<ButtonAniManager> goldplus;    // the plus by the gold, opens the shop
    engine::Ref<ButtonAniManager> missionicon; // the special mission's icon
    int addmoney = 0;
    int nowMoney = 0;
    int movegab = 0;
    engine::Color orgColor;
    bool _isAutoOpenBossPop = false;

    static int CountUpStep(int amount);
    // The count-up every gold label runs: `step` a frame into nowMoney until addmoney is used
    // up, then `done`. Run it as a routine of the counters' owner, which outlives it.
    static engine::Routine CountUp(int& nowMoney, int& addmoney, int step, engine::Ref<engine::Label> label,
                                   std::function<void()> done);

    void WorldmapStart();
    void NextMovechk();
    void GoldRefresh();
    void StarReFresh();
    void GoldSetting(int amount);
    // The reward fly-in over the gold paid already (addmoney), then its count-up; touch is off
    // until it ends. Only on the map.
    void GoldRewardAnimation();
    void AddMyGold();
    void SetWorldMapUIState(bool far);
    void OnClickBossPopup();
    // The plus by the gold: the shop (2). The mission icon: the special mission (26) up to
    // mission level 4, its reward (27) at 5. Both only with touch on; both reset their look.
    void goldplusclick();
    void MissionIconClick();
    void showUICheat(bool show);
    // The cheat clear: stages 1 to value - 1 cleared with three stars. Only in cheat mode.
    void cheatClearStage(const std::string& value);

protected:
    void OnCreate() override;

private:
    engine::Routine CO_CountUp();
    engine::Routine CO_RewardAni();
    engine::RoutineHandle countUp_;
};
