// Texts drawn straight from their pixels on the software renderer give the very pixels SDL's
// textured triangles give, at any size and place, however the text is tinted, faded,
// outlined, clipped or cut by the edge of the screen. Sprites scaled past the screen and
// scaled only where they show, and sprites blended straight onto the screen, give the pixels
// SDL gives, with every level of the blending kernels' instructions; and so do textured
// triangles (turned sprites, meshes) filled straight onto the screen.
#include "engine/render/BlendKernels.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlDrawContext.h"
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::TextAlignment;
using engine::TextBlock;

struct TextCase {
    const char* name;
    TextBlock text;
    bool clip = false;
    engine::Vec2 clipMin, clipMax;
    bool direct = true; // whether it is drawn directly at all
};

TextBlock Text(const char* s, engine::Vec3 at, float size, Color color) {
    TextBlock t;
    t.text = s;
    t.position = at;
    t.size = size;
    t.color = color;
    return t;
}

TextCase Outlined(TextCase c, Color outline, float width) {
    c.text.outline = outline;
    c.text.outlineWidth = width;
    return c;
}

// Every level of the kernels' instructions this processor has, plain C first; the best
// again when it goes out of scope.
std::vector<engine::blend::Level> Levels() {
    std::vector<engine::blend::Level> out{engine::blend::Level::Scalar};
    for (auto l : {engine::blend::Level::Sse2, engine::blend::Level::Avx2})
        if (l <= engine::blend::BestLevel()) out.push_back(l);
    return out;
}
struct BestLevelAfter {
    ~BestLevelAfter() { engine::blend::SetLevel(engine::blend::BestLevel()); }
};

int Differing(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t k = 0; k < 4; ++k)
            if (a.rgba[i + k] != b.rgba[i + k]) {
                ++n;
                break;
            }
    return n;
}

// Draws a case again at every level of the kernels: each picture must equal `reference`, and
// `counted` checks the draws the direct path took.
template <typename Draw, typename Counted>
void EveryLevelDrawsAs(const engine::Image& reference, Draw draw, Counted counted) {
    const BestLevelAfter best;
    for (const auto level : Levels()) {
        SCOPED_TRACE(static_cast<int>(level));
        engine::blend::SetLevel(level);
        const engine::Image direct = draw();
        counted();
        EXPECT_EQ(Differing(reference, direct), 0);
    }
}

