/*
 * Shows a reward notice from static fields that the caller fills beforehand, and runs one action
 * on OK. Init copies those fields into the widgets built by Awake, so a later change to them is
 * not seen until Init runs again. OK pops the popup at once instead of waiting for a close
 * animation.
 */
#include "ui/ingame/OneButtonPopup.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "ui/ingame/Parent_Pop.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"

void OneButtonPopup::Awake() {
    engine::Transform& window = PopupWidgets::Window(gameObject());
    TitleText = PopupWidgets::AddFrame(window, {440, 380}, 0, "");
    ImageSprite = PopupWidgets::AddSprite(window, "ImageSprite", "", {0, 50}, {96, 96}, 3);
    CountText = PopupWidgets::AddLabel(window, "CountText", "", {0, -15}, 30, 4);
    NoticeText = PopupWidgets::AddLabel(window, "NoticeText", "", {0, -60}, 22, 3, engine::Color::FromBytes(90, 50, 30));
    NoticeText->outlineWidth = 0;
    NoticeText->maxWidth = 360;
    PopupWidgets::AddButton(window, "OnOKClickButton", PopupSprites::ButtonGreen, "OK", {0, -135}, {180, 64}, 5,
                            [this] { OnOKClickButton(); });
}

void OneButtonPopup::Init() {
    if (TitleText) TitleText->SetText(PopupTexts::GetLocalizeText(TitleIndex));
    // A negative index or count means "leave this line blank": Count -1 shows nothing, 0 shows
    // "+0" and 5 shows "+5".
    if (NoticeText) NoticeText->SetText(NoticeIndex < 0 ? "" : PopupTexts::GetLocalizeText(NoticeIndex));
    if (CountText) CountText->SetText(Count < 0 ? "" : "+" + std::to_string(Count));
    if (ImageSprite) ImageSprite->SetSprite(ImageName);
}

void OneButtonPopup::OnOKClickButton() {
    if (OKButtonAction) {
        // The action is taken out of the static field before it runs, so a nested call cannot run
        // it twice. The explicit null is needed because a moved-from std::function has no
        // specified content.
        auto action = std::move(OKButtonAction);
        OKButtonAction = nullptr;
        action();
    }
    gameObject().SetActive(false);
    SoundManager::Instance()->PlayEffect("button_click");
    Popup_Manager::INSTANCE()->Popup_Pop();
}

void OneButtonPopup::ExitClick() {
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
}

// The back key also runs the OK action, so leaving this way does not lose it.
void OneButtonPopup::BackButtonClick() {
    ExitClick();
    OnOKClickButton();
}

void OneButtonPopup::OnDisable() { ClearActions(); }

void OneButtonPopup::ClearActions() { OKButtonAction = nullptr; }
