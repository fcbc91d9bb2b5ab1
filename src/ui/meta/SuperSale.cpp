/*
 * Builds the sale notice in two stages: Awake creates the price, info and button widgets without
 * wording, and Init fills in the localized texts by looking the widgets up by name.
 */
#include "ui/meta/SuperSale.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"

void SuperSale::Awake() {
    StandInPop::Awake();
    engine::Transform& w = PopupWidgets::Window(gameObject());
    PopupWidgets::AddLabel(w, "beforeprice", "", {-80, 40}, 22, 4);
    PopupWidgets::AddLabel(w, "saleprice", "", {80, 40}, 26, 4);
    PopupWidgets::AddLabel(w, "info", "", {0, -10}, 20, 4);
    PopupWidgets::AddButton(w, "buybuttonclick", PopupSprites::ButtonGreen, " ", {0, -90}, {180, 56}, 5, [this] { buybuttonclick(); });
}

// The title text is set before the base Init so that it is in place when that runs.
void SuperSale::Init() {
    titleText = PopupTexts::GetLocalizeText(15);
    StandInPop::Init();
    engine::Transform& w = PopupWidgets::Window(gameObject());
    // These names must match the ones given in Awake, since a name that isn't found is skipped and
    // its widget keeps its old text.
    const std::pair<const char*, int> texts[] = {{"saleprice", 133}, {"beforeprice", 134}, {"info", 17}, {"buybuttonclick", 146}};
    for (const auto& [name, index] : texts)
        if (engine::Transform* t = w.Find(name))
            if (auto* l = t->gameObject().GetComponentInChildren<engine::Label>()) l->SetText(PopupTexts::GetLocalizeText(index));
}
