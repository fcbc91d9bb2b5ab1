/*
 * Gives a popup a plain titled frame with a close button, and passes its closing on to whichever
 * popup component shares the object. Parent_Pop is tried first, then Child_Pop, then Banner_Pop;
 * with none of them a close does nothing.
 */
#include "ui/ingame/StandInPop.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "ui/ingame/Banner_Pop.h"
#include "ui/ingame/Child_Pop.h"
#include "ui/ingame/Parent_Pop.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"

void StandInPop::Awake() {
    engine::Transform& window = PopupWidgets::Window(gameObject());
    // An unset title falls back to the object's name.
    if (titleText.empty()) titleText = gameObject().name();
    const engine::Vec2 size = FrameSize();
    title_ = PopupWidgets::AddFrame(window, size, 0, titleText);
    // Sits 30 in from the top right corner: a 600 by 400 frame puts it at (270, 170).
    PopupWidgets::AddButton(window, "ExitClick", PopupSprites::Close, "", {size.x / 2 - 30, size.y / 2 - 30}, {56, 56}, 5,
                            [this] { ExitClick(); });
}

void StandInPop::Init() {
    if (title_) title_->SetText(titleText);
}

void StandInPop::ExitClick() {
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
    else if (auto* c = GetComponent<Child_Pop>()) c->MoveToTop();
    else if (auto* b = GetComponent<Banner_Pop>()) b->MoveToExit();
}

void StandInPop::MoveToBottom() {
    if (auto* p = GetComponent<Parent_Pop>()) p->MoveToBottom();
    else ExitClick();
}

void StandInPop::MoveToTop() {
    if (auto* c = GetComponent<Child_Pop>()) c->MoveToTop();
    else ExitClick();
}
