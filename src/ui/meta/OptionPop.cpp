/*
 * Runs the options popup: its switches, links, notices and coupon. Awake builds every button from
 * one helper and binds it to a member function, and Init fills the captions again at each opening.
 * The switches change the live SoundManager or the GameData record, store the value in the
 * preferences and then call Refresh, which redraws the icons from that state. The coupon passes
 * through the one-button gold popup, whose OK action leads to CouponGrant.
 */
#include "ui/meta/OptionPop.h"

#include "effects/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/ui/UISprite.h"
#include "services/Native_Brige.h"
#include "shell/FontManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "ui/ingame/EndIcons.h"
#include "ui/ingame/NoticePop.h"
#include "ui/ingame/OneButtonPopup.h"
#include "ui/ingame/PopupIndex.h"
#include "ui/ingame/PopupSprites.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/PopupWidgets.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/worldmap/WorldMapUI.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {
using Prefs = SecurityPlayerPrefs;

// A caption whose label is gone or was never made is skipped.
void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}

// Gives null while there is no GameManager, so each user tests the pointer before touching the
// record.
GameData* Record() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->m_GameData : nullptr;
}
} // namespace

// The rows are 65 apart, from y 225 down to -295, and each button is 54 high, which leaves 11
// between them. Captions start blank and the label references are kept for Init to fill.
void OptionPop::Awake() {
    StandInPop::Awake();
    EndIcons::Register();
    engine::Transform& w = PopupWidgets::Window(gameObject());
    userID = engine::Ref<engine::Label>(PopupWidgets::AddLabel(w, "userID", "", {0, 290}, 20, 4));
    // A row's button, full width or one of a pair; its caption shrinks to fit in every language.
    const auto button = [this, &w](const char* name, engine::Vec2 at, float width, void (OptionPop::*fn)(),
                                   engine::Ref<engine::Label>* caption) {
        // The member function pointer is captured by value, so one lambda body serves every row.
        engine::GameObject* b = PopupWidgets::AddButton(w, name, PopupSprites::ButtonBlue, " ", at, {width, 54}, 5,
                                                        [this, fn] { (this->*fn)(); });
        engine::Label* label = b->GetComponentInChildren<engine::Label>();
        if (label) {
            // The caption keeps 14 clear on either side: a full row of 300 allows 272, a half row
            // of 146 allows 118.
            label->maxWidth = width - 28;
            label->shrinkToFit = true;
        }
        if (caption) *caption = engine::Ref<engine::Label>(label);
        return b;
    };
    // Two half buttons centred at -77 and 77 reach from -150 to -4 and from 4 to 150, so a pair
    // lines up with a full row and has a gap of 8.
    constexpr float kFull = 300, kHalf = 146, kPairX = 77;
    engine::GameObject* fx = button("EffectSoundSetting", {-kPairX, 225}, kHalf, &OptionPop::EffectSoundSetting, nullptr);
    effect_off = engine::Ref<engine::UISprite>(PopupWidgets::AddSprite(fx->transform(), "effect_off", "icon_sound", {0, 0}, {44, 44}, 6));
    engine::GameObject* bgm = button("BGSoundSetting", {kPairX, 225}, kHalf, &OptionPop::BGSoundSetting, nullptr);
    bgsound_off = engine::Ref<engine::UISprite>(PopupWidgets::AddSprite(bgm->transform(), "bgsound_off", "icon_bgm", {0, 0}, {44, 44}, 6));
    engine::GameObject* note = button("NotificationSetting", {0, 160}, kFull, &OptionPop::NotificationSetting, &nitification);
    chkeckon = engine::Ref<engine::GameObject>(&PopupWidgets::AddSprite(note->transform(), "chkeckon", PopupSprites::Check, {120, 0}, {36, 36}, 6)->gameObject());
    // This leaves 192, or 96 to each side of the centre, while the 36 wide mark at x 120 begins at
    // 102.
    if (engine::Label* l = nitification.Get()) l->maxWidth = kFull - 28 - 80; // clear of the check mark
    button("LanguageClick", {0, 95}, kFull, &OptionPop::LanguageClick, &language_label);
    button("displayhowtoplay", {0, 30}, kFull, &OptionPop::displayhowtoplay, &howtoplay);
    button("Save", {-kPairX, -35}, kHalf, &OptionPop::Save, &SaveText);
    button("Load", {kPairX, -35}, kHalf, &OptionPop::Load, &LoadText);
    button("CpApply", {0, -100}, kFull, &OptionPop::CpApply, &lb_InputField);
    button("Support", {0, -165}, kFull, &OptionPop::Support, &support);
    button("PrivacyPolicy", {-kPairX, -230}, kHalf, &OptionPop::PrivacyPolicy, &PrivacyPolicyLabel);
    button("TermsofService", {kPairX, -230}, kHalf, &OptionPop::TermsofService, &TermsofServiceLabel);
    button("FacebookLogin", {0, -295}, kFull, &OptionPop::FacebookLogin, &lb_fbLink);
}

