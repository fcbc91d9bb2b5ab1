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

// The title screen: the game's name and the loading bar that the game manager's start-up
// moves one step per loading step. The full title screen comes with the world map.
class UI_Main : public Manager<UI_Main, UI_Base> {
public:
    int m_MaxProcess = 6;

    // Bar at 0 and shown, progress text hidden.
    void ProgressLoading();
    // One step further; the progress text shows once the bar is full.
    void ProgressState();
    // The end of loading: title music, start-up timing object gone, and the game entered.
    void ProgressLoadingEnd();
    void PlayClick();

    void StartUI() override;
    void EndUI() override;

    int process() const { return m_Process; }
    // "k/6".
    std::string ProgressText() const;
    bool barShown() const;

protected:
    void OnCreate() override;

private:
    void ShowBar(bool on);
    int m_Process = 0;
    engine::Ref<engine::GameObject> bar_;
    engine::Ref<engine::UISprite> fill_;
    engine::Ref<engine::Label> progressText_;
};
