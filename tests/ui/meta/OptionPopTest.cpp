/*
 * Opens the options popup on a built map and works its switches, coupon field, support mail and
 * language choice through their handlers. A switch or payment is checked in more than one place,
 * such as the live record, the stored preferences and the label or sprite on screen, because these
 * must agree. Settings overrides are declared before the map, so they hold while it is built and,
 * by the order of destruction, outlast it.
 */
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Label.h"
#include "effects/SoundManager.h"
#include "shell/GameManager.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TableDataManager.h"
#include "support/MapTestScene.h"
#include "ui/ingame/OneButtonPopup.h"
#include "ui/ingame/PopupTexts.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/meta/LanguagePop.h"
#include "ui/meta/OptionPop.h"
#include "ui/meta/UI_WorldMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::MapTestScene;

// Options sit at popup index 1, which has to be set before the push.
OptionPop& OpenOptions(MapTestScene& map) {
    map.popups().popup_index = 1;
    map.popups().Popup_Push();
    map.engine().StepUntil([&map] { return map.popups().isPopupAlive(1); }, 60);
    return *map.popups().GetPopup<OptionPop>(1);
}

// The switch flips 0 and 1; any other stored value stays and nothing is written.
TEST(OptionPop, TheNotificationSwitch) {
    MapTestScene map;
    OptionPop& pop = OpenOptions(map);
    struct Case {
        int before, after;
        bool mark;
    };
    // One popup serves all four cases in turn; 2 and -1 stand for stored values that are neither
    // on nor off.
    const Case cases[] = {{0, 1, true}, {1, 0, false}, {2, 2, false}, {-1, -1, false}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.before);
        map.gm().m_GameData.Notification = c.before;
        // Record and preference start from the same value, so a tap that writes nothing leaves
        // both at it. The default of -9 below would show a missing key.
        SecurityPlayerPrefs::SetInt("notification", c.before);
        pop.NotificationSetting();
        EXPECT_EQ(map.gm().m_GameData.Notification, c.after);
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("notification", -9), c.after);
        // For other values the mark isn't checked, as it may still show the state of the case
        // before.
        if (c.before == 0 || c.before == 1) EXPECT_EQ(pop.chkeckon->activeSelf(), c.mark);
    }
}

TEST(OptionPop, SoundSwitches) {
    MapTestScene map;
    OptionPop& pop = OpenOptions(map);
    GameData& d = map.gm().m_GameData;
    d.Effect_Snd = true;
    pop.EffectSoundSetting();
    EXPECT_FALSE(SoundManager::Instance()->isEffect);
    // Reading with a default of true means that false must really have been stored.
    EXPECT_FALSE(SecurityPlayerPrefs::GetBool("isEffect", true));
    EXPECT_EQ(pop.effectSprite, "icon_sound_off");
    pop.EffectSoundSetting();
    EXPECT_TRUE(SoundManager::Instance()->isEffect);
    EXPECT_EQ(pop.effectSprite, "icon_sound");
    // The fade is set by hand, so the tap falls inside it without any timing.
    SoundManager::Instance()->isFading = true;
    const bool bgm = d.Bg_Snd;
    pop.BGSoundSetting();
    EXPECT_EQ(d.Bg_Snd, bgm) << "a tap during a fade is ignored";
}

