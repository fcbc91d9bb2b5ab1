/*
 * Shows a caller's text with a confirm and a close button. notice_setting stores the text and both
 * actions, and each button runs its own action and starts the Parent_Pop close.
 */
#include "ui/ingame/NoticePop.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "ui/ingame/Parent_Pop.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"

void NoticePop::Awake() {
    engine::Transform& window = PopupWidgets::Window(gameObject());
    title_txt = PopupWidgets::AddFrame(window, {440, 320}, 0, "");
    notice_txt = PopupWidgets::AddLabel(window, "notice_txt", "", {0, 20}, 24, 3, engine::Color::FromBytes(90, 50, 30));
    notice_txt->outlineWidth = 0;
    notice_txt->maxWidth = 360;
    PopupWidgets::AddButton(window, "ButtonClick", PopupSprites::ButtonGreen, "OK", {0, -100}, {180, 64}, 5,
                            [this] { ButtonClick(); });
    PopupWidgets::AddButton(window, "ExitClick", PopupSprites::Close, "", {190, 130}, {56, 56}, 5,
                            [this] { ExitClick(); });
}

// Either action may be empty, in which case its button just closes the popup.
void NoticePop::notice_setting(const std::string& notice, std::function<void()> action,
                               std::function<void()> cancelAction) {
    if (notice_txt) notice_txt->SetText(notice);
    button_action = std::move(action);
    button_Cancelaction = nullptr;
    button_Cancelaction = std::move(cancelAction);
}

void NoticePop::Init() {
    if (title_txt) title_txt->SetText(PopupTexts::GetLocalizeText(190));
}

// ComeBackGame only sets an animator flag, so the action runs while the popup is still closing,
// not after it is popped.
void NoticePop::ButtonClick() {
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
    if (button_action) {
        auto action = button_action; // it may set a new notice
        action();
    }
}

void NoticePop::ExitClick() {
    if (button_Cancelaction) {
        // Runs a copy, because a cancel action that calls notice_setting would otherwise replace
        // the function object while it is executing.
        auto action = button_Cancelaction;
        action();
    }
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
}
