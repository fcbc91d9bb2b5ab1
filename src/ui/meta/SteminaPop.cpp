/*
 * Fills the popup window with an empty description and an ad button after the base set-up has run,
 * and keeps the title, description and button in public Refs for other code to reach.
 */
#include "ui/meta/SteminaPop.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupWidgets.h"

void SteminaPop::Awake() {
    StandInPop::Awake();
    Title = engine::Ref<engine::Label>(title_);
    engine::Transform& w = PopupWidgets::Window(gameObject());
    Desc = engine::Ref<engine::Label>(PopupWidgets::AddLabel(w, "Desc", "", {0, 20}, 22, 4));
    ClickButton = engine::Ref<engine::GameObject>(
        PopupWidgets::AddButton(w, "ClickButton", PopupSprites::ButtonGreen, " ", {0, -90}, {180, 56}, 5, [this] { OnClickAdShow(); }));
}