// The code is a setting; a dismissed gold popup and a second right entry still pay once;
// after a restart the used flag refuses it. The typed text never reaches the log.
TEST(OptionPop, TheCouponPaysOnce) {
    testsupport::ScopedSettings code([](nlohmann::json& j) { j["coupon"]["code"] = "QX81ZA"; });
    MapTestScene map;
    OptionPop& pop = OpenOptions(map);
    GameData& d = map.gm().m_GameData;
    const int gold = d.MyGold;
    engine::LogCapture log;
    pop.couponInput = "WRONG1";
    pop.CpApply();
    EXPECT_EQ(pop.lb_InputField->text(), PopupTexts::GetLocalizeText(182));
    pop.couponInput = "QX81ZA";
    // Neither of these two calls may pay; the gold comes with the popup's OK.
    pop.CpApply(); // the gold popup shows; dismissed without OK
    pop.CpApply(); // shown again
    ASSERT_TRUE(OneButtonPopup::OKButtonAction);
    // A copy can be called twice even if the first call clears or replaces the static action.
    const auto ok = OneButtonPopup::OKButtonAction;
    ok();
    ok(); // a second OK of the same popup
    // Two applications and two OKs still add 1000, not 2000.
    EXPECT_EQ(d.MyGold, gold + 1000);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), gold + 1000);
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("isUsedFacebookCoupon", false));
    EXPECT_EQ(pop.lb_InputField->text(), PopupTexts::GetLocalizeText(131));
    EXPECT_FALSE(log.Contains("QX81ZA"));
    // The used flag goes back into the record from the preferences, so the refusal below rests on
    // what was stored.
    d.isUsedFacebookCoupon = SecurityPlayerPrefs::GetBool("isUsedFacebookCoupon", false); // as a restart reads it
    pop.CpApply();
    EXPECT_EQ(pop.lb_InputField->text(), PopupTexts::GetLocalizeText(183));
    EXPECT_EQ(d.MyGold, gold + 1000);
}

TEST(OptionPop, TheSupportMail) {
    testsupport::ScopedSettings mail([](nlohmann::json& j) {
        j["support"]["mail"] = "help@example.org";
        // The space and the plus both need escaping in a URL: they become %20 and %2B.
        j["platform"]["deviceId"] = "dev 1+2";
        // With URL opening off, Support leaves a log line that the test can look for.
        j["platform"]["openUrls"] = false;
    });
    MapTestScene map;
    const std::string url = OptionPop::SupportMailUrl();
    // Searching backwards from position 0 can match just at the start, so this checks the prefix.
    EXPECT_EQ(url.rfind("mailto:help@example.org?subject=%E2%98%85", 0), 0u) << url;
    EXPECT_NE(url.find("%20Support%20Mail&body="), std::string::npos) << url;
    EXPECT_NE(url.find("UserID%3Adev%201%2B2%0A"), std::string::npos) << url;
    // A bare plus can be read as a space by some programs, so none may remain.
    EXPECT_EQ(url.find('+'), std::string::npos);
    engine::LogCapture log;
    OpenOptions(map).Support();
    EXPECT_TRUE(log.Contains("No handler opens the mailto address"));
}

// A language pick relabels the map and the options in one step, with the language's font.
TEST(LanguagePop, APickRelabelsEverything) {
    MapTestScene map;
    OptionPop& options = OpenOptions(map);
    options.LanguageClick();
    // The language popup is index 32 and opens while the options popup stays alive beneath it,
    // which is why its labels can be checked too.
    ASSERT_TRUE(map.engine().StepUntil([&map] { return map.popups().isPopupAlive(32); }, 60));
    auto& pop = *map.popups().GetPopup<LanguagePop>(32);
    TableDataManager& tables = *TableDataManager::Instance();
    for (int i = 0; i < LanguagePop::kLanguages; ++i) {
        SCOPED_TRACE(i);
        pop.Pick(i);
        // No frame is stepped after Pick, so everything checked from here on must be done within
        // that call.
        EXPECT_EQ(static_cast<int>(tables.currentLanguage), i);
        for (int k = 0; k < LanguagePop::kLanguages; ++k) EXPECT_EQ(pop.languagelist[k]->activeSelf(), k == i);
        EXPECT_EQ(options.titleText, tables.GetLocalizeText(19));
        EXPECT_EQ(options.howtoplay->text(), tables.GetLocalizeText(21));
        EXPECT_EQ(pop.titleText, tables.GetLocalizeText(184));
        std::string stage = tables.GetLocalizeText(503);
        // The map's stage text has a {0} for the stage number, which is 4 in this scene; a
        // translation without it is compared as it stands.
        if (const size_t at = stage.find("{0}"); at != std::string::npos) stage.replace(at, 3, "4");
        EXPECT_EQ(UI_WorldMap::Instance()->_CurStage_Label->text(), stage);
    }
}

} // namespace
