#pragma once
#include "board/Manager.h"
#include "engine/Ref.h"
#include "ui/ingame/UI_Base.h"

#include <string>

namespace engine {
class GameObject;
class Label;
class UISprite;
} // namespace engine

// The title screen: the game's title art and the loading bar that the game manager's
// start-up moves one step per loading step. When loading ends it goes on at once, to the
// world map or, on the first play, into the newest stage. Its three debug buttons (jumps to
// a screen state) exist only in cheat mode.
class UI_Main : public Manager<UI_Main, UI_Base> {
public:
    // The world map's wide-screen layouts test it; it is never set.
    static bool _IsWideRatio;

    int m_MaxProcess = 6;

    // Bar at 0 and shown, progress text hidden.
    void ProgressLoading();
    // One step further; the progress text shows once the bar is full.
    void ProgressState();
    void ProgresstxtDisplay();
    // The end of loading: title music, start-up timing object gone, and the game entered.
    void ProgressLoadingEnd();
    void PlayClick();
    void loadingComplete();
    // Debug jumps by the pressed object's name: "Button 1" map, "Button 2" stage, "Button 3" car port.
    void ButtonClick(const engine::GameObject& button);
    // The device's country lies in the consent region.
    static bool CheckGDPR();
    static bool IsConsentCountry(const std::string& country);
    // Squat screens (height / width under 1.5) get the top and bottom groups at 0.8.
    void SetRatioScale();

    void StartUI() override;
    void EndUI() override;

    int process() const { return m_Process; }
    float fillAmount() const;
    // "k/6".
    std::string ProgressText() const;
    bool barShown() const;
    bool progressTextShown() const;
    engine::GameObject* topGroup() const { return top_.Get(); }
    engine::GameObject* bottomGroup() const { return bar_.Get(); }

protected:
    void OnCreate() override;

private:
    void ShowBar(bool on);
    int m_Process = 0;
    engine::Ref<engine::GameObject> top_;
    engine::Ref<engine::GameObject> bar_;
    engine::Ref<engine::UISprite> fill_;
    engine::Ref<engine::UISprite> barBack_;
    engine::Ref<engine::Label> progressText_;
    engine::Ref<engine::GameObject> debug_;
};