TEST(SdlDrawContextText, TextsDrawnDirectlyDrawWhatTheTrianglesDraw) {
    // 200 x 120 pixels, 40 per world unit, the world's origin in the middle.
    engine::HeadlessBackend backend(200, 120);
    ASSERT_TRUE(backend.ok());
    engine::SdlDrawContext& ctx = backend.context();
    SDL_Renderer* r = backend.renderer();

    TextCase wrapped{"wrapped, left", Text("Clear the jelly in time", {-2.3f, 0.1f, 0}, 0.37f, {1, 1, 1, 1})};
    wrapped.text.alignment = TextAlignment::Left;
    wrapped.text.maxWidth = 2.2f;
    TextCase turned{"turned", Text("Turn", {0, 0, 0}, 0.5f, {1, 1, 1, 1}), false, {}, {}, false};
    turned.text.rotationZ = 30;
    const TextCase cases[] = {
        {"white", Text("Stage 12", {0.03f, 0.2f, 0}, 0.5f, {1, 1, 1, 1})},
        {"tinted and faded", Text("+60", {-1.1f, -0.6f, 0}, 0.61f, {1, 0.4f, 0.2f, 0.55f})},
        Outlined({"outlined", Text("GOAL", {0.51f, 0.33f, 0}, 0.44f, {0.9f, 0.9f, 0.2f, 1})}, {0.1f, 0, 0.3f, 0.8f}, 0.05f),
        {"overbright", Text("x2", {0.2f, -0.4f, 0}, 0.8f, {1.6f, 1.3f, 0.5f, 0.9f})},
        {"off the top left", Text("Edge", {-2.45f, 1.43f, 0}, 0.52f, {0.3f, 1, 1, 1})},
        {"clipped", Text("Panel text", {0.11f, 0.07f, 0}, 0.45f, {1, 1, 1, 1}), true, {-0.62f, -0.1f}, {0.77f, 0.4f}},
        wrapped,
        turned,
    };
    int picked = 0;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&] {
            ctx.BeginFrame();
            ctx.SetView({0, 0, -10}, 40, 200, 120);
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawColor(r, 40, 90, 160, 255);
            SDL_RenderClear(r);
            ctx.SetItemState(1, c.clip, c.clipMin, c.clipMax);
            ctx.DrawTextBlock(c.text);
            ctx.ResetItemState();
            return backend.ReadScreen();
        };
        ctx.SetDirectText(false);
        const engine::Image triangles = draw();
        ctx.SetDirectText(true);
        const auto counted = [&] { EXPECT_EQ(ctx.directTextDraws() > 0, c.direct); };
        EveryLevelDrawsAs(triangles, draw, counted);
        // Texels picked through the columns on every draw, then kept picked: the same.
        ctx.SetPickedTexts(false);
        EXPECT_EQ(Differing(triangles, draw()), 0);
        EXPECT_EQ(ctx.pickedTextDraws(), 0);
        ctx.SetPickedTexts(true);
        EXPECT_EQ(Differing(triangles, draw()), 0);
        picked += ctx.pickedTextDraws(); // those drawn at another size than rendered
        // The case drew something: the text is not lost on both paths alike.
        SDL_SetRenderDrawColor(r, 40, 90, 160, 255);
        SDL_RenderClear(r);
        EXPECT_GT(Differing(triangles, backend.ReadScreen()), 20);
    }
    EXPECT_GT(picked, 3);
}

TEST(SdlDrawContextText, EverySizeAndPlaceDrawsWhatTheTrianglesDraw) {
    engine::HeadlessBackend backend(200, 120);
    ASSERT_TRUE(backend.ok());
    engine::SdlDrawContext& ctx = backend.context();
    SDL_Renderer* r = backend.renderer();
    auto draw = [&](const TextBlock& t) {
        ctx.BeginFrame();
        ctx.SetView({0, 0, -10}, 40, 200, 120);
        SDL_SetRenderDrawColor(r, 200, 30, 60, 255);
        SDL_RenderClear(r);
        ctx.DrawTextBlock(t);
        return backend.ReadScreen();
    };
    // Sizes across the ladder's steps and between them (the texture scaled up and down),
    // each at places a fraction of a pixel apart, some running off the left edge.
    int drawn = 0;
    for (float size = 0.15f; size < 1.6f; size *= 1.037f)
        for (float x : {-2.31f, -0.013f, 0.0f, 0.0071f, 0.41f}) {
            SCOPED_TRACE("size " + std::to_string(size) + " at " + std::to_string(x));
            const TextBlock t = Text("Mg 8", {x, 0.05f, 0}, size, {0.8f, 1, 0.6f, 0.9f});
            ctx.SetDirectText(false);
            const engine::Image triangles = draw(t);
            ctx.SetDirectText(true);
            const engine::Image direct = draw(t);
            drawn += ctx.directTextDraws();
            ASSERT_EQ(Differing(triangles, direct), 0);
        }
    EXPECT_GT(drawn, 200);
}

TEST(SdlDrawContextText, TextsNoLongerDrawnAreLetGo) {
    engine::HeadlessBackend backend(200, 120);
    ASSERT_TRUE(backend.ok());
    engine::SdlDrawContext& ctx = backend.context();
    const TextBlock shown = Text("Stage 7", {0, 0, 0}, 0.5f, {1, 1, 1, 1});
    const TextBlock gone = Text("Stage 8", {0, -1, 0}, 0.5f, {1, 1, 1, 1});
    ctx.BeginFrame();
    ctx.SetView({0, 0, -10}, 40, 200, 120);
    ctx.DrawTextBlock(shown);
    ctx.DrawTextBlock(gone);
    EXPECT_EQ(ctx.cachedTextCount(), 2u);
    // A minute and more at 60 frames a second with only one of them drawn.
    for (int frame = 0; frame < 3700; ++frame) {
        ctx.BeginFrame();
        ctx.DrawTextBlock(shown);
    }
    EXPECT_EQ(ctx.cachedTextCount(), 1u);
}

