#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Label.h"
#include "shell/FontManager.h"
#include "shell/TableDataManager.h"

#include <gtest/gtest.h>

namespace {

using Language = TableDataManager::Language;

// One label that keeps its FontManager across language changes, as the language popup
// re-runs FontSetting after each change.
TEST(FontManagerTest, LanguageChangesSwapTheFontOnlyForTheirScripts) {
    engine::Engine engine;
    FontManager::RegisterFonts();
    auto& fonts = engine::FontLibrary::Instance();
    ASSERT_EQ(fonts.FamilyName(FontManager::kKoreanFont), FontManager::kKoreanFamily);
    ASSERT_EQ(fonts.FamilyName(FontManager::kCjkFont), FontManager::kCjkFamily);

    TableDataManager* tables = TableDataManager::Instance();
    tables->currentLanguage = Language::KO;
    engine::GameObject* go = engine::GameObject::Create("label");
    auto* label = go->AddComponent<engine::Label>("text");
    FontManager* manager = go->AddComponent<FontManager>(); // runs on enable
    EXPECT_EQ(label->font, FontManager::kKoreanFont);

    struct Case {
        Language language;
        const char* font; // after FontSetting
        const char* log;  // a line written, or null for none
    };
    const Case cases[] = {
        {Language::JA, FontManager::kCjkFont, "language font jan font load::::::::::::::::::::::Font/JandaManateeSolid"},
        {Language::JA, FontManager::kCjkFont, "language font ja::::::::::::::::::::::Font/JandaManateeSolid"},
        {Language::DE, FontManager::kCjkFont, nullptr}, // other languages keep the last font
        {Language::ZH_CN, FontManager::kCjkFont, "language font::::::::::::::::::::::Font/JandaManateeSolid"},
        {Language::KO, FontManager::kKoreanFont, nullptr},
        {Language::EN, FontManager::kKoreanFont, "language font eng font load::::::::::::::::::::::Font/BMDOHYEON_ttf"},
        {Language::AR, FontManager::kKoreanFont, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TableDataManager::LanguageName(c.language));
        tables->currentLanguage = c.language;
        engine::LogCapture log;
        manager->FontSetting();
        EXPECT_EQ(label->font, c.font);
        if (c.log) EXPECT_TRUE(log.Contains(c.log));
        else EXPECT_TRUE(log.Lines().empty());
    }
    // Whatever font stays, Arabic text is drawn with a font that has its letters.
    label->SetText("إيقاف مؤقت");
    EXPECT_TRUE(fonts.Covers(fonts.Choose(label->font, label->text()), label->text()));

    // Without a label the component does nothing.
    engine::GameObject* bare = engine::GameObject::Create("bare");
    bare->AddComponent<FontManager>()->FontSetting();
}

} // namespace
