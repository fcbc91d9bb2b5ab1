#include "ui/meta/OptionPop.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISprite.h"
#include "services/Native_Brige.h"
#include "shell/FontManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "ui/ingame/NoticePop.h"
#include "ui/ingame/OneButtonPopup.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/MetaSprites.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {
using Prefs = SecurityPlayerPrefs;
constexpr int kHowToPlayPopup = 5;
constexpr int kLanguagePopup = 32;
constexpr int kNoticePopup = 33;
constexpr int kOneButtonPopup = 39;

void Push(int index) {
    Popup_Manager* popups = Popup_Manager::INSTANCE();
    popups->popup_index = index;
    popups->Popup_Push();
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}

GameData* Record() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->m_GameData : nullptr;
}
} // namespace

void OptionPop::Awake() {
    StandInPop::Awake();
    engine::Transform& w = PopupWidgets::Window(gameObject());
    userID = engine::Ref<engine::Label>(PopupWidgets::AddLabel(w, "userID", "", {0, 290}, 20, 4));
    const auto row = [this, &w](const char* name, float y, void (OptionPop::*fn)(), engine::Ref<engine::Label>* caption) {
        engine::GameObject* b =
            PopupWidgets::AddButton(w, name, PopupSprites::ButtonBlue, " ", {0, y}, {300, 54}, 5, [this, fn] { (this->*fn)(); });
        if (caption) *caption = engine::Ref<engine::Label>(b->GetComponentInChildren<engine::Label>());
        return b;
    };
    engine::GameObject* fx = row("EffectSoundSetting", 230, &OptionPop::EffectSoundSetting, nullptr);
    effect_off = engine::Ref<engine::UISprite>(PopupWidgets::AddSprite(fx->transform(), "effect_off", PopupSprites::White, {0, 0}, {40, 40}, 6));
    engine::GameObject* bgm = row("BGSoundSetting", 170, &OptionPop::BGSoundSetting, nullptr);
    bgsound_off = engine::Ref<engine::UISprite>(PopupWidgets::AddSprite(bgm->transform(), "bgsound_off", PopupSprites::White, {0, 0}, {40, 40}, 6));
    engine::GameObject* note = row("NotificationSetting", 110, &OptionPop::NotificationSetting, &nitification);
    chkeckon = engine::Ref<engine::GameObject>(&PopupWidgets::AddSprite(note->transform(), "chkeckon", PopupSprites::Check, {120, 0}, {36, 36}, 6)->gameObject());
    row("LanguageClick", 50, &OptionPop::LanguageClick, &language_label);
    row("displayhowtoplay", -10, &OptionPop::displayhowtoplay, &howtoplay);
    row("Save", -70, &OptionPop::Save, nullptr);
    row("Load", -130, &OptionPop::Load, nullptr);
    row("CpApply", -190, &OptionPop::CpApply, &lb_InputField);
    row("Support", -250, &OptionPop::Support, &support);
    row("FacebookLogin", -310, &OptionPop::FacebookLogin, &lb_fbLink);
}

void OptionPop::Init() {
    titleText = PopupTexts::GetLocalizeText(19);
    StandInPop::Init();
    Refresh();
    std::vector<FontManager*> fonts;
    gameObject().GetComponentsInChildren<FontManager>(fonts, true);
    for (FontManager* f : fonts) f->FontSetting();
    SetText(userID, "USER ID : " + Native_Brige::GetUUID());
    SetText(nitification, PopupTexts::GetLocalizeText(20));
    SetText(howtoplay, PopupTexts::GetLocalizeText(21));
    SetText(support, PopupTexts::GetLocalizeText(22));
    SetText(language_label, PopupTexts::GetLocalizeText(184));
    SetText(lb_InputField, PopupTexts::GetLocalizeText(181));
    SetText(lb_fbLink, "Login"); // no social network here reports a logged-in player
}

void OptionPop::Refresh() {
    const SoundManager* sound = SoundManager::Instance();
    effectSprite = sound->isEffect ? "icon_sound" : "icon_sound_off";
    bgmSprite = sound->isBGM ? "icon_bgm" : "icon_bgm_off";
    if (engine::UISprite* s = effect_off.Get()) s->SetSprite(MetaSprites::For(effectSprite));
    if (engine::UISprite* s = bgsound_off.Get()) s->SetSprite(MetaSprites::For(bgmSprite));
    const GameData* d = Record();
    if (engine::GameObject* mark = chkeckon.Get()) mark->SetActive(d && d->Notification == 1);
}

void OptionPop::EffectSoundSetting() {
    GameData* d = Record();
    SoundManager* sound = SoundManager::Instance();
    if (!d) return;
    if (d->Effect_Snd) {
        sound->isEffect = false;
    } else {
        sound->isEffect = true;
        sound->PlayEffect("button_click");
    }
    d->Effect_Snd = sound->isEffect;
    Prefs::SetBool("isEffect", d->Effect_Snd);
    Refresh();
}

