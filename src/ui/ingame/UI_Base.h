#pragma once
#include "engine/Component.h"
#include "shell/GAMESTATE.h"

// A screen root: one per GAMESTATE. GameManager::SetGameState activates the root of the new
// state and calls its StartUI after the old root's EndUI; a root that is destroyed ends itself.
class UI_Base : public engine::Component {
public:
    GAMESTATE m_GameState = GAMESTATE::Main;

    // Shows and starts the screen.
    virtual void StartUI() = 0;
    // Ends and hides the screen.
    virtual void EndUI() = 0;

protected:
    void OnDestroy() override { EndUI(); }
};
