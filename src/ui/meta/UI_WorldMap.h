#pragma once
#include "board/Manager.h"
#include "engine/Ref.h"
#include "ui/ingame/UI_Base.h"

#include <string>

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine
class FreeCoinMovie;
class StarRewardBox;
class WorldMapUI;

// The world map's screen root: the map (the stage list's scrolling window over the winding
// road), the HUD bar with gold, stars and the newest stage, the menu bar and the drifting
// clouds. StartUI runs the entry sequence each time the map is entered.
class UI_WorldMap : public Manager<UI_WorldMap, UI_Base> {
public:

    engine::Ref<engine::Label> _CurStage_Label;
    engine::Ref<WorldMapUI> hud;
    engine::Ref<FreeCoinMovie> freeCoin;
    engine::Ref<StarRewardBox> starBox; // on the star button "StarReward_Sprite"
    engine::Ref<engine::GameObject> missionIcon;

    // What the map's timers show (the special-mission countdown and the free coin).
    std::string missionTimerText;
    bool missionIconShown = false;
    std::string freeCoinTimerText;
    bool freeCoinReady = false;

    void StartUI() override;
    void EndUI() override;
    void MyDataSetting();
    void InitCurStageLabel();

protected:
    void OnCreate() override;
    void Update() override;

private:
    void BuildMap();
    void BuildHud();
    void BuildFreeCoin(engine::Transform& bar);
    void BuildMenu();
};