// The texts are fetched at every opening rather than in Awake, so a language chosen since the last
// one is picked up. The fonts are set before the new captions go in.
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
    SetText(SaveText, PopupTexts::GetLocalizeText(kSaveTextIndex));
    SetText(LoadText, PopupTexts::GetLocalizeText(kLoadTextIndex));
    SetText(PrivacyPolicyLabel, PopupTexts::GetLocalizeText(216));
    SetText(TermsofServiceLabel, PopupTexts::GetLocalizeText(217));
    SetText(lb_fbLink, "Login"); // no social network here reports a logged-in player
}

// The sound icons follow SoundManager and the check mark follows the record. Without a record the
// mark is hidden.
void OptionPop::Refresh() {
    const SoundManager* sound = SoundManager::Instance();
    effectSprite = sound->isEffect ? "icon_sound" : "icon_sound_off";
    bgmSprite = sound->isBGM ? "icon_bgm" : "icon_bgm_off";
    if (engine::UISprite* s = effect_off.Get()) s->SetSprite(effectSprite);
    if (engine::UISprite* s = bgsound_off.Get()) s->SetSprite(bgmSprite);
    const GameData* d = Record();
    if (engine::GameObject* mark = chkeckon.Get()) mark->SetActive(d && d->Notification == 1);
}

// Turning effects on plays a click once the switch is set; turning them off plays none. The record
// then copies the live switch, so both agree before the value is stored.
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

// Taps are ignored while a fade is running, so a second switch cannot start in the middle of the
// first. The record, not isBGM, decides the direction, and it is brought level with isBGM
// afterwards.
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
    // One minus the value swaps 0 and 1. The test above matters here, because a stored 2 would
    // turn into -1.
    d->Notification = 1 - d->Notification;
    Prefs::SetInt("notification", d->Notification);
    SoundManager::Instance()->PlayEffect("button_click");
    Refresh();
}

void OptionPop::LanguageClick() { Popup_Manager::INSTANCE()->Popup_Push(PopupIndex::Language); }
void OptionPop::displayhowtoplay() { Popup_Manager::INSTANCE()->Popup_Push(PopupIndex::HowToPlay); }

// The notice popup is shared with Load and the shop, so its text and action are set just before it
// is pushed.
void OptionPop::Save() {
    if (NoticePop* notice = Popup_Manager::INSTANCE()->GetPopup<NoticePop>(PopupIndex::Notice))
        notice->notice_setting(PopupTexts::GetLocalizeText(191), [] { engine::Log("Cloud save: no saved-game service on this device"); }, nullptr);
    Popup_Manager::INSTANCE()->Popup_Push(PopupIndex::Notice);
}

void OptionPop::Load() {
    if (NoticePop* notice = Popup_Manager::INSTANCE()->GetPopup<NoticePop>(PopupIndex::Notice))
        notice->notice_setting(PopupTexts::GetLocalizeText(194), [] { engine::Log("Cloud load: no saved-game service on this device"); }, nullptr);
    Popup_Manager::INSTANCE()->Popup_Push(PopupIndex::Notice);
}

