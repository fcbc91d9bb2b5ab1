#include "engine/render/BidiText.h"
#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>

namespace {

using engine::BidiText;
using engine::FontLibrary;

// Runs are listed left to right on screen; each run's text stays in logical order, so a
// right-to-left run's first character is drawn at its right end.
TEST(BidiTextTest, VisualRunsOfMixedLines) {
    struct Case {
        const char* name;
        const char* line;
        std::vector<std::pair<std::string, bool>> runs; // text, right to left
    };
    const Case cases[] = {
        {"Latin stays one left-to-right run", "Stage 12", {{"Stage 12", false}}},
        {"Arabic is one right-to-left run", "المرحلة", {{"المرحلة", true}}},
        {"a number after an Arabic word stands on its left", "المرحلة 12", {{"12", false}, {"المرحلة ", true}}},
        {"a number inside Arabic keeps its digit order", "لديك 500 ذهب",
         {{" ذهب", true}, {"500", false}, {"لديك ", true}}},
        {"an English word inside Arabic", "اضغط OK الآن", {{" الآن", true}, {"OK", false}, {"اضغط ", true}}},
        {"Arabic inside an English line", "Level المرحلة end", {{"Level ", false}, {"المرحلة", true}, {" end", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, bool>> got;
        for (const auto& r : BidiText::VisualRuns(c.line)) got.emplace_back(r.text, r.rtl);
        EXPECT_EQ(got, c.runs);
    }
    EXPECT_TRUE(BidiText::HasRtl("مرحبا"));
    EXPECT_FALSE(BidiText::HasRtl("Привет 日本"));
    EXPECT_EQ(BidiText::Encode(BidiText::Decode("a€ب日😀")), "a€ب日😀");
}

TEST(BidiTextTest, ArabicLettersAreJoinedAndDrawnWithAnArabicFont) {
    auto& fonts = FontLibrary::Instance();
    ASSERT_TRUE(fonts.Available("arabic"));
    EXPECT_EQ(fonts.Choose("", "مرحبا"), "arabic");
    // An Arabic text with Latin letters takes a font that has both.
    EXPECT_TRUE(fonts.Covers(fonts.Choose("", "اضغط OK"), "اضغط OK"));
    // Joined, a beh in the middle of a word is a short connector: three joined behs are far
    // narrower than three standing alone.
    const float one = fonts.Measure("arabic", "ب", 64, 0).x;
    const float three = fonts.Measure("arabic", "ببب", 64, 0).x;
    ASSERT_GT(one, 0);
    EXPECT_LT(three, 2.2f * one);
}

TEST(BidiTextTest, FontsFallBackByGlyphCoverage) {
    auto& fonts = FontLibrary::Instance();
    fonts.Register("latin-only", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(fonts.Choose("latin-only", "Hello"), "latin-only");
    EXPECT_EQ(fonts.Choose("latin-only", "こんにちは"), "cjk");
    EXPECT_EQ(fonts.Choose("cjk", "مرحبا"), "arabic");
    EXPECT_EQ(fonts.Choose("nosuchfont", "Привет"), "default");
}

} // namespace
