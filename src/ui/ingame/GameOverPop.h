#pragma once
#include "engine/Routine.h"
#include "ui/ingame/BackClickPop.h"

namespace engine {
class Label;
}

// The game-over popup (popup 14): a failed stage with no continue taken. Retry restarts the
// stage; exit (and the back key) returns to the world map.
class GameOverPop : public BackClickPop {
public:
    engine::Label* title = nullptr;
    engine::Label* infotxt = nullptr;
    engine::Label* replay = nullptr;

    void Init();
    void playbuttondisplay();
    void GameoverExit();
    void BackButtonClick() override { GameoverExit(); }
    void replayclick();

protected:
    void Awake() override;

private:
    engine::Routine ButtonDiaplay();
};
