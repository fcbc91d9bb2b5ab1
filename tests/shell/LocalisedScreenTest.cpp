#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/Label.h"
#include "engine/render/RenderSystem.h"
#include "shell/FontManager.h"
#include "shell/TableDataManager.h"
#include "shell/TextLocalization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Language = TableDataManager::Language;

// The pause popup's texts and a wrapped continue notice, as the game lays them out, in one
// language. With MATCH3_SCREENSHOT_DIR set, each language's screen is saved there as a PNG.
class LocalisedScreenTest : public ::testing::TestWithParam<Language> {
protected:
    engine::HeadlessBackend backend{540, 960};
    engine::Engine engine;

    engine::Label* Text(int index, float y, float size, float maxWidth = 0) {
        engine::GameObject* go = engine::GameObject::Create("text" + std::to_string(index));
        go->transform().SetPosition({0, y, 0});
        auto* label = go->AddComponent<engine::Label>();
        label->fontSize = size;
        label->maxWidth = maxWidth;
        label->outlineWidth = 0.04f;
        go->AddComponent<FontManager>();
        // Made at run time, the component is enabled before it knows its index: relabel.
        auto* text = go->AddComponent<TextLocalization>();
        text->TextIndex = index;
        text->Localize();
        return label;
    }
};

TEST_P(LocalisedScreenTest, EveryScriptDraws) {
    ASSERT_TRUE(backend.ok());
    auto& render = engine.System<engine::RenderSystem>();
    render.SetBackend(&backend);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 4.8f; // 100 pixels a unit

    TableDataManager* tables = TableDataManager::Instance();
    tables->Load_LocalizingTable();
    tables->currentLanguage = GetParam();
    const std::vector<engine::Label*> labels = {Text(54, 3.4f, 0.7f), Text(55, 2.2f, 0.45f), Text(204, 1.4f, 0.45f),
                                                Text(37, 0.6f, 0.45f), Text(44, -1.0f, 0.34f, 4.6f),
                                                Text(199, -2.8f, 0.3f, 4.6f)};
    engine.Step();
    const engine::Image screen = render.ReadScreen();
    if (const char* dir = std::getenv("MATCH3_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(dir);
        render.SaveScreenshot(std::filesystem::path(dir) /
                              (std::string("screen_") + TableDataManager::LanguageName(GetParam()) + ".png"));
    }

    auto& fonts = engine::FontLibrary::Instance();
    for (engine::Label* label : labels) {
        SCOPED_TRACE(label->text());
        ASSERT_NE(label->text(), "NULL Data");
        // The font the text is drawn with has a glyph for every letter: no empty boxes.
        EXPECT_TRUE(fonts.Covers(fonts.Choose(label->font, label->text()), label->text()));
        // And something is drawn where the label stands.
        const engine::Vec2 size = label->printedSize();
        EXPECT_GT(size.x, 0.1f);
        const int cy = static_cast<int>(480 - label->transform().position().y * 100);
        const int half = static_cast<int>(size.y * 50);
        int lit = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int x = 20; x < 520; ++x) {
                const auto c = screen.At(x, y);
                lit += c.r + c.g + c.b > 2.4f;
            }
        EXPECT_GT(lit, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalisedScreenTest,
                         ::testing::Values(Language::KO, Language::EN, Language::JA, Language::ZH_TW, Language::ZH_CN,
                                           Language::DE, Language::FR, Language::RU, Language::SP, Language::AR),
                         [](const auto& info) { return std::string(TableDataManager::LanguageName(info.param)); });

} // namespace
