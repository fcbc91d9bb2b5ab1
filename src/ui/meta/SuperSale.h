#pragma once
#include "ui/ingame/StandInPop.h"

// Popup 12: the sale notice. Nothing opens it today; both its buttons only close it.
class SuperSale : public StandInPop {
public:
    void Init() override;
    void buybuttonclick() { MoveToTop(); }
    void BackButtonClick() override { MoveToTop(); }

protected:
    void Awake() override;
};
