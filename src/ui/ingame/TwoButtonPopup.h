#pragma once
#include "ui/ingame/OneButtonPopup.h"

// The two-button notice (index 40): OK, and a second button with its own action.
class TwoButtonPopup : public OneButtonPopup {
public:
    static inline std::function<void()> CloseButtonAction;

    void BackButtonClick() override;
    void OnCloseClickButton();

protected:
    void Awake() override;
    void ClearActions() override;
};
