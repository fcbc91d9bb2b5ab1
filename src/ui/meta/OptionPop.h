#pragma once
#include "engine/Ref.h"
#include "ui/ingame/StandInPop.h"

#include <string>

namespace engine {
class GameObject;
class Label;
class UISprite;
} // namespace engine

// Popup 1, the options: sound effects, music and notifications, the language popup, the
// how-to-play pages, the cloud save and load, the one-time coupon, the support mail and the
// privacy and terms pages.
//
// What callers may rely on:
// - The coupon code is the setting "coupon/code"; the typed text is never logged. A right
//   code pays 1000 gold once per player (the grant checks the used flag itself, so a popup
//   shown twice pays once); the OK action of the gold popup is assigned, never added.
// - The notification switch flips 0 and 1; any other stored value is left alone.
class OptionPop : public StandInPop {
public:
    static constexpr int kCouponGold = 1000;

    // The captions of the cloud save and load buttons.
    static constexpr int kSaveTextIndex = 218, kLoadTextIndex = 219;

    engine::Ref<engine::Label> userID, nitification, howtoplay, support, language_label, lb_InputField, lb_fbLink;
    engine::Ref<engine::Label> PrivacyPolicyLabel, TermsofServiceLabel, SaveText, LoadText;
    engine::Ref<engine::GameObject> chkeckon;
    engine::Ref<engine::UISprite> effect_off, bgsound_off;
    std::string effectSprite, bgmSprite; // the pictures' names ("icon_sound", "icon_bgm_off", ...)
    // What the coupon field holds (typed, or set by the driver's text entry).
    std::string couponInput;
    bool urlOpened = false;

    void Init() override;
    void EffectSoundSetting();
    void BGSoundSetting();
    void NotificationSetting();
    void LanguageClick();
    void displayhowtoplay();
    void Save();
    void Load();
    void CpApply();
    void Support();
    void PrivacyPolicy();
    void TermsofService();
    void FacebookLogin();
    void BackButtonClick() override { MoveToBottom(); }

    // The support mail's address: "mailto:" + the setting "support/mail" + subject and body.
    static std::string SupportMailUrl();
    // Form escaping with "+" as "%20".
    static std::string MyEscapeURL(const std::string& text);

protected:
    void Awake() override;
    engine::Vec2 FrameSize() const override { return {480, 720}; }

private:
    void Refresh();
    static void CouponGrant();
};
