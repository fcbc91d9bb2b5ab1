#pragma once
#include "ui/ingame/UI_Base.h"

// The food-truck car port's screen root; its screen comes with the car port.
class UI_CarPort : public UI_Base {
public:
    void StartUI() override;
    void EndUI() override {}

protected:
    void Awake() override { m_GameState = GAMESTATE::CarPort; }
};
