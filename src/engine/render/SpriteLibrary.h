#pragma once
#include "engine/Math.h"
#include "engine/render/Image.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine {

class SpritePainter;

// A rectangle of pixels in a sprite sheet, rows from the top.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The game's sprites by name. A sprite is a rectangle of a sheet (its own image, or an
// atlas shared by many) with a world size. Sheets are painted by code or read from PNG
// files of the resources; painted ones are painted when first needed.
class SpriteLibrary {
public:
    using PaintFn = std::function<void(SpritePainter&)>;

    // Pixel size per world unit when a sprite's world size is not given.
    static constexpr float kPixelsPerUnit = 100;

    // Pixels at each edge that a sliced draw keeps unstretched.
    struct Border {
        int left = 0, bottom = 0, right = 0, top = 0;
    };

    struct Sprite {
        int sheet = -1;
        PixelRect rect;
        Vec2 worldSize;
        Border border;
    };

    static SpriteLibrary& Instance();

    // A sprite painted by code into an image of the given pixel size. Registering a name
    // again replaces the sprite.
    void Register(const std::string& name, int pixelWidth, int pixelHeight, Vec2 worldSize, PaintFn paint);
    void Register(const std::string& name, int pixelWidth, int pixelHeight, PaintFn paint);
    // A sprite made of given pixels (a captured picture); replaced in place when the name is
    // registered again, so the drawing backends make a new texture of it.
    void RegisterImage(const std::string& name, const Image& image, Vec2 worldSize);
    // A PNG of the resources ("Sprites/logo.png"); false with a logged reason when missing.
    bool LoadImage(const std::string& name, std::string_view resourcePath, float pixelsPerUnit = kPixelsPerUnit);
    // An atlas: one PNG and named rectangles of it; returns the sprites registered.
    int LoadAtlas(std::string_view imageResourcePath, const std::vector<std::pair<std::string, PixelRect>>& rects,
                   float pixelsPerUnit = kPixelsPerUnit);
    // An atlas described by a JSON resource: {"image": "Atlas/pieces.png", "pixelsPerUnit": 100,
    // "sprites": {"piece_red": [x, y, w, h], ...}}; returns the number of sprites registered.
    int LoadAtlas(std::string_view jsonResourcePath);

    // The nine-slice border of a sprite (UI panels and buttons stretched to any size).
    void SetBorder(const std::string& name, int left, int bottom, int right, int top);

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const Sprite* Find(std::string_view name) const;
    // The world size of a sprite; (0, 0) when there is no such sprite.
    Vec2 WorldSize(std::string_view name) const;
    PixelRect PixelSize(std::string_view name) const;
    void Remove(const std::string& name);
    void Clear();

    // For the drawing backends: a sheet's pixels (painted on first use; null when it failed)
    // and a number that changes whenever its pixels are replaced.
    SDL_Surface* SheetSurface(int sheet);
    int SheetVersion(int sheet) const;
    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    // Sheets painted so far (a benchmark's count of first uses).
    int paintedCount() const { return painted_; }

    // Logs a missing sprite once per name; the backends draw a magenta placeholder.
    void ReportMissing(std::string_view name);

    // Sprites a screen will soon show (art further down a list): PaintAhead paints their
    // sheets before their first draw would, a band of rows at a time, so that no one frame
    // pays for a whole sheet. Names unknown or already painted are passed over.
    void PaintSoon(const std::vector<std::string>& names);
    // Paints about `pixels` pixels of the sheets asked for (at least a row); false once none
    // is left. A band runs the sheet's painting limited to its rows: the same pixels as one run.
    bool PaintAhead(int pixels);

    ~SpriteLibrary();

private:
    struct Sheet {
        SDL_Surface* surface = nullptr;
        PaintFn paint;
        int width = 0, height = 0;
        int version = 0;
        bool failed = false;
        bool shared = false; // an atlas: replaced only as a whole
        // Painted ahead so far: the rows above `rowsPainted` of `partial`.
        std::unique_ptr<Image> partial;
        int rowsPainted = 0;
        bool wholeOnly = false; // its painting reads or writes the image itself
    };
    // Paints rows first..end-1 of the sheet into its partial image; false (and the partial
    // image dropped) where the painting took the image directly.
    bool PaintRows(Sheet& s, int first, int end);
    int NewSheet(int w, int h, PaintFn paint, SDL_Surface* surface, bool shared);
    void ReplaceSheet(int sheet, SDL_Surface* surface, PaintFn paint, int w, int h);
    static SDL_Surface* ToSurface(const Image& image);
    static SDL_Surface* LoadSurface(std::string_view resourcePath);

    std::vector<Sheet> sheets_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::set<std::string, std::less<>> reported_;
    int painted_ = 0;
    std::vector<int> soon_; // sheets to paint ahead, the next first
};

} // namespace engine
