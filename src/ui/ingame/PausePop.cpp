/*
 * Builds the pause menu and handles resume, restart, quit and the two sound switches. Init
 * refreshes texts, icons and layout for the current mode. Resume and restart both close through
 * ComeBackGame, and a flag on the game manager tells Parent_Pop which of them was meant; quit
 * closes through the slide-out to the map. A sound switch changes three places together: the sound
 * manager, the saved setting and the game data.
 */
#include "ui/ingame/PausePop.h"

#include "board/MatchManager.h"
#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "pvp/PVP_Manager.h"
#include "services/AdManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "stages/Stage.h"
#include "ui/ingame/Parent_Pop.h"
#include "ui/ingame/EndIcons.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"

namespace {
// Live() may give null, which counts as no battle.
bool PlayingPVP() {
    auto* pvp = Gemvar::Net::PVP_Manager::Live();
    return pvp && pvp->isPlayingPVP;
}
SoundManager* Speaker() { return SoundManager::Instance(); }
// The height of the first visible row; Layout works down from here.
constexpr float kRowTop = 120;
} // namespace

void PausePop::Awake() {
    EndIcons::Register();
    engine::Transform& window = PopupWidgets::Window(gameObject());
    // The click handlers hold this Ref instead of a bare pointer, so a click that comes after the
    // popup is gone does nothing.
    engine::Ref<PausePop> self(this);
    title = PopupWidgets::AddFrame(window, {420, 520}, 0, "");
    // Makes one menu button. The caption is a reference to the member pointer, so the label made
    // here ends up in resume, gameinfo or quit. The index decides the place from top to bottom.
    auto row = [&](int i, const char* name, const char* sprite, engine::Label*& caption, void (PausePop::*click)()) {
        engine::GameObject* b = PopupWidgets::AddButton(window, name, sprite, "", {0, kRowTop}, {280, 76}, 5,
                                                        [self, click] {
                                                            if (PausePop* p = self.Get()) (p->*click)();
                                                        });
        caption = PopupWidgets::AddLabel(b->transform(), "Caption", "", {0, 2}, 30, 6);
        rows_[i] = b;
    };
    row(0, "resumeClick", PopupSprites::ButtonGreen, resume, &PausePop::resumeClick);
    row(1, "moveToGameinfo", PopupSprites::ButtonOrange, gameinfo, &PausePop::moveToGameinfo);
    row(2, "QuitClick", PopupSprites::ButtonBlue, quit, &PausePop::QuitClick);
    // The sound switches side by side under the buttons.
    engine::GameObject* switches = engine::GameObject::Create("Switches", &window);
    // The two switches share one row object, so Layout moves them as a pair.
    rows_[3] = switches;
    // Returns the button's own sprite, which optionchk and the click handlers later swap between
    // the on and off icons.
    auto toggle = [&](const char* name, float x, const char* sprite, void (PausePop::*click)()) {
        engine::GameObject* b = PopupWidgets::AddButton(switches->transform(), name, sprite, "", {x, 0}, {84, 84}, 5,
                                                        [self, click] {
                                                            if (PausePop* p = self.Get()) (p->*click)();
                                                        });
        return b->GetComponent<engine::UISprite>();
    };
    effect_off = toggle("EffectSoundSetting", -60, "icon_sound", &PausePop::EffectSoundSetting);
    bgsound_off = toggle("BGSoundSetting", 60, "icon_bgm", &PausePop::BGSoundSetting);
    Layout(110);
}

// Stacks the active rows without gaps. With a cell height of 110 four rows sit at 120, 10, -100
// and -210; if row 1 is hidden, the quit row moves up to 10 and the switches to -100.
void PausePop::Layout(float cellHeight) {
    float y = kRowTop;
    for (engine::GameObject* r : rows_) {
        if (!r || !r->activeSelf()) continue;
        r->transform().SetLocalPosition({0, y, 0});
        y -= cellHeight;
    }
}

void PausePop::Init() {
    if (title) title->SetText(PopupTexts::GetLocalizeText(54));
    if (resume) resume->SetText(PopupTexts::GetLocalizeText(55));
    if (gameinfo) gameinfo->SetText(PopupTexts::GetLocalizeText(204));
    if (quit) quit->SetText(PopupTexts::GetLocalizeText(37));
    GameManager* gm = GameManager::Instance();
    // The flag is cleared before the call, so one request leads to one ResumeAdsChk.
    if (gm && gm->OnResumechk) {
        gm->OnResumechk = false;
        Popup_Manager::INSTANCE()->ResumeAdsChk();
    }
    optionchk();
    const bool pvp = PlayingPVP();
    // A battle offers no restart. The row must be switched before Layout, which reads the active
    // state to decide who gets a place.
    if (rows_[1]) rows_[1]->SetActive(!pvp);
    Layout(pvp ? 70.0f : 110.0f);
    // A pause is where a phone game may be left for good: what the stage changed so far is kept.
    SecurityPlayerPrefs::Save();
}