void OptionPop::CpApply() {
    // The typed text may be the code: only its length goes to the log.
    engine::Log("okcp : " + std::to_string(couponInput.size()) + " characters");
    const std::string code = engine::Settings::GetString("coupon/code", "");
    const GameData* d = Record();
    if (!d) return;
    // The empty test comes first because an empty field would otherwise equal an unset code. A
    // wrong code is answered in the button's own caption, and so is one that was used before.
    if (code.empty() || couponInput != code) {
        SetText(lb_InputField, PopupTexts::GetLocalizeText(182));
        return;
    }
    if (d->isUsedFacebookCoupon) {
        SetText(lb_InputField, PopupTexts::GetLocalizeText(183));
        return;
    }
    // The gold popup takes its content from static fields, so all of them are filled before the
    // push. Nothing is paid at this point; the payment waits for the OK button.
    OneButtonPopup::TitleIndex = 18;
    OneButtonPopup::NoticeIndex = 131;
    OneButtonPopup::Count = kCouponGold;
    OneButtonPopup::ImageName = "gold_01";
    const engine::Ref<OptionPop> self(this);
    OneButtonPopup::OKButtonAction = [self] {
        CouponGrant();
        if (OptionPop* pop = self.Get()) SetText(pop->lb_InputField, PopupTexts::GetLocalizeText(131));
    };
    Popup_Manager::INSTANCE()->Popup_Push(PopupIndex::OneButton);
}

void OptionPop::CouponGrant() {
    GameData* d = Record();
    OneButtonPopup::OKButtonAction = nullptr;
    if (!d || d->isUsedFacebookCoupon) return; // paid once, however often the popup showed
    // The used flag is recorded and stored before the gold is added, and both go to the
    // preferences as well as to the record in memory.
    d->isUsedFacebookCoupon = true;
    Prefs::SetBool("isUsedFacebookCoupon", true);
    d->MyGold += kCouponGold;
    Prefs::SetInt("MyGold", d->MyGold);
    if (WorldMapUI* hud = WorldMapUI::Instance()) hud->GoldRefresh();
}

// Letters, digits and - _ . * pass unchanged and every other byte becomes a percent sign with two
// hex digits. A line break turns into "%0A", and the three bytes of the star in the mail subject
// turn into "%E2%98%85".
std::string OptionPop::MyEscapeURL(const std::string& text) {
    std::string out;
    // Read as unsigned because bytes of 0x80 and above could be negative as plain char, which
    // std::isalnum does not accept and which would print as more than two hex digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The body lists the user id, device, system and version between two dashed lines, with stand-by
// values for settings that are not present.
std::string OptionPop::SupportMailUrl() {
    const std::string product = engine::Settings::GetString("platform/productName", "Match3");
    const std::string version = engine::Settings::GetString("platform/version", "1.0");
    const std::string line = "-------------------------------------\n";
    const std::string subject = "\xE2\x98\x85" + product + "\xE2\x98\x85 Support Mail";
    const std::string body = line + "UserID:" + Native_Brige::GetUUID() + "\nDevice Model:" +
                             engine::Settings::GetString("platform/deviceModel", "PC") + "\nDevice OS:" +
                             engine::Settings::GetString("platform/os", "Linux") + "\nVersion:" + version + "\n" + line;
    // Subject and body are escaped separately, so the "?", "&" and "=" that divide the address
    // keep their meaning.
    return "mailto:" + engine::Settings::GetString("support/mail", "") + "?subject=" + MyEscapeURL(subject) +
           "&body=" + MyEscapeURL(body);
}

void OptionPop::Support() { Native_Brige::OpenURL(SupportMailUrl()); }

// The result of the call is kept in urlOpened, which the terms page shares, so it tells only about
// the last page asked for.
void OptionPop::PrivacyPolicy() { urlOpened = Native_Brige::OpenURL(engine::Settings::GetString("pages/privacy", "")); }

void OptionPop::TermsofService() { urlOpened = Native_Brige::OpenURL(engine::Settings::GetString("pages/terms", "")); }

void OptionPop::FacebookLogin() {
    engine::Log("[OptionPop]FB Login Failed in FacebookLogin.");
    SetText(lb_fbLink, "Login");
}
