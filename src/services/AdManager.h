#pragma once
#include "board/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "services/FB_EVENT_NAME.h"
#include "services/FB_EVENT_PARAM_NAME.h"

#include <functional>
#include <string>

// The one entry for ads. There are no ad networks here: the stand-in provider reads the
// setting "ads/ready" (false in config/settings.json; tests and the headless driver turn it
// on). A shown ad is a plain full-screen "Ad" panel for one second of game time, after which
// a rewarded ad reports itself watched, or cancelled when the setting "ads/watched" is false.
//
// What callers may rely on:
// - Ad_Show with an ad ready returns true, sets IsAdPlaying until the panel closes and then
//   calls complete(true) once; without one it opens the notice popup (33) with text 199,
//   returns false and never calls complete; the notice's buttons call noticeAction(true/false)
//   when one was given.
// - FullAd_Show shows the same panel without a callback, and nothing when no ad is ready.
// - NotAD switches every ad off (Ad_Show then behaves as without an ad ready).
class AdManager : public Singleton<AdManager> {
public:
    static constexpr float kAdSeconds = 1.0f;

    bool NotAD = false;
    bool IsAdPlaying = false;
    bool isBannerShown = false;

    bool IsAdReady() const;
    bool Ad_Show(std::function<void(bool)> complete, std::function<void(bool)> noticeAction,
                 FB_EVENT_NAME eventName, FB_EVENT_PARAM_NAME paramName, const std::string& location);
    void FullAd_Show();
    void ShowBanner(bool on);
    // After a watched rewarded ad: a continue paid by the ad (gamecontinuefree) closes the
    // continue popup and is applied.
    void GameReward();

protected:
    void OnCreate() override;

private:
    engine::Routine Co_ShowAd(std::function<void(bool)> complete);
    void BuildPanel();
    engine::Ref<engine::GameObject> panel_;
};
