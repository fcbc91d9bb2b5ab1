/*
 * Exercises the one SpriteLibrary that the whole process shares: painted sprites, sheets painted
 * ahead in parts, image files and atlases. A name leads through Find to a sheet, and asking for
 * that sheet's surface is what forces any painting still due. Because registrations outlast a
 * test, the tests use names of their own and one first empties the queue of pending work. The
 * atlas tests point the resource root at a temporary folder and restore it afterwards. Failed
 * loads are checked by their return value and by the captured log.
 */
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

#include "support/SurfacePixels.h"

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
    // Four pixels make 0.04 units, so a sprite registered without a scale has 100 pixels to the
    // unit.
    EXPECT_FLOAT_EQ(lib.WorldSize("t_lazy").x, 0.04f);
    const auto* s = lib.Find("t_lazy");
    ASSERT_NE(s, nullptr);
    const int version = lib.SheetVersion(s->sheet);
    EXPECT_NE(lib.SheetSurface(s->sheet), nullptr);
    // The second request must reuse the painted surface, which the count of 1 below proves.
    EXPECT_NE(lib.SheetSurface(s->sheet), nullptr);
    EXPECT_EQ(painted, 1);
    lib.RegisterImage("t_lazy", Image(2, 2), {1, 1});
    // Replacing a name keeps its sheet and changes the sheet's version, so whoever holds the sheet
    // number can tell that the pixels are new.
    EXPECT_EQ(lib.Find("t_lazy")->sheet, s->sheet);
    EXPECT_NE(lib.SheetVersion(s->sheet), version);
}

// A painting of overlapping shapes: strokes, gradients, shapes running off the image, and
// colours blended over what the steps before left.
void Overlapping(SpritePainter& p) {
    using Shape = SpritePainter::Shape;
    using Paint = SpritePainter::Paint;
    // The half transparent ground makes the result depend on the order of the steps, so a band
    // that skipped or repeated one would show.
    p.Clear({0.2f, 0.4f, 0.9f, 0.5f});
    p.Fill(Shape::RoundedRect(-4, 3, 40, 21, 6), Paint::Linear({0, 0}, {0, 30}, {1, 0, 0, 1}, {0, 1, 0, 0.3f}));
    p.Stroke(Shape::Circle({18, 14}, 11), 3, Paint::Radial({18, 14}, 14, {1, 1, 0, 1}, {0, 0, 1, 0.4f}));
    p.FillPolygon(SpritePainter::Star({25, 22}, 5, 12, 5), {1, 1, 1, 0.7f});
    // Reaches from x = -4 to 14, so the left edge cuts it.
    p.Fill(Shape::Ellipse({5, 29}, 9, 4), {0, 0, 0, 0.6f});
}

// Sheets painted ahead a band of rows at a time have the pixels of one painting on first
// use, whatever the band, also when first drawn half-way; a painting that takes the image
// itself is painted whole.
TEST(SpriteLibrary, SheetsPaintedAheadInBandsMatchOnePainting) {
    auto& lib = engine::SpriteLibrary::Instance();
    // PaintAhead returns true while work is left. Draining the shared queue first keeps the
    // budgets below from being spent on other sheets.
    while (lib.PaintAhead(1 << 30)) { // what other screens asked for
    }
    lib.Register("t_whole", 37, 33, Overlapping);
    // This surface is the reference for the comparisons below, so its sprite stays registered
    // until the end of the test.
    SDL_Surface* want = lib.SheetSurface(lib.Find("t_whole")->sheet);
    ASSERT_NE(want, nullptr);
    const auto direct = [](SpritePainter& p) {
        Overlapping(p);
        p.image().Set(3, 30, {1, 0, 1, 1});
    };
    lib.Register("t_direct_whole", 37, 33, direct);
    SDL_Surface* wantDirect = lib.SheetSurface(lib.Find("t_direct_whole")->sheet);
    struct Case {
        int pixels, calls; // budget a call, calls before the first draw (-1: until done)
        bool direct;
    };
    // The image has 37 * 33 = 1221 pixels. The budgets are less than a row, exactly five rows, 100
    // pixels in three calls (far from finished when drawn), more than the whole image, and two
    // rows for the painting that takes the image itself.
    for (const Case c : {Case{1, -1, false}, Case{37 * 5, -1, false}, Case{100, 3, false}, Case{5000, -1, false},
                         Case{37 * 2, 2, true}}) {
        SCOPED_TRACE("budget " + std::to_string(c.pixels) + " calls " + std::to_string(c.calls));
        lib.Register("t_ahead", 37, 33, c.direct ? engine::SpriteLibrary::PaintFn(direct) : Overlapping);
        // An unknown name and a repeated one must not disturb the queue.
        lib.PaintSoon({"t_no_such_sprite", "t_ahead", "t_ahead"});
        // With calls at -1, i never equals it, so the loop runs until PaintAhead reports nothing
        // left.
        for (int i = 0; i != c.calls && lib.PaintAhead(c.pixels); ++i) {
        }
        // Asking for the surface finishes a sheet that is still half painted.
        EXPECT_TRUE(testsupport::SamePixels(lib.SheetSurface(lib.Find("t_ahead")->sheet), c.direct ? wantDirect : want));
        EXPECT_FALSE(lib.PaintAhead(c.pixels)); // nothing left
    }
    // Replaced while half painted: the new painting's pixels.
    lib.Register("t_ahead", 37, 33, direct);
    lib.PaintSoon({"t_ahead"});
    lib.PaintAhead(37 * 4);
    // Registering again must drop the earlier progress: anything kept from direct, such as its
    // magenta pixel at (3, 30), would differ from want.
    lib.Register("t_ahead", 37, 33, Overlapping);
    EXPECT_TRUE(testsupport::SamePixels(lib.SheetSurface(lib.Find("t_ahead")->sheet), want));
    for (const char* name : {"t_whole", "t_direct_whole", "t_ahead"}) lib.Remove(name);
}

