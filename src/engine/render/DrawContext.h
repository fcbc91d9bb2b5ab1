#pragma once
#include "engine/Math.h"

#include <string>

namespace engine {

// How a sprite is only partly shown (progress bars, gauges, cool-down dials).
enum class FillMethod {
    None,
    Horizontal, // from the left edge (from the right when inverted)
    Vertical,   // from the bottom edge (from the top when inverted)
    Radial360,  // clockwise from twelve o'clock (counter-clockwise when inverted)
};

enum class TextAlignment { Left, Center, Right };

// How a sprite meets what is under it: covering it by its alpha, or adding its light (glows,
// flashes: black adds nothing, white brightens to white).
enum class BlendMode { Alpha, Additive };

// A sprite to draw, in world units. `size` zero means the sprite's own world size; the
// result is then multiplied by `scale` (negative flips). `pivot` is the point of the sprite
// (0..1 from its bottom-left corner) that sits on `position`.
struct SpriteQuad {
    std::string sprite;
    Vec3 position;
    Vec2 size;
    Vec2 scale{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    float rotationZ = 0; // degrees, counter-clockwise
    Color color;
    bool flipX = false;
    bool flipY = false;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool fillInvert = false;
    // Above zero: a nine-sliced draw whose border pixels (set on the sprite) are this many
    // world units each, so the corners keep their size however the quad stretches. Fill is
    // ignored then.
    Vec2 sliceScale;
    BlendMode blend = BlendMode::Alpha;
};

// A block of text, in world units: `size` is the line height; `maxWidth` wraps lines when
// above zero. The anchor on `position` follows the alignment (left edge, centre, right
// edge), vertically centred.
struct TextBlock {
    std::string text;
    std::string font; // empty: chosen by the script of the text
    Vec3 position;
    float size = 0.32f;
    float rotationZ = 0;
    Color color;
    Color outline{0, 0, 0, 1};
    float outlineWidth = 0; // world units; 0 draws no outline
    TextAlignment alignment = TextAlignment::Center;
    float maxWidth = 0;
};

// A corner of a drawn mesh: world position, colour and texture coordinates (0..1 over the
// sprite's rectangle).
struct MeshVertex {
    Vec3 position;
    Color color;
    Vec2 uv;
};

// What a drawn component may ask of the active drawing backend during a frame. Positions
// are world units; the camera maps them to pixels. Sprites are named ("piece_red",
// "atlas/frame_03") and come from the sprite library.
class DrawContext {
public:
    virtual ~DrawContext() = default;
    // A sprite centred on a world position, at its native world size times `scale`.
    virtual void DrawSprite(const std::string& sprite, Vec3 position, Vec2 scale, float rotationZ, Color color) = 0;
    // A filled rectangle of the given world size centred on a position.
    virtual void DrawRect(Vec3 position, Vec2 size, float rotationZ, Color color) = 0;
    virtual void DrawLine(Vec3 from, Vec3 to, float width, Color color) = 0;
    // Text centred on a position; size in world units of the line height.
    virtual void DrawText(const std::string& text, Vec3 position, float size, Color color, Color outline,
                          bool hasOutline) = 0;

    // The fuller forms; a context that only knows the four above still draws something.
    virtual void DrawSpriteQuad(const SpriteQuad& q) {
        DrawSprite(q.sprite, q.position, {q.scale.x * (q.flipX ? -1.0f : 1.0f), q.scale.y * (q.flipY ? -1.0f : 1.0f)},
                   q.rotationZ, q.color);
    }
    virtual void DrawTextBlock(const TextBlock& t) {
        DrawText(t.text, t.position, t.size, t.color, t.outline, t.outlineWidth > 0);
    }
    // Triangles (three indices each, into `vertices`) with colours blended across each
    // triangle, textured by a sprite when one is named (the texture multiplied by the
    // colours) and plain colour otherwise. Nothing is drawn when an index is out of range or
    // the count is not a multiple of three. A missing sprite draws magenta, as sprites do.
    // The window and the headless screen draw the same pixels.
    virtual void DrawMesh(const std::string& sprite, const MeshVertex* vertices, int vertexCount, const int* indices,
                          int indexCount) {}
    // Renders a text the way DrawTextBlock would, into the backend's cache for a later frame,
    // drawing nothing; true once it is there, false where it is not (not this frame, or a
    // backend without a cache).
    virtual bool PrepareText(const TextBlock& t) { return false; }
    // Renders, now, every texture the backend would draw the text with while its size (and
    // outline and wrap width with it) is scaled by any factor from `low` to `high`: a label
    // whose button pops in scale then draws each size without rendering it. True once done,
    // false where nothing is kept (a backend without a cache).
    virtual bool PrepareTextSizes(const TextBlock& t, float low, float high) { return false; }
    // Pixels of the current target per world unit of the current camera.
    virtual float pixelsPerUnit() const { return 100; }
};

} // namespace engine
