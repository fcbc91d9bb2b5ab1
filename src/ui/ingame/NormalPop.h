#pragma once
#include "ui/ingame/BackClickPop.h"

// A popup that only closes: its close button and the back key play the Parent_Pop close
// that ends in Popup_pop_Game.
class NormalPop : public BackClickPop {
public:
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }
};
