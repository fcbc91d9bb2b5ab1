#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "support/SurfacePixels.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct TextCase {
    const char* font;
    const char* path;
    std::string text;
    int size, outline, wrap, align;
};

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// What a text looked like from one handle resized and re-outlined for every text.
SDL_Surface* RenderOnFreshHandle(const TextCase& c) {
    TTF_Font* f = TTF_OpenFont(c.path, 32);
    if (!f) return nullptr;
    TTF_SetFontSize(f, c.size);
    TTF_SetFontOutline(f, c.outline);
    TTF_SetFontWrappedAlign(f, c.align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                            : (c.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
    const int wrap = c.wrap > 0 ? c.wrap + 2 * c.outline : 0;
    SDL_Surface* out = TTF_RenderUTF8_Blended_Wrapped(f, c.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                      static_cast<Uint32>(wrap));
    TTF_CloseFont(f);
    return out;
}

using testsupport::SamePixels;

// Texts of one style keep a handle of their own (so their glyphs stay cached); whatever the
// order of styles, and past the number of handles kept, every text has the pixels it had
// when one handle served them all.
TEST(FontLibrary, TextsOfEveryStyleInAnyOrderRenderAsOnOneHandle) {
    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    ASSERT_TRUE(fonts.Available("default"));
    std::vector<TextCase> cases = {
        {"default", kDejaVu, "123", 36, 3, 0, 1},     {"default", kDejaVu, "123", 36, 0, 0, 1},
        {"default", kDejaVu, "Stage 7", 24, 0, 0, 0}, {"bold", kDejaVuBold, "PLAY", 30, 2, 0, 1},
        {"default", kDejaVu, "Reach all goals within the moves you have!", 22, 0, 200, 1},
        {"default", kDejaVu, "Reach all goals within the moves you have!", 22, 2, 200, 2},
        {"default", kDejaVu, "45", 36, 3, 0, 1},      {"bold", kDejaVuBold, "PLAY", 30, 0, 0, 1},
    };
    // Many sizes, as a label growing in a tween asks for: more styles than handles are kept.
    for (int size = 8; size < 90; ++size) cases.push_back({"default", kDejaVu, "289", size, size % 3, 0, 1});
    // Past the cap, on the shared handle: the outline alone changing, then nothing changing.
    for (int outline : {0, 2, 2}) cases.push_back({"default", kDejaVu, "47" + std::to_string(outline), 91, outline, 0, 1});
    cases.push_back({"default", kDejaVu, "91", 91, 2, 0, 1});
    for (int pass = 0; pass < 3; ++pass) { // a style gets its own handle on its third text
        for (const TextCase& c : cases) {
            SCOPED_TRACE(c.text + " at " + std::to_string(c.size) + " outline " + std::to_string(c.outline) +
                         " pass " + std::to_string(pass));
            SDL_Surface* got = fonts.Render(c.font, c.text, c.size, c.outline, c.wrap, c.align);
            SDL_Surface* want = RenderOnFreshHandle(c);
            EXPECT_TRUE(SamePixels(got, want));
            SDL_FreeSurface(got);
            SDL_FreeSurface(want);
        }
    }
    // Measuring shares the handles and agrees with the rendered size.
    const engine::Vec2 size = fonts.Measure("default", "123", 36, 0);
    SDL_Surface* text = fonts.Render("default", "123", 36, 0, 0, 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(size.x, static_cast<float>(text->w));
    SDL_FreeSurface(text);
}

} // namespace
