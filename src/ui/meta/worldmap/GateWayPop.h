#pragma once
#include "ui/ingame/BackClickPop.h"

namespace engine {
class Label;
}

// The gate before a stage (popup 11): the stars still missing and the gold that opens it at
// once. Short of gold, the shop opens over it and the gold shown is refreshed when the shop
// closes. An unlock pays, closes the popup, and its close moves the map on to the gated stage.
class GateWayPop : public BackClickPop {
public:
    engine::Label* title = nullptr;
    engine::Label* info1 = nullptr;
    engine::Label* info2 = nullptr;
    engine::Label* btn = nullptr;
    engine::Label* NeedStar_label = nullptr;
    engine::Label* mygold = nullptr;
    engine::Label* needgold = nullptr;
    int unlockgold = 0;

    void Init();
    void MyGoldSetting();
    void NeedStar();
    void UnlockClick();
    void BackButtonClick() override;

protected:
    void Awake() override;
};
