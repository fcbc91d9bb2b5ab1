#pragma once
#include "board/Manager.h"
#include "engine/Ref.h"
#include "ui/ingame/UI_Base.h"

#include <string>

namespace engine {
class GameObject;
}

// The world map's screen root. Until the world map itself exists it is a plain screen with
// one button per open stage (objects named "Stage_N") that starts that stage.
class UI_WorldMap : public Manager<UI_WorldMap, UI_Base> {
public:
    // What the map's timers show (the special-mission countdown and the free coin).
    std::string missionTimerText;
    bool missionIconShown = false;
    std::string freeCoinTimerText;
    bool freeCoinReady = false;

    void StartUI() override;
    void EndUI() override;

    // The stage list's cells were refreshed (SetGameState(WorldMap)).
    void RefreshStageButtons();
    void OnClickStageItem(int stage);

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::GameObject> list_;
};
