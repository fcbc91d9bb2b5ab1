#pragma once
#include "ui/ingame/BackClickPop.h"

namespace engine {
class Label;
}

// Special_Gift, the gift of a map gold box (popup 9): shows the box's gold (the stage list's LastGettedGold)
// with a leading "+" and pays it once per opening, unless the stage result paid it already
// (LastGoldBoxPaid); when it closes the map's gold flies in and counts up.
class Special_Gift : public BackClickPop {
public:
    engine::Label* gold_label = nullptr;
    engine::Label* title = nullptr;
    engine::Label* info = nullptr;
    engine::Label* btn = nullptr;

    void Init();
    void GiftGodeSetting();
    void BackButtonClick() override;

protected:
    void Awake() override;
};