// The icons follow the saved settings, with "on" as the default, whereas the click handlers decide
// by the game data. Both must therefore be written together.
void PausePop::optionchk() {
    if (effect_off) effect_off->SetSprite(SecurityPlayerPrefs::GetBool("isEffect", true) ? "icon_sound" : "icon_sound_off");
    if (bgsound_off) bgsound_off->SetSprite(SecurityPlayerPrefs::GetBool("isBGM", true) ? "icon_bgm" : "icon_bgm_off");
}

void PausePop::resumeClick() {
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
    if (GameManager* gm = GameManager::Instance()) gm->resumechk = true;
}

// Restarts the stage. Without m_replaychk the same close would simply return to the running game;
// Popup_pop_Game reads the flag at the end of the animation, starts the stage again and clears it.
void PausePop::moveToGameinfo() {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->m_replaychk = true;
    if (auto* p = GetComponent<Parent_Pop>()) p->ComeBackGame();
    if (MatchManager* match = MatchManager::Instance()) {
        // A restart counts as a failure just when the moves left are at or below the limit, so an
        // early restart costs nothing here.
        if (match->m_CSD && match->m_CSD->limit_Move <= kRestartCountsFailAtMoves) match->StageFailCount(true);
        match->Analytics_GameEnd(false);
    }
}

void PausePop::QuitClick() {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->m_GameData.GamePlayFirst = false;
    // Popup_pop_WorldMap reads this saved key, so clearing it before the close keeps a quit out of
    // the first-game branch. The key's spelling must match the one used there.
    SecurityPlayerPrefs::SetBool("GamePalyFirst", false);
    if (PlayingPVP()) {
        // The battle's disconnect comes with the versus mode; the close ends the battle.
        Parent_Pop::OnPopupPoped.Add([] { engine::Log("PausePop: the versus battle is left"); });
        if (auto* p = GetComponent<Parent_Pop>()) p->MoveToBottom();
        SecurityPlayerPrefs::Save();
        return;
    }
    // With true, a quit after a new clear sets StageClearExit, which makes the close leave for the
    // map instead of starting the next stage.
    if (auto* p = GetComponent<Parent_Pop>()) p->QuitToWorldMap(true);
    if (MatchManager* match = MatchManager::Instance()) match->Analytics_GameEnd(false);
    SecurityPlayerPrefs::Save();
}

void PausePop::EffectSoundSetting() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    SoundManager* sound = Speaker();
    if (gm->m_GameData.Effect_Snd) {
        // Switching off sets the flag and plays no click; switching on sets it first, so the click
        // is played under the new setting.
        sound->isEffect = false;
        SecurityPlayerPrefs::SetBool("isEffect", false);
        if (effect_off) effect_off->SetSprite("icon_sound_off");
    } else {
        sound->isEffect = true;
        sound->PlayEffect("button_click");
        SecurityPlayerPrefs::SetBool("isEffect", true);
        if (effect_off) effect_off->SetSprite("icon_sound");
    }
    gm->m_GameData.Effect_Snd = sound->isEffect;
}

void PausePop::BGSoundSetting() {
    GameManager* gm = GameManager::Instance();
    SoundManager* sound = Speaker();
    // A press while the music is fading is ignored, so a switch cannot cut into a fade that is
    // still running.
    if (!gm || sound->isFading) return;
    if (gm->m_GameData.Bg_Snd) {
        sound->isBGM = false;
        sound->PlayEffect("button_click");
        sound->StopBGM(false, 0.5f);
        SecurityPlayerPrefs::SetBool("isBGM", false);
        if (bgsound_off) bgsound_off->SetSprite("icon_bgm_off");
    } else {
        sound->isBGM = true;
        sound->PlayEffect("button_click");
        // One of two tracks is picked at random, from the battle pair or the stage pair.
        const bool second = engine::Random::Range(0, 2) == 1;
        if (PlayingPVP()) sound->PlayBGM(second ? "pvpbgm2" : "pvpbgm1", true, true, 1.0f);
        else sound->PlayBGM(second ? "play_bgm2" : "play_bgm1", true, true, 1.0f);
        SecurityPlayerPrefs::SetBool("isBGM", true);
        if (bgsound_off) bgsound_off->SetSprite("icon_bgm");
    }
    // Written last from the sound manager's flag, since the branch above still needed the old
    // value.
    gm->m_GameData.Bg_Snd = sound->isBGM;
}

// Asks for the banner whenever the menu is disabled, whichever button closed it.
void PausePop::OnDisable() { AdManager::Instance()->ShowBanner(true); }
