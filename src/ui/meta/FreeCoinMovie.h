#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
class Label;
} // namespace engine
struct FreeReward;

// A free-coin button: a rewarded ad pays the current row of the free-coin schedule, then a
// cool-down runs before the next one. The world map carries one; the shop has its own.
//
// What callers may rely on:
// - Ready look: animator bools "IDLE_ANI" on, "IDLE_STOP" off, glow shown, countdown hidden;
//   waiting look: the opposite, countdown shown.
// - freecoinclick shows no ad while the board is busy (no board manager is not busy), touch
//   is off, a cool-down runs or an ad of this button is still on its way.
// - A watched ad pays once: a gold row's gold, or a booster row through the daily reward
//   popup in free-coin mode; the cool-down's end is stored under "FreeCoinTime" in ticks.
class FreeCoinMovie : public engine::Component {
public:
    engine::Ref<engine::GameObject> freecoin;       // the button, with its animator
    engine::Ref<engine::Label> freecointime;        // countdown
    engine::Ref<engine::GameObject> freecoineffect; // glow

    void FreeCoinSetting();
    void freecoinclick();
    void freecoinlistclick();
    void OnClickButton() {}
    void AdsRewardResult(bool success);
    void freecoindisplay();
    void VideoRewardResultSetting();
    void freecointimedisplay(const std::string& time);
    void GoldSetting(int amount);

    // Shared by every free-coin button.
    // The board is busy: a stage waits for no move. No board manager is not busy.
    static bool BoardBusy();
    // The cool-down of the current row starts now: TimeManager's end time and flag, and the
    // end ticks stored. Returns the countdown text.
    static std::string StartCoolDown();
    // The current schedule row, read through the checked table reader.
    static const FreeReward& CurrentRow();
    // The booster index (into MyItemCnt) a booster row pays; none, with a log line, for a kind
    // outside 1..3.
    static std::optional<int> BoosterIndex(const FreeReward& row);
    // Sets the two looks on any button.
    static void ShowReady(engine::GameObject* button, engine::Label* time, engine::GameObject* glow, bool ready);
    // The look a button opens with: ready when an ad is ready and no cool-down runs, waiting
    // during a cool-down, stopped (no glow) when no ad is ready.
    static void SettingLook(engine::GameObject* button, engine::Label* time, engine::GameObject* glow);
    // A tap may ask for an ad: the board waits, touch is on and no cool-down runs.
    static bool TapAllowed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool adPending_ = false;
};
