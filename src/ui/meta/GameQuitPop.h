#pragma once
#include "ui/ingame/StandInPop.h"

// Popup 13: leave the game or keep playing. Opening it and quitting both save the player's data.
class GameQuitPop : public StandInPop {
public:
    void Init() override;
    void GameQuit();
    void KeepPlay() { MoveToBottom(); }
    void moregameclick();
    void BackButtonClick() override { KeepPlay(); }

protected:
    void Awake() override;
};
