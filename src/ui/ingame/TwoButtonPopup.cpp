/*
 * Adds a second button to the one-button notice; its action sits in a static slot that is emptied
 * as it is used, and the popup closes after it.
 */
#include "ui/ingame/TwoButtonPopup.h"

#include "engine/GameObject.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"

void TwoButtonPopup::Awake() {
    OneButtonPopup::Awake();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    // OK moves left because the new button, 180 wide at x 100, covers 10 to 190.
    if (engine::Transform* ok = window.Find("OnOKClickButton")) ok->SetLocalPosition({-100, -135, 0});
    PopupWidgets::AddButton(window, "OnCloseClickButton", PopupSprites::ButtonOrange, "Close", {100, -135},
                            {180, 64}, 5, [this] { OnCloseClickButton(); });
}

void TwoButtonPopup::OnCloseClickButton() {
    if (CloseButtonAction) {
        // Emptied before the call, so that an action which sets a new CloseButtonAction does not
        // have it wiped afterwards.
        auto action = std::move(CloseButtonAction);
        CloseButtonAction = nullptr;
        action();
    }
    ExitClick();
}

void TwoButtonPopup::BackButtonClick() {
    ExitClick();
    OnCloseClickButton();
}

void TwoButtonPopup::ClearActions() {
    OneButtonPopup::ClearActions();
    CloseButtonAction = nullptr;
}