// The whole screen in a half-transparent green, for the blends to show their alpha.
void ClearHalfTransparent(SDL_Renderer* r) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 40, 190, 60, 100);
    SDL_RenderClear(r);
}

engine::Image Ramp(int w = 64, int h = 64) {
    engine::Image ramp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &ramp.rgba[static_cast<size_t>(y * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4 + y);
            p[1] = static_cast<uint8_t>(255 - y * 4);
            p[2] = static_cast<uint8_t>(x * y);
            p[3] = static_cast<uint8_t>(x + 64 * y); // each alpha 16 times
        }
    return ramp;
}

// Sprites scaled up far past the screen or across one of its edges, untinted, tinted or
// faded, in the middle, off the edges, cut by a clip: only the part on the screen is scaled,
// to the pixels SDL draws (the ramp holds every alpha over a half-transparent clear).
TEST(SdlDrawContextSprites, SpritesScaledPastTheScreenDrawWhatSdlDraws) {
    engine::HeadlessBackend backend(200, 120);
    ASSERT_TRUE(backend.ok());
    engine::SdlDrawContext& ctx = backend.context();
    ctx.SetScaledCopies(false); // each draw scaled anew
    SDL_Renderer* r = backend.renderer();
    auto& lib = engine::SpriteLibrary::Instance();
    lib.RegisterImage("test_ramp", Ramp(), {1.6f, 1.6f}); // 64 px at 40 a unit
    lib.RegisterImage("test_ramp_odd", Ramp(61, 37), {61 / 40.0f, 37 / 40.0f});
    engine::Image solid(4, 4);
    for (size_t i = 0; i < solid.rgba.size(); i += 4) {
        const uint8_t texel[4] = {230, 40, 170, 190};
        std::copy(texel, texel + 4, solid.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    }
    lib.RegisterImage("test_solid", solid, {0.1f, 0.1f});
    struct Draw {
        engine::Vec3 at;
        engine::Vec2 scale{1, 1};
        Color color{1, 1, 1, 1};
        float turn = 0;
        const char* sprite = "test_ramp";
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        bool clip = false;
        engine::Vec2 clipMin, clipMax;
        int scaledHere = 1; // how many of the draws are scaled here
    };
    const Case cases[] = {
        {"a flash 165 times the sprite", {{{0.37f, -0.21f, 0}, {165, 165}}}},
        {"two flashes, one over the other", {{{0.37f, -0.21f, 0}, {165, 165}}, {{-0.2f, 0.1f, 0}, {97, 97}}}, false, {}, {}, 2},
        {"a flash tinted and faded", {{{-0.8f, 0.3f, 0}, {41.3f, 41.3f}, {1, 0.7f, 0.3f, 0.6f}}}},
        {"stretched one way", {{{0.2f, 0, 0}, {31, 0.7f}}}},
        {"an odd width grown off the right edge", {{{2.1f, 0.1f, 0}, {3.3f, 2.1f}, {1, 1, 1, 1}, 0, "test_ramp_odd"}}},
        {"one colour over the whole screen", {{{0.1f, 0, 0}, {70, 70}, {1, 1, 1, 1}, 0, "test_solid"}}},
        {"one colour, tinted and faded, over the whole screen",
         {{{0.1f, 0, 0}, {70, 70}, {0.05f, 0.3f, 0.1f, 0.6f}, 0, "test_solid"}}},
        {"one colour, clipped", {{{0.1f, 0, 0}, {70, 70}, {1, 0.5f, 1, 1}, 0, "test_solid"}}, true, {-0.9f, -0.7f}, {1.3f, 0.5f}},
        {"grown off the left edge", {{{-2.4f, 0.2f, 0}, {2.37f, 1.13f}}}},
        {"shrunk off the bottom right", {{{2.4f, -1.4f, 0}, {0.53f, 0.61f}, {0.5f, 1, 1, 1}}}},
        {"scaled, clipped", {{{0, 0, 0}, {12.5f, 9.1f}}}, true, {-0.9f, -0.7f}, {1.3f, 0.5f}},
        // SDL's own draw after it is still cut by the clip.
        {"a flash, then a turned sprite, clipped",
         {{{0, 0, 0}, {12.5f, 9.1f}}, {{0.9f, 0.3f, 0}, {1, 1}, {1, 1, 1, 1}, 30}},
         true, {-0.9f, -0.7f}, {1.3f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clear = [r] { ClearHalfTransparent(r); };
        auto draw = [&] {
            ctx.BeginFrame();
            ctx.SetView({0, 0, -10}, 40, 200, 120);
            clear();
            ctx.SetItemState(1, c.clip, c.clipMin, c.clipMax);
            for (const Draw& d : c.draws) ctx.DrawSprite(d.sprite, d.at, d.scale, d.turn, d.color);
            ctx.ResetItemState();
            return backend.ReadScreen();
        };
        ctx.SetDirectStretch(false);
        const engine::Image sdl = draw();
        EXPECT_EQ(ctx.directStretchDraws(), 0);
        ctx.SetDirectStretch(true);
        const auto counted = [&] { EXPECT_EQ(ctx.directStretchDraws(), c.scaledHere); };
        EveryLevelDrawsAs(sdl, draw, counted);
        // The case drew something.
        clear();
        EXPECT_GT(Differing(sdl, backend.ReadScreen()), 100);
    }
    for (const char* name : {"test_ramp", "test_ramp_odd", "test_solid"}) lib.Remove(name);
}

// The kernels divide every 16-bit product by 255 exactly as the plain division does.
TEST(BlendKernels, DivideEverySixteenBitValueBy255) {
    std::vector<uint16_t> in(65536), out(65536);
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint16_t>(i);
    const BestLevelAfter best;
    for (const auto level : Levels()) {
        engine::blend::SetLevel(level);
        // At an odd start and length too, so that the tail is divided as well.
        engine::blend::DivideBy255(in.data() + 1, out.data() + 1, 65535);
        engine::blend::DivideBy255(in.data(), out.data(), 1);
        int wrong = 0;
        for (size_t i = 0; i < in.size(); ++i) wrong += out[i] != i / 255;
        EXPECT_EQ(wrong, 0) << static_cast<int>(level);
    }
}

// Every vector level blends rows as plain C does (which the tests above hold to SDL's pixels):
// runs of opaque and of clear texels as long as a vector and longer, every alpha, every kind of
// row, at every width up to a few vectors and at odd starts, texels read in turn or through
// columns that repeat, skip or follow one another; and rows filled with one value.
TEST(BlendKernels, EveryLevelBlendsAsPlainC) {
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    std::vector<uint32_t> texels(600), pixels(600);
    for (size_t i = 0; i < texels.size(); ++i) {
        const size_t run = i / 20 % 4; // opaque, clear, every alpha in turn, any
        const uint32_t alpha = run == 0 ? 255 : run == 1 ? 0 : run == 2 ? i % 256 : next() >> 24;
        texels[i] = (alpha << 24) | (next() & 0xffffff);
        pixels[i] = next();
    }
    std::vector<int> columns(texels.size());
    const engine::blend::Tint tints[] = {{255, 255, 255, 255}, {255, 140, 51, 255}, {255, 255, 255, 110}, {77, 230, 179, 156}};
    const BestLevelAfter best;
    for (const float slope : {1.0f, 0.93f, 1.07f, 2.5f}) {
        for (size_t i = 0; i < columns.size(); ++i) columns[i] = static_cast<int>(static_cast<float>(i) * slope) % 500;
        for (const int start : {0, 3})
            for (int n = 0; n <= 70; ++n) {
                const auto row = [&](std::vector<uint32_t>& out, int kind, engine::blend::Tint c) {
                    out = pixels;
                    const uint32_t* src = texels.data() + start;
                    if (kind == 0) engine::blend::BlendSwappedRow(src, out.data() + start, n);
                    else if (kind == 1) engine::blend::TintRow(src, out.data() + start, n, c, true);
                    else if (kind == 5) engine::blend::FillRow(out.data() + start, n, 0x80402010u + c.g);
                    else if (kind == 6) {
                        std::vector<uint32_t> ready(static_cast<size_t>(n));
                        engine::blend::PremultiplyRow(src, ready.data(), n, c, true);
                        engine::blend::OverRow(ready.data(), out.data() + start, n);
                    } else engine::blend::TintColumns(src, columns.data() + start, out.data() + start, n, c, kind == 3, kind == 4);
                };
                // Kind 6, the texels made ready and laid over, at every level as kind 1 in plain C.
                for (int kind = 0; kind < 7; ++kind)
                    for (const auto& c : tints) {
                        std::vector<uint32_t> plain, vector;
                        engine::blend::SetLevel(engine::blend::Level::Scalar);
                        row(plain, kind == 6 ? 1 : kind, c);
                        for (const auto level : Levels()) {
                            engine::blend::SetLevel(level);
                            row(vector, kind, c);
                            ASSERT_EQ(plain, vector) << "level " << static_cast<int>(level) << " kind " << kind << " width " << n
                                                     << " start " << start << " slope " << slope;
                        }
                    }
            }
    }
}

// A row of one texel is tinted as a row of texels each the same, at every alpha.
TEST(BlendKernels, OneTexelRowsBlendAsRowsOfTexels) {
    std::vector<uint32_t> pixels(37);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 0x9e3779b9u);
    const engine::blend::Tint tints[] = {{255, 255, 255, 255}, {255, 140, 51, 255}, {255, 255, 255, 110}, {77, 230, 179, 156}};
    const BestLevelAfter best;
    for (const auto level : Levels()) {
        engine::blend::SetLevel(level);
        for (uint32_t alpha = 0; alpha < 256; ++alpha)
            for (const auto& c : tints) {
                const uint32_t texel = (alpha << 24) | 0x30c0e5u;
                const std::vector<uint32_t> texels(pixels.size(), texel);
                std::vector<uint32_t> row = pixels, solid = pixels;
                engine::blend::TintRow(texels.data(), row.data(), static_cast<int>(row.size()), c, true);
                engine::blend::TintSolidRow(texel, solid.data(), static_cast<int>(solid.size()), c, true);
                ASSERT_EQ(row, solid) << "level " << static_cast<int>(level) << " alpha " << alpha;
            }
    }
}

// Sprites at their own size, untinted, tinted or faded, blended straight onto the screen with
// each level of the kernels: the pixels SDL's blits give, over a half-transparent clear and
// over each other, at every alpha (the ramps), at widths that are no multiple of the kernels'
// four or eight pixels, off each edge of the screen and cut by clips at odd places.
TEST(SdlDrawContextSprites, SpritesBlendedDirectlyDrawWhatSdlDraws) {
    engine::HeadlessBackend backend(200, 120);
    ASSERT_TRUE(backend.ok());
    engine::SdlDrawContext& ctx = backend.context();
    SDL_Renderer* r = backend.renderer();
    auto& lib = engine::SpriteLibrary::Instance();
    // 40 pixels a unit: each drawn at its own size.
    lib.RegisterImage("test_ramp", Ramp(), {1.6f, 1.6f});
    lib.RegisterImage("test_ramp_odd", Ramp(61, 37), {61 / 40.0f, 37 / 40.0f});
    lib.RegisterImage("test_sliver", Ramp(3, 90), {3 / 40.0f, 90 / 40.0f});
    lib.RegisterImage("test_strip", Ramp(6, 70), {6 / 40.0f, 70 / 40.0f});
    struct Draw {
        const char* sprite;
        engine::Vec3 at; // kept off half pixels, so that the size is not rounded
        Color color{1, 1, 1, 1};
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        int blended = 0, tinted = 0; // draws of each kind done directly
        bool clip = false;
        engine::Vec2 clipMin, clipMax;
    };
    const Color tint{1, 0.55f, 0.2f, 1}, faded{1, 1, 1, 0.43f}, both{0.3f, 0.9f, 0.7f, 0.61f};
    const Case cases[] = {
        {"untinted, over the clear and over itself", {{"test_ramp", {0.11f, 0.07f, 0}}, {"test_ramp", {0.53f, -0.31f, 0}}}, 2, 0},
        {"an odd width over the ramp", {{"test_ramp", {0.11f, 0.07f, 0}}, {"test_ramp_odd", {0.2f, 0.2f, 0}}}, 2, 0},
        {"a sliver narrower than the vectors", {{"test_ramp", {0.11f, 0.07f, 0}}, {"test_sliver", {0.31f, 0.02f, 0}}}, 2, 0},
        {"tinted", {{"test_ramp", {0.11f, 0.07f, 0}}, {"test_ramp_odd", {0.2f, 0.2f, 0}, tint}}, 1, 1},
        {"faded", {{"test_ramp_odd", {-0.4f, 0.1f, 0}, faded}, {"test_ramp", {0.11f, 0.07f, 0}, faded}}, 0, 2},
        {"strips wider than four, narrower than eight",
         {{"test_ramp", {0.11f, 0.07f, 0}}, {"test_strip", {0.31f, 0.02f, 0}}, {"test_strip", {0.52f, 0.12f, 0}, both}}, 2, 1},
        {"tinted and faded, a sliver", {{"test_ramp", {0.11f, 0.07f, 0}}, {"test_sliver", {0.31f, 0.02f, 0}, both}}, 1, 1},
        {"off the top left and the bottom right",
         {{"test_ramp_odd", {-2.28f, 1.31f, 0}}, {"test_ramp", {2.27f, -1.22f, 0}, tint}, {"test_ramp_odd", {2.3f, -1.3f, 0}}},
         2, 1},
        {"cut by a clip at odd places",
         {{"test_ramp", {0.11f, 0.07f, 0}}, {"test_ramp_odd", {0.2f, 0.2f, 0}, both}, {"test_sliver", {-0.61f, 0.02f, 0}}},
         2, 1, true, {-0.63f, -0.41f}, {0.77f, 0.52f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clear = [r] { ClearHalfTransparent(r); };
        auto draw = [&](bool direct) {
            ctx.SetDirectBlend(direct);
            ctx.SetDirectTint(direct);
            ctx.BeginFrame();
            ctx.SetView({0, 0, -10}, 40, 200, 120);
            clear();
            ctx.SetItemState(1, c.clip, c.clipMin, c.clipMax);
            for (const Draw& d : c.draws) ctx.DrawSprite(d.sprite, d.at, {1, 1}, 0, d.color);
            ctx.ResetItemState();
            return backend.ReadScreen();
        };
        const engine::Image sdl = draw(false);
        const auto direct = [&] { return draw(true); };
        const auto counted = [&] {
            EXPECT_EQ(ctx.directBlendDraws(), c.blended);
            EXPECT_EQ(ctx.directTintDraws(), c.tinted);
        };
        EveryLevelDrawsAs(sdl, direct, counted);
        // The case drew something.
        clear();
        EXPECT_GT(Differing(sdl, backend.ReadScreen()), 100);
    }
    for (const char* name : {"test_ramp", "test_ramp_odd", "test_sliver", "test_strip"}) lib.Remove(name);
}

// A 200 x 120 screen at 40 pixels a unit with the ramp registered, for drawing one way and
// then the other: each draw starts from a half-transparent clear.
class TriangleScreen : public ::testing::Test {
protected:
    TriangleScreen() { engine::SpriteLibrary::Instance().RegisterImage("test_ramp", Ramp(), {1.6f, 1.6f}); }
    ~TriangleScreen() override { engine::SpriteLibrary::Instance().Remove("test_ramp"); }
    void ClearScreen() {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 40, 190, 60, 100);
        SDL_RenderClear(r);
    }
    // `draw` with the triangles filled by SDL, then directly.
    std::pair<engine::Image, engine::Image> BothWays(const std::function<void()>& draw) {
        engine::Image images[2];
        for (bool direct : {false, true}) {
            ctx.SetDirectTriangles(direct);
            ctx.BeginFrame();
            ctx.SetView({0, 0, -10}, 40, 200, 120);
            ClearScreen();
            draw();
            ctx.ResetItemState();
            images[direct] = backend.ReadScreen();
        }
        return {images[0], images[1]};
    }
    engine::HeadlessBackend backend{200, 120};
    engine::SdlDrawContext& ctx = backend.context();
    SDL_Renderer* r = backend.renderer();
};

// Turned sprites, turned texts and meshes: their triangles filled straight onto the screen
// give SDL's pixels, at any angle and place, tinted, faded, overbright, flipped, clipped or
// running off the screen; colours that vary across a triangle are left to SDL.
TEST_F(TriangleScreen, TurnedSpritesTextsAndMeshesFillWhatSdlFills) {
    ASSERT_TRUE(backend.ok());
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool clip = false;
        engine::Vec2 clipMin, clipMax;
        bool direct = true;
    };
    const auto sprite = [&](engine::Vec3 at, engine::Vec2 scale, float turn, Color color) {
        return [this, at, scale, turn, color] { ctx.DrawSprite("test_ramp", at, scale, turn, color); };
    };
    // A fan of six triangles around a point, each of `colors` in turn (`across`: the outer
    // corners of a triangle differ).
    const auto mesh = [&](engine::Vec3 at, float radius, std::vector<Color> colors, bool across = false) {
        return [this, at, radius, colors, across] {
            std::vector<engine::MeshVertex> v;
            std::vector<int> indices;
            for (int k = 0; k < 6; ++k) {
                const float a0 = k * 1.0472f + 0.3f, a1 = (k + 1) * 1.0472f + 0.3f;
                const Color c = colors[static_cast<size_t>(k) % colors.size()];
                const Color next = colors[static_cast<size_t>(k + 1) % colors.size()];
                v.push_back({at, c, {0.5f, 0.5f}});
                v.push_back({{at.x + radius * std::cos(a0), at.y + radius * std::sin(a0), 0}, c,
                             {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)}});
                v.push_back({{at.x + radius * std::cos(a1), at.y + radius * std::sin(a1), 0}, across ? next : c,
                             {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)}});
                for (int i = 0; i < 3; ++i) indices.push_back(k * 3 + i);
            }
            ctx.DrawMesh("test_ramp", v.data(), static_cast<int>(v.size()), indices.data(),
                         static_cast<int>(indices.size()));
        };
    };
    TextBlock turnedText = Text("Turned 12", {0.2f, 0.1f, 0}, 0.55f, {1, 0.9f, 0.4f, 0.85f});
    turnedText.rotationZ = -17;
    turnedText.outline = {0.2f, 0, 0.4f, 1};
    turnedText.outlineWidth = 0.05f;
    const Case cases[] = {
        {"turned a little", sprite({0.13f, 0.07f, 0}, {1, 1}, 7.5f, {1, 1, 1, 1})},
        {"turned 45, shrunk", sprite({-1.03f, 0.41f, 0}, {0.61f, 0.83f}, 45, {1, 1, 1, 1})},
        {"turned 130, grown, tinted and faded", sprite({0.9f, -0.3f, 0}, {1.7f, 1.2f}, 130, {0.4f, 1, 0.7f, 0.55f})},
        {"turned 200, flipped", sprite({0.3f, 0.2f, 0}, {-1.1f, 0.9f}, 200, {1, 1, 1, 1})},
        {"turned 300, overbright", sprite({-0.4f, -0.2f, 0}, {1, 1}, 300, {1.7f, 1.2f, 0.6f, 0.9f})},
        {"off the top left", sprite({-2.5f, 1.5f, 0}, {1.3f, 1.3f}, 33, {1, 1, 1, 1})},
        {"off the bottom right", sprite({2.45f, -1.45f, 0}, {1.3f, 1.3f}, -71, {1, 1, 1, 0.8f})},
        {"clipped", sprite({0, 0, 0}, {1.5f, 1.5f}, 22, {1, 1, 1, 1}), true, {-0.7f, -0.55f}, {0.61f, 0.37f}},
        {"a tiny sliver", sprite({0.5f, 0.5f, 0}, {0.04f, 0.7f}, 12, {1, 1, 1, 1})},
        {"a turned text, outlined", [this, turnedText] { ctx.DrawTextBlock(turnedText); }},
        {"a mesh of one colour", mesh({0.1f, -0.1f, 0}, 1.2f, {{1, 1, 1, 1}})},
        {"a mesh, a colour a triangle", mesh({-0.6f, 0.2f, 0}, 1.0f, {{1, 0.5f, 0.5f, 1}, {0.3f, 1, 1, 0.5f}})},
        {"a mesh, colours across triangles", mesh({0.3f, 0, 0}, 1.1f, {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}}, true),
         false, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int filled = 0; // directly, of both ways
        const auto [sdl, direct] = BothWays([&] {
            ctx.SetItemState(1, c.clip, c.clipMin, c.clipMax);
            c.draw();
            filled += ctx.directTriangleDraws();
        });
        EXPECT_EQ(filled > 0, c.direct);
        EXPECT_EQ(Differing(sdl, direct), 0);
        ClearScreen();
        EXPECT_GT(Differing(sdl, backend.ReadScreen()), 10);
    }
}

