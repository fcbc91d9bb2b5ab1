/*
 * Asks whether to leave the game. Awake creates the text and buttons without captions, and Init
 * fills them in at each opening, so they follow the current language.
 */
#include "ui/meta/GameQuitPop.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "services/AdManager.h"
#include "services/Native_Brige.h"
#include "shell/SecurityPlayerPrefs.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"

void GameQuitPop::Awake() {
    StandInPop::Awake();
    engine::Transform& w = PopupWidgets::Window(gameObject());
    PopupWidgets::AddLabel(w, "info", "", {0, 30}, 24, 4);
    PopupWidgets::AddButton(w, "GameQuit", PopupSprites::ButtonOrange, " ", {-95, -90}, {170, 56}, 5, [this] { GameQuit(); });
    PopupWidgets::AddButton(w, "KeepPlay", PopupSprites::ButtonGreen, " ", {95, -90}, {170, 56}, 5, [this] { KeepPlay(); });
}

void GameQuitPop::Init() {
    SecurityPlayerPrefs::Save();
    titleText = PopupTexts::GetLocalizeText(35);
    StandInPop::Init();
    engine::Transform& w = PopupWidgets::Window(gameObject());
    // The names are lookup keys and must match those given to the widgets in Awake; a name that is
    // not found is skipped and keeps its old text.
    const std::pair<const char*, int> texts[] = {{"info", 36}, {"GameQuit", 37}, {"KeepPlay", 38}};
    for (const auto& [name, index] : texts)
        if (engine::Transform* t = w.Find(name))
            if (auto* l = t->gameObject().GetComponentInChildren<engine::Label>()) l->SetText(PopupTexts::GetLocalizeText(index));
    AdManager::Instance()->ShowBanner(false);
}

void GameQuitPop::GameQuit() {
    // Saving comes before the quit request, so what changed since the popup opened is written too.
    SecurityPlayerPrefs::Save();
    engine::Engine::Current().RequestQuit();
}

// The page address is read from the settings, so it can change without touching this code.
void GameQuitPop::moregameclick() { Native_Brige::OpenURL(engine::Settings::GetString("pages/moreGames", "")); }