void OptionPop::BGSoundSetting() {
    GameData* d = Record();
    SoundManager* sound = SoundManager::Instance();
    if (!d || sound->isFading) return;
    sound->PlayEffect("button_click");
    if (d->Bg_Snd) {
        sound->isBGM = false;
        sound->StopBGM(true, 0.5f);
    } else {
        sound->isBGM = true;
        sound->PlayBGM("intro_bgm", true, true, 1.0f);
    }
    d->Bg_Snd = sound->isBGM;
    Prefs::SetBool("isBGM", d->Bg_Snd);
    Refresh();
}

void OptionPop::NotificationSetting() {
    GameData* d = Record();
    if (!d || (d->Notification != 0 && d->Notification != 1)) return;
    d->Notification = 1 - d->Notification;
    Prefs::SetInt("notification", d->Notification);
    SoundManager::Instance()->PlayEffect("button_click");
    Refresh();
}

void OptionPop::LanguageClick() { Push(kLanguagePopup); }
void OptionPop::displayhowtoplay() { Push(kHowToPlayPopup); }

void OptionPop::Save() {
    if (NoticePop* notice = Popup_Manager::INSTANCE()->GetPopup<NoticePop>(kNoticePopup))
        notice->notice_setting(PopupTexts::GetLocalizeText(191), [] { engine::Log("Cloud save: no saved-game service on this device"); }, nullptr);
    Push(kNoticePopup);
}

void OptionPop::Load() {
    if (NoticePop* notice = Popup_Manager::INSTANCE()->GetPopup<NoticePop>(kNoticePopup))
        notice->notice_setting(PopupTexts::GetLocalizeText(194), [] { engine::Log("Cloud load: no saved-game service on this device"); }, nullptr);
    Push(kNoticePopup);
}

void OptionPop::CpApply() {
    // The typed text may be the code: only its length goes to the log.
    engine::Log("okcp : " + std::to_string(couponInput.size()) + " characters");
    const std::string code = engine::Settings::GetString("coupon/code", "");
    const GameData* d = Record();
    if (!d) return;
    if (code.empty() || couponInput != code) {
        SetText(lb_InputField, PopupTexts::GetLocalizeText(182));
        return;
    }
    if (d->isUsedFacebookCoupon) {
        SetText(lb_InputField, PopupTexts::GetLocalizeText(183));
        return;
    }
    OneButtonPopup::TitleIndex = 18;
    OneButtonPopup::NoticeIndex = 131;
    OneButtonPopup::Count = kCouponGold;
    OneButtonPopup::ImageName = "gold_01";
    const engine::Ref<OptionPop> self(this);
    OneButtonPopup::OKButtonAction = [self] {
        CouponGrant();
        if (OptionPop* pop = self.Get()) SetText(pop->lb_InputField, PopupTexts::GetLocalizeText(131));
    };
    Push(kOneButtonPopup);
}

void OptionPop::CouponGrant() {
    GameData* d = Record();
    OneButtonPopup::OKButtonAction = nullptr;
    if (!d || d->isUsedFacebookCoupon) return; // paid once, however often the popup showed
    d->isUsedFacebookCoupon = true;
    Prefs::SetBool("isUsedFacebookCoupon", true);
    d->MyGold += kCouponGold;
    Prefs::SetInt("MyGold", d->MyGold);
    if (WorldMapUI* hud = WorldMapUI::Instance()) hud->GoldRefresh();
}

std::string OptionPop::MyEscapeURL(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string OptionPop::SupportMailUrl() {
    const std::string product = engine::Settings::GetString("platform/productName", "Match3");
    const std::string version = engine::Settings::GetString("platform/version", "1.0");
    const std::string line = "-------------------------------------\n";
    const std::string subject = "\xE2\x98\x85" + product + "\xE2\x98\x85 Support Mail";
    const std::string body = line + "UserID:" + Native_Brige::GetUUID() + "\nDevice Model:" +
                             engine::Settings::GetString("platform/deviceModel", "PC") + "\nDevice OS:" +
                             engine::Settings::GetString("platform/os", "Linux") + "\nVersion:" + version + "\n" + line;
    return "mailto:" + engine::Settings::GetString("support/mail", "") + "?subject=" + MyEscapeURL(subject) +
           "&body=" + MyEscapeURL(body);
}

void OptionPop::Support() { Native_Brige::OpenURL(SupportMailUrl()); }

void OptionPop::PrivacyPolicy() { urlOpened = Native_Brige::OpenURL(engine::Settings::GetString("pages/privacy", "")); }

void OptionPop::TermsofService() { urlOpened = Native_Brige::OpenURL(engine::Settings::GetString("pages/terms", "")); }

void OptionPop::FacebookLogin() {
    engine::Log("[OptionPop]FB Login Failed in FacebookLogin.");
    SetText(lb_fbLink, "Login");
}
