#pragma once
#include "ui/ingame/UI_Base.h"

// The versus screen's root; its screen comes with the versus mode.
class UI_PVP : public UI_Base {
public:
    void StartUI() override {}
    void EndUI() override {}

protected:
    void Awake() override { m_GameState = GAMESTATE::PVP; }
};