TEST(SpriteLibrary, MissingFilesAndBrokenAtlasesLogAndRegisterNothing) {
    auto& lib = engine::SpriteLibrary::Instance();
    engine::LogCapture log;
    EXPECT_FALSE(lib.LoadImage("t_nofile", "Sprites/does_not_exist.png"));
    EXPECT_FALSE(lib.Has("t_nofile"));
    EXPECT_EQ(lib.LoadAtlas("Atlas/does_not_exist"), 0);
    EXPECT_FALSE(lib.LoadImage("t_escape", "../../etc/passwd"));
    // Three loads failed above, and each is expected to log at least one line.
    EXPECT_GE(log.Lines().size(), 3u);
    EXPECT_FALSE(lib.Has("never_registered"));
    // An unknown name has size 0 rather than being an error.
    EXPECT_FLOAT_EQ(lib.WorldSize("never_registered").x, 0);
}


// Resources under a temporary root, put back afterwards.
class AtlasTest : public ::testing::Test {
protected:
    // Read while the fixture is constructed, before SetUp changes the root, so TearDown can
    // restore it.
    std::filesystem::path oldRoot = engine::Resources::Root();
    // The test name and process id keep tests running at the same time out of each other's
    // folders.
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
        // A fatal failure here skips the test body, but TearDown still runs and cleans up.
        ASSERT_TRUE(img.SavePng(root / "Atlas" / "pieces.png", true));
    }
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "Atlas" / name) << text; }
};

TEST_F(AtlasTest, NamedRectanglesOfOnePng) {
    // Rectangles are x, y, width, height in pixels. t_atlas_out would reach x = 3 + 4 = 7 in an
    // image 4 wide, so it alone is refused and logged.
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
    // 2 pixels at 2 pixels per unit.
    EXPECT_FLOAT_EQ(blue->worldSize.x, 1);
    EXPECT_FALSE(lib.Has("t_atlas_out"));
    ASSERT_NE(lib.SheetSurface(red->sheet), nullptr);
}

TEST_F(AtlasTest, AnImageFileBecomesOneSprite) {
    auto& lib = engine::SpriteLibrary::Instance();
    // At 4 pixels per unit the 4 x 2 image measures 1 x 0.5.
    ASSERT_TRUE(lib.LoadImage("t_file", "Atlas/pieces.png", 4));
    EXPECT_FLOAT_EQ(lib.WorldSize("t_file").x, 1);
    EXPECT_FLOAT_EQ(lib.WorldSize("t_file").y, 0.5f);
}

TEST_F(AtlasTest, BrokenDescriptionsLogAndLoadNothing) {
    Write("broken.json", "{\"image\": ");
    // Valid JSON this time, but its image does not exist, so the log must name the image.
    Write("noimage.json", R"({"image": "Atlas/none.png", "sprites": {"x": [0, 0, 1, 1]}})");
    engine::LogCapture log;
    auto& lib = engine::SpriteLibrary::Instance();
    EXPECT_EQ(lib.LoadAtlas("Atlas/broken"), 0);
    EXPECT_EQ(lib.LoadAtlas("Atlas/noimage"), 0);
    EXPECT_TRUE(log.Contains("broken atlas"));
    EXPECT_TRUE(log.Contains("Atlas/none.png"));
}

} // namespace
