#pragma once
#include "engine/render/DrawContext.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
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
    void DrawMesh(const std::string& sprite, const MeshVertex* vertices, int vertexCount, const int* indices,
                  int indexCount) override;
    float pixelsPerUnit() const override { return ppu_; }

    Vec2 WorldToPixel(Vec3 world) const;
    int drawCount() const { return drawCount_; }
    size_t cachedTextCount() const { return texts_.size(); }

    // The software renderer scales a sprite on every copy (through two temporary surfaces).
    // A sprite drawn upright at the same other size twice keeps a copy scaled once, made by
    // the same filter, and is then copied unscaled: the pixels are the same. On by default;
    // tests switch it off to compare.
    void SetScaledCopies(bool on);
    size_t scaledCopyCount() const { return scaled_.size(); }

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
    };

    SheetTexture* Sheet(int sheet);
    // The scaled copy to draw instead of `src` of the sheet into `dst`, or null where the
    // software renderer's own scaled copy would not give the same pixels (a rectangle cut by
    // a clip inside the target), where it is not worth one, or on any other renderer.
    SDL_Texture* ScaledCopy(int sheet, const SheetTexture& texture, const SDL_Rect& src, float dx, float dy, float dw,
                            float dh);
    void DropScaledCopies(bool all);
    const TextEntry* Text(const std::string& font, const std::string& text, int px, int outlinePx, int wrapPx,
                          int align);
    // A textured quad given by its four pixel corners (bottom-left, bottom-right, top-right,
    // top-left) and the matching texture coordinates.
    void TexturedQuad(SDL_Texture* texture, const float* xy, const float* uv, Color color);
    void TexturedGeometry(SDL_Texture* texture, SDL_Vertex* vertices, int vertexCount, const int* indices, int count,
                          Color color);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* v, int n, const int* indices, int count);
    void ColourQuad(const float* xy, Color color);
    Color Tint(Color c) const;

    SDL_Renderer* renderer_;
    std::vector<SheetTexture> sheets_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
    bool scaledCopies_ = true;
    bool clipOn_ = false;
    int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
    int64_t frame_ = 0;
    Vec3 camera_;
    float ppu_ = 100;
    int targetW_ = 1, targetH_ = 1;
    float alpha_ = 1;
    int drawCount_ = 0;
    bool software_ = false;
};

} // namespace engine