// Triangles of every shape: both windings, slivers, edges on pixel centres, corners off the
// screen, texture coordinates at 0 and 1, fractional positions, one colour each.
TEST_F(TriangleScreen, AnyTriangleFillsWhatSdlFills) {
    ASSERT_TRUE(backend.ok());
    std::mt19937 random(12345);
    const auto unit = [&] { return static_cast<float>(random() % 100001) / 100000.0f; };
    int drawn = 0;
    for (int batch = 0; batch < 60; ++batch) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        std::vector<engine::MeshVertex> v;
        std::vector<int> indices;
        for (int t = 0; t < 12; ++t) {
            const Color c{unit() * 1.2f, unit(), 0.5f + unit(), 0.3f + unit()};
            // Mostly within the screen (5 x 3 units), some corners past it, some on whole
            // or half pixels (1/40 of a unit).
            for (int k = 0; k < 3; ++k) {
                float x = unit() * 6 - 3, y = unit() * 4 - 2;
                if (random() % 4 == 0) x = std::round(x * 80) / 80, y = std::round(y * 80) / 80;
                float u = unit(), w = unit();
                // (Not all three on the texture's far edge: SDL would read past its pixels.)
                if (k < 2 && random() % 5 == 0) u = static_cast<float>(random() % 2);
                if (k < 2 && random() % 5 == 0) w = static_cast<float>(random() % 2);
                if (k == 2) u = 0.001f + u * 0.998f, w = 0.001f + w * 0.998f;
                if (t % 4 == 3 && k == 2) {
                    // A sliver: the third corner close to the line of the first two.
                    const engine::MeshVertex& a = v[v.size() - 2];
                    const engine::MeshVertex& b = v[v.size() - 1];
                    x = (a.position.x + b.position.x) * 0.5f + unit() * 0.03f;
                    y = (a.position.y + b.position.y) * 0.5f;
                }
                v.push_back({{x, y, 0}, c, {u, w}});
                indices.push_back(static_cast<int>(v.size()) - 1);
            }
        }
        const auto [sdl, direct] = BothWays([&] {
            ctx.DrawMesh("test_ramp", v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
            drawn += ctx.directTriangleDraws();
        });
        ASSERT_EQ(Differing(sdl, direct), 0);
    }
    EXPECT_GT(drawn, 600);
}

} // namespace
