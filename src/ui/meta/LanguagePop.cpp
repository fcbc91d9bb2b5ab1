/*
 * Lets the player pick a language and applies it to the running game straight away. Pick loads the
 * text table and calls Init, which moves the check mark, resets the title and lets RelabelAll
 * refresh the texts and fonts already in the scene. Button names, captions, check marks and
 * language codes share one index, so their orders must agree.
 */
#include "ui/meta/LanguagePop.h"

#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "engine/Scene.h"
#include "shell/FontManager.h"
#include "shell/TableDataManager.h"
#include "shell/TextLocalization.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/UI_WorldMap.h"

namespace {
// The buttons' names and captions, by language number.
constexpr const char* kButtons[LanguagePop::kLanguages] = {"ko_Click", "en_Click", "ja_Click", "ch_tw_Click", "ch_cn_Click",
                                                           "de_Click", "fr_Click", "Russia_Click", "Spain_Click", "Arab_Click"};
constexpr const char* kCaptions[LanguagePop::kLanguages] = {"한국어", "English", "日本語", "繁體中文", "简体中文",
                                                            "Deutsch", "Français", "Русский", "Español", "العربية"};
} // namespace

void LanguagePop::Awake() {
    StandInPop::Awake();
    engine::Transform& w = PopupWidgets::Window(gameObject());
    for (int i = 0; i < kLanguages; ++i) {
        // Two columns, filled row by row: button 3 is in the right column at x 105, and 3 / 2 = 1
        // puts it at y 180 - 80 = 100.
        const float x = i % 2 == 0 ? -105.0f : 105.0f;
        const float y = 180.0f - 80.0f * static_cast<float>(i / 2);
        engine::GameObject* b = PopupWidgets::AddButton(w, kButtons[i], PopupSprites::ButtonBlue, kCaptions[i], {x, y},
                                                        {190, 60}, 5, [this, i] { Pick(i); });
        // The FontManager lets RelabelAll find this caption and set its font when the language
        // changes.
        if (engine::Label* caption = b->GetComponentInChildren<engine::Label>()) caption->gameObject().AddComponent<FontManager>();
        languagelist.emplace_back(
            &PopupWidgets::AddSprite(b->transform(), "Mark", PopupSprites::Check, {75, 0}, {30, 30}, 7)->gameObject());
    }
    if (title_) title_->gameObject().AddComponent<FontManager>();
}

void LanguagePop::Pick(int index) {
    if (index < 0 || index >= kLanguages) return;
    nowLanguageindex = index;
    // The table has to be switched before Init, because the texts set from there on are read from
    // it.
    TableDataManager::Instance()->LocalTextSetting(TableDataManager::kLanguageCodes[index]);
    Init();
}

void LanguagePop::RelabelAll() {
    engine::Scene& scene = Popup_Manager::INSTANCE()->gameObject().scene();
    for (TextLocalization* t : scene.FindObjectsOfType<TextLocalization>()) t->Localize();
    for (FontManager* f : scene.FindObjectsOfType<FontManager>()) f->FontSetting();
    if (UI_WorldMap* map = UI_WorldMap::Instance()) map->InitCurStageLabel();
    // The open popups fill their texts again (the options among them).
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    // Init calls RelabelAll, so running this popup's own Init from the loop would never end; index
    // 32 is left out. A popup refreshed here starts over, so an open GameinfoPop returns to its
    // first page.
    for (int i : popups->popup_stack)
        if (auto* pop = popups->GetPopup<StandInPop>(i); pop && i != 32) pop->Init();
}

void LanguagePop::Init() {
    // The table manager's language decides which button is marked, so this overwrites the index
    // Pick has set.
    nowLanguageindex = static_cast<int>(TableDataManager::Instance()->currentLanguage);
    for (int i = 0; i < static_cast<int>(languagelist.size()); ++i)
        if (engine::GameObject* mark = languagelist[i].Get()) mark->SetActive(i == nowLanguageindex);
    titleText = PopupTexts::GetLocalizeText(kTitle);
    StandInPop::Init();
    // Runs at each opening too, not just after a pick.
    RelabelAll();
}
