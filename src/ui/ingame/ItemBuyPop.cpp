/*
 * Sells one kind of in-game item, either for gold or for watching an ad. Init fills the window
 * from itemkind, so the kind has to be set before it runs, and the price it stores is the one
 * itembuy later charges. Both ways of getting the item raise the same counter in the game data,
 * write it to the preferences, close the popup and have the stage screen refresh that item.
 */
#include "ui/ingame/ItemBuyPop.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "ui/ingame/Child_Pop.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <algorithm>
#include <string>

void ItemBuyPop::Awake() {
    engine::Transform& window = PopupWidgets::Window(gameObject());
    titletxt = PopupWidgets::AddFrame(window, {440, 440}, 0, "");
    // The order matters: a picture's position in this list is the itemkind that Init uses to pick
    // it.
    const char* pictures[] = {PopupSprites::Hammer, PopupSprites::Bomb, PopupSprites::Lightning};
    for (const char* picture : pictures)
        itemeffectlist.push_back(&PopupWidgets::AddSprite(window, picture, picture, {0, 90}, {110, 110}, 2)->gameObject());
    itemname = PopupWidgets::AddLabel(window, "itemname", "", {0, 10}, 30, 3);
    iteminfo = PopupWidgets::AddLabel(window, "iteminfo", "", {0, -30}, 20, 3, engine::Color::FromBytes(110, 60, 30));
    iteminfo->outlineWidth = 0;
    engine::GameObject* buy = PopupWidgets::AddButton(window, "itembuy", PopupSprites::ButtonGreen, "", {-100, -120},
                                                      {180, 74}, 5, [this] { itembuy(); });
    buylabel = PopupWidgets::AddLabel(buy->transform(), "buylabel", "", {0, 14}, 22, 6);
    itempricelabel = PopupWidgets::AddLabel(buy->transform(), "itempricelabel", "", {0, -14}, 22, 6,
                                            engine::Color::FromBytes(255, 235, 120));
    PopupWidgets::AddButton(window, "OnClickAdReward", PopupSprites::ButtonBlue, "+1  [AD]", {100, -120}, {180, 74}, 5,
                            [this] { OnClickAdReward(); });
    PopupWidgets::AddButton(window, "BackButtonClick", PopupSprites::Close, "", {190, 190}, {56, 56}, 5,
                            [this] { BackButtonClick(); });
}

void ItemBuyPop::Init() {
    for (engine::GameObject* e : itemeffectlist) e->SetActive(false);
    // All pictures were hidden just above, so one left from an earlier opening cannot stay
    // visible, and an invalid kind shows none.
    if (ValidKind()) itemeffectlist[itemkind]->SetActive(true);
    titletxt->SetText(PopupTexts::GetLocalizeText(185));
    buylabel->SetText(PopupTexts::GetLocalizeText(186));
    // Names, descriptions and prices lie in consecutive table rows, offset by the kind: kind 1
    // reads text 49 for its name, text 52 for its description and price row 5.
    itemname->SetText(PopupTexts::GetLocalizeText(48 + itemkind));
    iteminfo->SetText(PopupTexts::GetLocalizeText(51 + itemkind));
    itemprice = PopupTexts::BuyPriceAt(4 + itemkind);
    itempricelabel->SetText(std::to_string(itemprice));
}

// Closing is left to the Child_Pop on the same object; without that component the call does
// nothing.
void ItemBuyPop::Close() {
    if (auto* child = GetComponent<Child_Pop>()) child->MoveToTop();
}

void ItemBuyPop::itembuy() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !ValidKind()) return;
    GameData& data = gm->m_GameData;
    // Gold equal to the price is enough. When it falls short, nothing is charged and another popup
    // is pushed while this one is not closed.
    if (data.MyGold < itemprice) {
        AdManager::Instance()->ShowBanner(false);
        engine::Log("Buy item");
        Popup_Manager* pm = Popup_Manager::INSTANCE();
        pm->popup_index = 2;
        pm->Popup_Push();
    } else {
        SoundManager::Instance()->PlayEffect("buy");
        // The price is clamped at 0 before it is negated, so a negative table value cannot add
        // gold.
        data.MyGold = engine::AddToCounter(data.MyGold, -std::max(itemprice, 0));
        // The list may be shorter than the kind needs. For kind 2 and a list of one, it grows to
        // three, with the new entries at 0 and the existing count kept.
        if (static_cast<int>(data.MyItemCnt.size()) <= itemkind) data.MyItemCnt.resize(itemkind + 1, 0);
        data.MyItemCnt[itemkind] = engine::AddToCounter(data.MyItemCnt[itemkind], kGoldPack);
        SecurityPlayerPrefs::SetInt("MyGold", data.MyGold);
        SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(itemkind), data.MyItemCnt[itemkind]);
        Close();
    }
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->CashItemUpdate(itemkind);
}

void ItemBuyPop::OnClickAdReward() {
    // The ad finishes later, when this popup may be gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    engine::Ref<ItemBuyPop> self(this);
    AdManager::Instance()->Ad_Show(
        [self](bool ok) {
            if (ItemBuyPop* p = self.Get()) p->EndAdCallback(ok);
        },
        nullptr, FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, "ItemBuyAD");
}

void ItemBuyPop::EndAdCallback(bool isSuccess) {
    GameManager* gm = GameManager::Instance();
    // An ad that did not succeed grants nothing and leaves the popup open, so the player can still
    // buy or try again.
    if (!isSuccess || !gm || !ValidKind()) return;
    SoundManager::Instance()->PlayEffect("buy");
    GameData& data = gm->m_GameData;
    if (static_cast<int>(data.MyItemCnt.size()) <= itemkind) data.MyItemCnt.resize(itemkind + 1, 0);
    data.MyItemCnt[itemkind] = engine::AddToCounter(data.MyItemCnt[itemkind], kAdPack);
    SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(itemkind), data.MyItemCnt[itemkind]);
    Close();
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance()) ui->CashItemUpdate(itemkind);
    FirebaseManager::Instance()->logEvent(FB_EVENT_NAME::AD, FB_EVENT_PARAM_NAME::location, std::string("BuyItemAD"), -1);
}

void ItemBuyPop::BackButtonClick() { Close(); }
