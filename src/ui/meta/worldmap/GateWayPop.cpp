/*
 * Builds and runs the popup that offers to open a gated stage for gold. Awake lays out the window
 * with blank labels, and Init fills in the texts, the price, the player's gold and the missing
 * stars. UnlockClick then either sends the player to the shop or takes the payment, saves it,
 * raises a flag on GameManager and closes. Gold and stars are read from GameManager's game data,
 * which the rest of the game shares.
 */
#include "ui/meta/worldmap/GateWayPop.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "ui/ingame/Child_Pop.h"
#include "ui/ingame/EndIcons.h"
#include "ui/ingame/PopupIndex.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/StageItemManager.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <string>

namespace {
constexpr int kUnlockPriceRow = 13;
} // namespace

// Has to run before Init, which writes to these label pointers without checking them.
void GateWayPop::Awake() {
    EndIcons::Register();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    const engine::Color ink = engine::Color::FromBytes(90, 50, 30);
    title = PopupWidgets::AddFrame(window, {460, 440}, 0, "");
    info1 = PopupWidgets::AddLabel(window, "info1", "", {0, 120}, 24, 3, ink);
    PopupWidgets::AddSprite(window, "Star", PopupSprites::StarOn, {-40, 60}, {56, 56}, 3);
    NeedStar_label = PopupWidgets::AddLabel(window, "NeedStar_label", "0", {30, 60}, 34, 4);
    info2 = PopupWidgets::AddLabel(window, "info2", "", {0, 0}, 22, 3, ink);
    PopupWidgets::AddSprite(window, "MyGoldIcon", EndIcons::Coin, {-60, -50}, {36, 36}, 3);
    mygold = PopupWidgets::AddLabel(window, "mygold", "0", {10, -50}, 26, 4);
    // The two text lines go without an outline and are held to 400 units inside the 460-wide
    // frame.
    for (engine::Label* l : {info1, info2}) {
        l->outlineWidth = 0;
        l->maxWidth = 400;
    }
    // The button's own caption is empty because its text, coin and price are separate children
    // laid over it.
    engine::GameObject* unlock = PopupWidgets::AddButton(window, "UnlockClick", PopupSprites::ButtonGreen, "", {0, -140},
                                                 {220, 76}, 5, [this] { UnlockClick(); });
    btn = PopupWidgets::AddLabel(unlock->transform(), "btn", "", {0, 14}, 22, 6);
    PopupWidgets::AddSprite(unlock->transform(), "Coin", EndIcons::Coin, {-30, -14}, {28, 28}, 6);
    needgold = PopupWidgets::AddLabel(unlock->transform(), "needgold", "0", {14, -14}, 24, 6);
    PopupWidgets::AddButton(window, "BackButtonClick", PopupSprites::Close, "", {200, 190}, {56, 56}, 5,
                            [this] { BackButtonClick(); });
}

void GateWayPop::Init() {
    title->SetText(PopupTexts::GetLocalizeText(11));
    info1->SetText(PopupTexts::GetLocalizeText(12));
    info2->SetText(PopupTexts::GetLocalizeText(13));
    btn->SetText(PopupTexts::GetLocalizeText(14));
    // The price is kept in unlockgold, so the amount on the button is the one UnlockClick compares
    // and charges.
    unlockgold = PopupTexts::BuyPriceAt(kUnlockPriceRow);
    needgold->SetText(std::to_string(unlockgold));
    MyGoldSetting();
    NeedStar();
}

void GateWayPop::MyGoldSetting() {
    if (const GameManager* gm = GameManager::Instance()) mygold->SetText(std::to_string(gm->m_GameData.MyGold));
}

void GateWayPop::NeedStar() {
    const StageItemManager* stages = StageItemManager::Instance();
    const GameManager* gm = GameManager::Instance();
    if (!stages || !gm) return;
    // Shows the difference, not the total: a requirement of 40 stars with 33 collected shows 7. If
    // either manager is absent, the label keeps its former text.
    NeedStar_label->SetText(std::to_string(stages->NeedStar() - gm->m_GameData.MyStar));
}

void GateWayPop::UnlockClick() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->m_GameData;
    // Gold equal to the price is enough and leaves 0. With less, nothing is charged and this popup
    // is not closed; popup_index is set first to tell Popup_Push which popup to open.
    if (data.MyGold < unlockgold) {
        Popup_Manager* pm = Popup_Manager::INSTANCE();
        pm->popup_index = PopupIndex::Shop;
        pm->Popup_Push();
        return;
    }
    SoundManager::Instance()->PlayEffect("buy");
    // The balance in memory goes down first, because both the saved value and the refreshed HUD
    // should show the gold after payment.
    data.MyGold -= unlockgold;
    SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
    if (WorldMapUI* hud = WorldMapUI::Instance()) hud->GoldRefresh();
    // Set before closing, since the close is what moves the map on and has to find the unlock
    // already recorded.
    gm->unclokgoldchk = true;
    BackButtonClick();
}

void GateWayPop::BackButtonClick() {
    // The popup leaves through its Child_Pop component; on an object without one, this does
    // nothing.
    if (auto* c = GetComponent<Child_Pop>()) c->MoveToTop();
}
