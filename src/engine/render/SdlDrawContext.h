#pragma once
#include "engine/render/DrawContext.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

// The drawing interface over an SDL renderer, shared by the window and the headless
// backend. It maps world units through the current camera view to pixels of the current
// target and keeps the textures of sprite sheets and of rendered texts.
class SdlDrawContext : public DrawContext {
public:
    explicit SdlDrawContext(SDL_Renderer* renderer);
    ~SdlDrawContext() override;
    SdlDrawContext(const SdlDrawContext&) = delete;
    SdlDrawContext& operator=(const SdlDrawContext&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // Once a frame: drops text textures that have not been drawn for a while.
    void BeginFrame();
    // The camera's view onto a target of the given pixel size.
    void SetView(Vec3 cameraPosition, float pixelsPerUnit, int targetWidth, int targetHeight);
    // What the enclosing render groups impose on the next renderable.
    void SetItemState(float alpha, bool clip, Vec2 clipMin, Vec2 clipMax);
    void ResetItemState();

    void DrawSprite(const std::string& sprite, Vec3 position, Vec2 scale, float rotationZ, Color color) override;
    void DrawRect(Vec3 position, Vec2 size, float rotationZ, Color color) override;
    void DrawLine(Vec3 from, Vec3 to, float width, Color color) override;
    void DrawText(const std::string& text, Vec3 position, float size, Color color, Color outline,
                  bool hasOutline) override;
    void DrawSpriteQuad(const SpriteQuad& q) override;
    void DrawTextBlock(const TextBlock& t) override;
    // Renders the text into the cache, one a frame (a list's labels coming into view).
    bool PrepareText(const TextBlock& t) override;
    // Every size of the ladder (below) in the range, rendered now; at most kMaxPreparedSizes.
    bool PrepareTextSizes(const TextBlock& t, float low, float high) override;
    void DrawMesh(const std::string& sprite, const MeshVertex* vertices, int vertexCount, const int* indices,
                  int indexCount) override;
    float pixelsPerUnit() const override { return ppu_; }

    Vec2 WorldToPixel(Vec3 world) const;
    int drawCount() const { return drawCount_; }
    size_t cachedTextCount() const { return texts_.size(); }
    // What was made so far on first use (a benchmark's count): texts rendered, scaled copies
    // made, sprites scaled by SDL on the way.
    struct Made {
        int texts = 0, scaledCopies = 0, sdlScaled = 0;
    };
    const Made& made() const { return made_; }

    // The software renderer scales a sprite on every copy (through two temporary surfaces).
    // A sprite drawn upright at the same other size twice keeps a copy scaled once, made by
    // the same filter, and is then copied unscaled: the pixels are the same. On by default;
    // tests switch it off to compare.
    void SetScaledCopies(bool on);
    size_t scaledCopyCount() const { return scaled_.size(); }

    // A sprite that covers every pixel it is drawn on, untinted, is copied without blending
    // on the software renderer: blending an opaque pixel gives the pixel itself. On by
    // default; tests switch it off to compare.
    void SetOpaqueCopies(bool on) { opaqueCopies_ = on; }
    int opaqueDrawCount() const { return opaqueDraws_; }

    // The software renderer maps a text texture onto two triangles, pixel by pixel, through
    // divisions. An upright text drawn straight onto the screen is drawn here instead, from
    // the rendered pixels, picking the same texels and blending them with the same
    // arithmetic: the pixels are the same. Needs the screen's surface (the headless backend
    // gives it); on by default, tests switch it off to compare.
    void SetScreenSurface(SDL_Surface* screen) { screen_ = screen; }
    void SetDirectText(bool on) { directText_ = on; }
    int directTextDraws() const { return directTextDraws_; } // this frame
    // Such a text picks the texel of each pixel through a table of columns on every draw (at
    // another size than rendered); here the picked texels are kept, per text and size, and
    // drawn row by row as they lie, and, drawn again in the same colour, kept made ready in
    // it (see blend::PremultiplyRow): the same texels, the same blend. On by default; tests
    // switch it off to compare.
    void SetPickedTexts(bool on) { pickedTexts_ = on; }
    int pickedTextDraws() const { return pickedTextDraws_; } // this frame
    // The same for a tinted or faded sprite copied at its own size: drawn here with the
    // arithmetic of SDL's modulating blit, leaving its transparent pixels alone.
    void SetDirectTint(bool on) { directTint_ = on; }
    int directTintDraws() const { return directTintDraws_; } // this frame
    // The same for an untinted sprite at its own size, with the arithmetic of SDL's blended
    // blit from the sheets' layout to the screen's.
    void SetDirectBlend(bool on) { directBlend_ = on; }
    int directBlendDraws() const { return directBlendDraws_; } // this frame
    // A sprite scaled past the edge of the screen is scaled whole into a temporary by the
    // software renderer and then cut; a flash blown up to many times the screen's size costs
    // its whole area. Here only the part that lands inside the clip is worked out, with the
    // same filter arithmetic, and blended as SDL blends it: the pixels are the same.
    void SetDirectStretch(bool on) { directStretch_ = on; }
    int directStretchDraws() const { return directStretchDraws_; } // this frame
    // The software renderer fills a textured triangle (a turned sprite, a mesh) through two
    // divisions a pixel. One of one colour is filled here instead, straight onto the screen,
    // with its fill rule, the same texels and the same blend: the pixels are the same.
    void SetDirectTriangles(bool on) { directTriangles_ = on; }
    int directTriangleDraws() const { return directTriangleDraws_; } // this frame

    // The whole target in one colour, as SDL_RenderClear (filled directly on the software
    // renderer's screen).
    void Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    // Keeps the screen's pixels as drawn so far, or puts the kept ones back; false where it
    // cannot (not the software renderer's screen, nothing kept, another size).
    bool KeepScreen();
    bool RestoreScreen();
    bool CanKeepScreen() const;

    // Text sizes are drawn from a ladder of pixel sizes and scaled, so that a label being
    // tweened in scale does not render a new texture every frame.
    static int QuantizeTextSize(float pixels);

private:
    struct SheetTexture {
        SDL_Texture* texture = nullptr;
        int version = -1;
        int width = 0, height = 0;
    };
    struct TextEntry {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int fillW = 0, fillH = 0, outlineW = 0, outlineH = 0, outlinePx = 0;
        int64_t lastUsed = 0;
        // The rendered pixels, kept on the software renderer to draw from directly.
        SDL_Surface* fillPixels = nullptr;
        SDL_Surface* outlinePixels = nullptr;
        // Of each row of those, the first and the last column with any alpha (first > last:
        // none), so that drawing skips the clear ends of the rows.
        std::vector<int> fillSpans, outlineSpans;
        // The texels of the fill [0] and the outline [1] as last drawn at a size of w x h
        // pixels, picked for each pixel, with the spans of their rows.
        // Drawn twice running in one colour, they are kept made ready in it too (tinted,
        // faded and multiplied by their alpha), to be laid over the pixels.
        struct Picked {
            int w = 0, h = 0;
            std::vector<uint32_t> texels;
            std::vector<int> spans;
            uint32_t lastColour = 0, readyColour = 0; // the colour's bytes
            std::vector<uint32_t> ready;
            int64_t lastUsed = 0;
        };
        // A few sizes each: a text moving by parts of a pixel is drawn a pixel wider or
        // narrower now and then.
        static constexpr int kPickedSizes = 3;
        Picked picked[2][kPickedSizes];
        // A text rendered ahead gets its outline in a later frame than its fill (each is
        // about half the work): the outline's width while it is still to come.
        int outlineToCome = 0;
    };

    struct ScaledKey {
        int sheet, version, x, y, w, h, dw, dh;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;
        int uses = 0;
        int64_t lastUsed = 0;
        bool opaque = false;
        SDL_Surface* pixels = nullptr; // what the texture holds
    };

    SheetTexture* Sheet(int sheet);
    // The scaled copy to draw instead of `src` of the sheet into `dst`, or null where the
    // software renderer's own scaled copy would not give the same pixels (a rectangle cut by
    // a clip inside the target), where it is not worth one, or on any other renderer.
    const ScaledEntry* ScaledCopy(int sheet, const SheetTexture& texture, const SDL_Rect& src, float dx, float dy,
                                  float dw, float dh);
    // The sheet's pixels where its texture holds them unchanged, or null.
    static const SDL_Surface* SheetPixels(int sheet, const SheetTexture& texture);
    // Whether every pixel of `src` of the sheet is opaque, as its texture holds it (worked
    // out once per rectangle and version of the sheet).
    bool Opaque(int sheet, const SheetTexture& texture, const SDL_Rect& src);
    void DropScaledCopies(bool all);
    static void FreeText(TextEntry& e);
    static size_t TextBytes(const TextEntry& e);
    static size_t PickedBytes(const TextEntry& e);
    // Draws the text quad (pixel corners as for TexturedQuad) straight from the rendered
    // pixels; false where the triangles must draw it (not the screen, not upright, another
    // pixel format).
    bool DrawTextDirect(TextEntry& e, bool outline, const float* xy, Color color);
    // A tinted or faded copy of `src` of `pixels` at its own size at (x, y), drawn straight
    // onto the screen; false where SDL must draw it.
    bool DrawTintedDirect(const SDL_Surface* pixels, const SDL_Rect& src, float x, float y, Color color);
    // The same untinted, for sheet pixels (ABGR8888).
    bool DrawBlendedDirect(const SDL_Surface* pixels, const SDL_Rect& src, float x, float y);
    // `src` of `pixels` scaled to the whole-pixel rectangle `dst`, which runs off the screen,
    // drawn in `color`; false where SDL must draw it.
    bool DrawStretchedDirect(const SDL_Surface* pixels, const SDL_Rect& src, const SDL_Rect& dst, Color color);
    // An opaque, untinted copy at its own size (`pixels`' rectangle `src`), copied straight
    // onto the screen from pixels kept in the screen's format.
    bool DrawOpaqueDirect(const ScaledKey& key, const SDL_Surface* pixels, const SDL_Rect& src, float x, float y);
    // Whether the next draw goes straight onto the screen's surface at one pixel a pixel.
    bool DirectToScreen() const;
    // Lands what was queued and gives the part of the screen the next draw may touch.
    SDL_Rect ScreenClip();
    // `ahead`: rendered for a later frame (the font library opens no handle for it).
    // `outlineLater`: the fill only for now, the outline on the entry's next use.
    TextEntry* Text(const std::string& font, const std::string& text, int px, int outlinePx, int wrapPx,
                          int align, bool ahead = false, bool outlineLater = false);
    void RenderOutline(TextEntry& e, const std::string& font, const std::string& text, int px, int wrapPx, int align,
                       bool ahead);
    static std::string TextKey(const std::string& font, const std::string& text, int px, int outlinePx, int wrapPx,
                               int align);
    // The pixel sizes a block's text is rendered at and the scale it is drawn at; false for
    // a text too small (or empty) to draw.
    struct TextSize {
        std::string font;
        int px = 0, outlinePx = 0, wrapPx = 0, align = 1;
        float scale = 1;
    };
    bool SizeOf(const TextBlock& t, TextSize& out) const;
    // A textured quad given by its four pixel corners (bottom-left, bottom-right, top-right,
    // top-left) and the matching texture coordinates.
    // `pixels`: what the texture holds, where known (to fill its triangles straight onto the
    // screen), or null.
    void TexturedQuad(SDL_Texture* texture, const SDL_Surface* pixels, const float* xy, const float* uv, Color color);
    void TexturedGeometry(SDL_Texture* texture, const SDL_Surface* pixels, SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int count, Color color);
    void Geometry(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_Vertex* v, int n, const int* indices,
                  int count, bool add);
    // One textured triangle (three indices into `v`) of one colour filled straight onto the
    // screen from `pixels`, blended (or added); false where SDL must draw it.
    bool DrawTriangleDirect(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_Vertex* v, const int* corners,
                            bool add);
    void ColourQuad(const float* xy, Color color);
    Color Tint(Color c) const;

    SDL_Renderer* renderer_;
    std::vector<SheetTexture> sheets_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
    std::unordered_map<ScaledKey, bool, ScaledKeyHash> opaque_;
    struct ScreenCopy {
        SDL_Surface* pixels = nullptr;
        int64_t lastUsed = 0;
    };
    std::unordered_map<ScaledKey, ScreenCopy, ScaledKeyHash> screenCopies_;
    bool opaqueCopies_ = true;
    int opaqueDraws_ = 0;
    bool scaledCopies_ = true;
    bool directText_ = true;
    int directTextDraws_ = 0;
    bool pickedTexts_ = true;
    int pickedTextDraws_ = 0;
    bool directTint_ = true;
    int directTintDraws_ = 0;
    bool directBlend_ = true;
    int directBlendDraws_ = 0;
    bool directStretch_ = true;
    int directStretchDraws_ = 0;
    bool directTriangles_ = true;
    int preparedPasses_ = 0; // texts rendered ahead this frame, in shares (kPreparedPassesPerFrame)
    int directTriangleDraws_ = 0;
    std::vector<uint32_t> stretched_;
    std::vector<uint32_t> texels_; // a run of a triangle's texels
    std::vector<int> columns_;
    SDL_Surface* screen_ = nullptr;
    std::vector<uint32_t> keptScreen_;
    int keptW_ = 0, keptH_ = 0;
    bool clipOn_ = false;
    int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
    int64_t frame_ = 0;
    Vec3 camera_;
    float ppu_ = 100;
    int targetW_ = 1, targetH_ = 1;
    float alpha_ = 1;
    int drawCount_ = 0;
    Made made_;
    bool software_ = false;
    bool additive_ = false; // the sprite being drawn adds its light
};

} // namespace engine
