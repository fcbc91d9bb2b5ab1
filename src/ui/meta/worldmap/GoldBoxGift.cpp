/*
 * Shows the gold from a gift box and, unless it was paid earlier, adds it to the player's balance.
 * Awake builds the window, and Init fills in the texts and settles the gift in GiftGodeSetting.
 * The amount comes from StageItemManager and is also handed to the map's HUD.
 */
#include "ui/meta/worldmap/GoldBoxGift.h"

#include "engine/GameObject.h"
#include "engine/Saturating.h"
#include "engine/render/Label.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "ui/ingame/EndIcons.h"
#include "ui/ingame/Child_Pop.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <string>

void Special_Gift::Awake() {
    EndIcons::Register();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    title = PopupWidgets::AddFrame(window, {440, 400}, 0, "");
    PopupWidgets::AddSprite(window, "Gift", EndIcons::Gift, {0, 70}, {110, 110}, 3);
    gold_label = PopupWidgets::AddLabel(window, "gold_label", "+0", {0, -10}, 36, 4, engine::Color::FromBytes(255, 220, 60));
    info = PopupWidgets::AddLabel(window, "info", "", {0, -60}, 22, 3, engine::Color::FromBytes(90, 50, 30));
    info->outlineWidth = 0;
    info->maxWidth = 380;
    engine::GameObject* ok = PopupWidgets::AddButton(window, "BackButtonClick", PopupSprites::ButtonGreen, "", {0, -140},
                                                     {180, 64}, 5, [this] { BackButtonClick(); });
    btn = PopupWidgets::AddLabel(ok->transform(), "btn", "", {0, 2}, 24, 6);
}

void Special_Gift::Init() {
    title->SetText(PopupTexts::GetLocalizeText(8));
    info->SetText(PopupTexts::GetLocalizeText(9));
    btn->SetText(PopupTexts::GetLocalizeText(10));
    GiftGodeSetting();
}

// Pays as well as shows: unless LastGoldBoxPaid is set, another call adds the gold again, so Init
// should run once for a gift.
void Special_Gift::GiftGodeSetting() {
    const StageItemManager* stages = StageItemManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!stages || !gm) return;
    const int gold = stages->LastGettedGold;
    gold_label->SetText("+" + std::to_string(gold));
    // Handed over before the paid check, so the HUD gets the amount in both cases.
    if (WorldMapUI* hud = WorldMapUI::Instance()) hud->addmoney = gold;
    // A map box whose gold the stage result paid only shows it (and counts it up on the map).
    if (stages->LastGoldBoxPaid) return;
    // The balance in memory and the saved one change together: 500 gold and a gift of 120 leave
    // 620 in both.
    gm->m_GameData.MyGold = engine::AddToCounter(gm->m_GameData.MyGold, gold);
    SecurityPlayerPrefs::SetInt("MyGold", gm->m_GameData.MyGold);
}

// Closing does not touch the gold, which was settled when the popup was filled in.
void Special_Gift::BackButtonClick() {
    if (auto* c = GetComponent<Child_Pop>()) c->MoveToTop();
}
