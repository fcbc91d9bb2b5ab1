#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using engine::Image;
using engine::SpritePainter;

TEST(SpriteLibrary, PaintsLazilyAndReplacesByName) {
    auto& lib = engine::SpriteLibrary::Instance();
    int painted = 0;
    lib.Register("t_lazy", 4, 4, [&](SpritePainter& p) {
        ++painted;
        p.Clear({1, 1, 1, 1});
    });
    EXPECT_EQ(painted, 0);
    EXPECT_TRUE(lib.Has("t_lazy"));
    EXPECT_FLOAT_EQ(lib.WorldSize("t_lazy").x, 0.04f);
    const auto* s = lib.Find("t_lazy");
    ASSERT_NE(s, nullptr);
    const int version = lib.SheetVersion(s->sheet);
    EXPECT_NE(lib.SheetSurface(s->sheet), nullptr);
    EXPECT_NE(lib.SheetSurface(s->sheet), nullptr);
    EXPECT_EQ(painted, 1);
    lib.RegisterImage("t_lazy", Image(2, 2), {1, 1});
    EXPECT_EQ(lib.Find("t_lazy")->sheet, s->sheet);
    EXPECT_NE(lib.SheetVersion(s->sheet), version);
}

TEST(SpriteLibrary, MissingFilesAndBrokenAtlasesLogAndRegisterNothing) {
    auto& lib = engine::SpriteLibrary::Instance();
    engine::LogCapture log;
    EXPECT_FALSE(lib.LoadImage("t_nofile", "Sprites/does_not_exist.png"));
    EXPECT_FALSE(lib.Has("t_nofile"));
    EXPECT_EQ(lib.LoadAtlas("Atlas/does_not_exist"), 0);
    EXPECT_FALSE(lib.LoadImage("t_escape", "../../etc/passwd"));
    EXPECT_GE(log.Lines().size(), 3u);
    EXPECT_FALSE(lib.Has("never_registered"));
    EXPECT_FLOAT_EQ(lib.WorldSize("never_registered").x, 0);
}


// Resources under a temporary root, put back afterwards.
class AtlasTest : public ::testing::Test {
protected:
    std::filesystem::path oldRoot = engine::Resources::Root();
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("m3_atlas_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Atlas");
        engine::Resources::SetRoot(root);
        // 4 x 2: a red square on the left, a blue one on the right.
        Image img(4, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) img.Set(x, y, x < 2 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1});
        ASSERT_TRUE(img.SavePng(root / "Atlas" / "pieces.png", true));
    }
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "Atlas" / name) << text; }
};

TEST_F(AtlasTest, NamedRectanglesOfOnePng) {
    Write("pieces.json", R"({"image": "Atlas/pieces.png", "pixelsPerUnit": 2,
        "sprites": {"t_atlas_red": [0, 0, 2, 2], "t_atlas_blue": [2, 0, 2, 2], "t_atlas_out": [3, 0, 4, 4]}})");
    engine::LogCapture log;
    auto& lib = engine::SpriteLibrary::Instance();
    EXPECT_EQ(lib.LoadAtlas("Atlas/pieces"), 2);
    EXPECT_TRUE(log.Contains("t_atlas_out"));
    const auto* red = lib.Find("t_atlas_red");
    const auto* blue = lib.Find("t_atlas_blue");
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(red->sheet, blue->sheet);
    EXPECT_EQ(blue->rect.x, 2);
    EXPECT_FLOAT_EQ(blue->worldSize.x, 1);
    EXPECT_FALSE(lib.Has("t_atlas_out"));
    ASSERT_NE(lib.SheetSurface(red->sheet), nullptr);
}

TEST_F(AtlasTest, AnImageFileBecomesOneSprite) {
    auto& lib = engine::SpriteLibrary::Instance();
    ASSERT_TRUE(lib.LoadImage("t_file", "Atlas/pieces.png", 4));
    EXPECT_FLOAT_EQ(lib.WorldSize("t_file").x, 1);
    EXPECT_FLOAT_EQ(lib.WorldSize("t_file").y, 0.5f);
}

TEST_F(AtlasTest, BrokenDescriptionsLogAndLoadNothing) {
    Write("broken.json", "{\"image\": ");
    Write("noimage.json", R"({"image": "Atlas/none.png", "sprites": {"x": [0, 0, 1, 1]}})");
    engine::LogCapture log;
    auto& lib = engine::SpriteLibrary::Instance();
    EXPECT_EQ(lib.LoadAtlas("Atlas/broken"), 0);
    EXPECT_EQ(lib.LoadAtlas("Atlas/noimage"), 0);
    EXPECT_TRUE(log.Contains("broken atlas"));
    EXPECT_TRUE(log.Contains("Atlas/none.png"));
}

} // namespace
