/*
 * Keeps a map from sprite names to rectangles of numbered sheets, and makes each sheet's SDL
 * surface from a paint function, given pixels or an image file. Registering stores only the paint
 * function; SheetSurface runs it at the first request, or finishes what PaintAhead has begun in
 * bands. Sheets are appended or replaced in place but not removed, so an index stays valid, and
 * its version tells a caller that the pixels it copied are out of date.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/SpritePainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace engine {

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

SpriteLibrary::~SpriteLibrary() {
    for (auto& s : sheets_)
        if (s.surface) SDL_FreeSurface(s.surface);
}

SDL_Surface* SpriteLibrary::ToSurface(const Image& image) {
    if (image.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    // Copied row by row because SDL may pad a surface's rows, making pitch larger than width * 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &image.rgba[static_cast<size_t>(y) * image.width * 4],
                    static_cast<size_t>(image.width) * 4);
    SDL_UnlockSurface(s);
    return s;
}

SDL_Surface* SpriteLibrary::LoadSurface(std::string_view resourcePath) {
    auto file = Resources::Resolve(resourcePath);
    if (!file) {
        LogError("SpriteLibrary: no image resource " + std::string(resourcePath));
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(file->string().c_str());
    if (!loaded) {
        LogError("SpriteLibrary: could not read " + file->string() + ": " + IMG_GetError());
        return nullptr;
    }
    // File images come in varying pixel formats; converting gives them the same RGBA byte order
    // that ToSurface produces.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return s;
}

// Takes ownership of the surface. The push_back may move the vector's storage, so a Sheet
// reference held across this call is no longer valid.
int SpriteLibrary::NewSheet(int w, int h, PaintFn paint, SDL_Surface* surface, bool shared) {
    Sheet sheet;
    sheet.width = w;
    sheet.height = h;
    sheet.paint = std::move(paint);
    sheet.surface = surface;
    sheet.shared = shared;
    sheets_.push_back(std::move(sheet));
    return static_cast<int>(sheets_.size()) - 1;
}

// Reuses the slot under the same index and drops all progress of the old painting. The version
// must rise here, as the index alone would not show that the pixels changed.
void SpriteLibrary::ReplaceSheet(int index, SDL_Surface* surface, PaintFn paint, int w, int h) {
    Sheet& s = sheets_[static_cast<size_t>(index)];
    if (s.surface) SDL_FreeSurface(s.surface);
    s.surface = surface;
    s.paint = std::move(paint);
    s.width = w;
    s.height = h;
    s.failed = false;
    s.partial.reset();
    s.rowsPainted = 0;
    s.wholeOnly = false;
    s.version += 1;
}

void SpriteLibrary::Register(const std::string& name, int pw, int ph, Vec2 worldSize, PaintFn paint) {
    if (pw <= 0 || ph <= 0) {
        LogError("SpriteLibrary: sprite " + name + " has no pixels");
        return;
    }
    auto it = sprites_.find(name);
    int sheet;
    // An atlas sheet also holds other sprites, so a name that pointed into one gets a sheet of its
    // own instead of overwriting theirs.
    if (it != sprites_.end() && !sheets_[static_cast<size_t>(it->second.sheet)].shared) {
        sheet = it->second.sheet;
        ReplaceSheet(sheet, nullptr, std::move(paint), pw, ph);
    } else {
        sheet = NewSheet(pw, ph, std::move(paint), nullptr, false);
    }
    // The whole entry is replaced, border included, so SetBorder has to be called again after a
    // name is registered anew.
    sprites_[name] = Sprite{sheet, {0, 0, pw, ph}, worldSize, {}};
}

void SpriteLibrary::Register(const std::string& name, int pw, int ph, PaintFn paint) {
    // At 100 pixels per unit, a 250 x 100 sprite measures 2.5 x 1 world units.
    Register(name, pw, ph, {pw / kPixelsPerUnit, ph / kPixelsPerUnit}, std::move(paint));
}

void SpriteLibrary::RegisterImage(const std::string& name, const Image& image, Vec2 worldSize) {
    SDL_Surface* surface = ToSurface(image);
    if (!surface) {
        LogError("SpriteLibrary: empty picture for sprite " + name);
        return;
    }
    auto it = sprites_.find(name);
    int sheet;
    if (it != sprites_.end() && !sheets_[static_cast<size_t>(it->second.sheet)].shared) {
        sheet = it->second.sheet;
        ReplaceSheet(sheet, surface, {}, image.width, image.height);
    } else {
        sheet = NewSheet(image.width, image.height, {}, surface, false);
    }
    sprites_[name] = Sprite{sheet, {0, 0, image.width, image.height}, worldSize, {}};
}

bool SpriteLibrary::LoadImage(const std::string& name, std::string_view resourcePath, float ppu) {
    SDL_Surface* surface = LoadSurface(resourcePath);
    if (!surface) return false;
    if (ppu <= 0) ppu = kPixelsPerUnit;
    const int w = surface->w, h = surface->h;
    auto it = sprites_.find(name);
    int sheet;
    if (it != sprites_.end() && !sheets_[static_cast<size_t>(it->second.sheet)].shared) {
        sheet = it->second.sheet;
        ReplaceSheet(sheet, surface, {}, w, h);
    } else {
        sheet = NewSheet(w, h, {}, surface, false);
    }
    sprites_[name] = Sprite{sheet, {0, 0, w, h}, {w / ppu, h / ppu}, {}};
    return true;
}

int SpriteLibrary::LoadAtlas(std::string_view imagePath, const std::vector<std::pair<std::string, PixelRect>>& rects,
                             float ppu) {
    SDL_Surface* surface = LoadSurface(imagePath);
    if (!surface) return 0;
    if (ppu <= 0) ppu = kPixelsPerUnit;
    const int sheet = NewSheet(surface->w, surface->h, {}, surface, true);
    int count = 0;
    for (const auto& [name, r] : rects) {
        // A bad rectangle is skipped and the others still register. In an atlas 100 wide, x 60
        // with w 50 ends at 110 and is refused, while w 40 just fits.
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > surface->w || r.y + r.h > surface->h) {
            LogError("SpriteLibrary: sprite " + name + " lies outside its atlas " + std::string(imagePath));
            continue;
        }
        sprites_[name] = Sprite{sheet, r, {r.w / ppu, r.h / ppu}, {}};
        ++count;
    }
    return count;
}

int SpriteLibrary::LoadAtlas(std::string_view jsonPath) {
    auto text = Resources::LoadText(jsonPath);
    if (!text) {
        LogError("SpriteLibrary: no atlas resource " + std::string(jsonPath));
        return 0;
    }
    // Parse errors, missing keys and values of the wrong type all throw and end in the catch. The
    // rectangles are collected first, so such an error leaves no sprite of this atlas registered.
    try {
        const auto doc = nlohmann::json::parse(*text);
        const std::string image = doc.at("image").get<std::string>();
        const float ppu = doc.value("pixelsPerUnit", kPixelsPerUnit);
        std::vector<std::pair<std::string, PixelRect>> rects;
        for (const auto& [name, r] : doc.at("sprites").items()) {
            if (!r.is_array() || r.size() != 4) {
                LogError("SpriteLibrary: bad rectangle for " + name + " in " + std::string(jsonPath));
                continue;
            }
            rects.push_back({name, {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()}});
        }
        return LoadAtlas(image, rects, ppu);
    } catch (const std::exception& e) {
        LogError("SpriteLibrary: broken atlas " + std::string(jsonPath) + ": " + e.what());
        return 0;
    }
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer holds until the name is removed or the library cleared; registering the name again
// changes the entry it points to.
const SpriteLibrary::Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

Vec2 SpriteLibrary::WorldSize(std::string_view name) const {
    const Sprite* s = Find(name);
    return s ? s->worldSize : Vec2{};
}

PixelRect SpriteLibrary::PixelSize(std::string_view name) const {
    const Sprite* s = Find(name);
    return s ? s->rect : PixelRect{};
}

void SpriteLibrary::SetBorder(const std::string& name, int left, int bottom, int right, int top) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        LogWarning("SpriteLibrary: no sprite " + name + " to give a border");
        return;
    }
    auto clampTo = [](int v, int max) { return v < 0 ? 0 : (v > max ? max : v); };
    const PixelRect& r = it->second.rect;
    // Each edge is limited to the sprite's own size: a left border of 120 on a sprite 100 wide
    // becomes 100, and a negative one becomes 0.
    it->second.border = {clampTo(left, r.w), clampTo(bottom, r.h), clampTo(right, r.w), clampTo(top, r.h)};
}

void SpriteLibrary::Remove(const std::string& name) { sprites_.erase(name); }

void SpriteLibrary::Clear() {
    sprites_.clear();
    reported_.clear();
    // Sheets stay so that backends holding their index never read a reused one.
    for (auto& s : sheets_) {
        if (s.surface) SDL_FreeSurface(s.surface);
        s.surface = nullptr;
        s.paint = {};
        // With no surface and no paint function left, this mark makes SheetSurface return null
        // straight away, until ReplaceSheet clears it.
        s.failed = true;
        s.partial.reset();
        s.version += 1;
    }
    soon_.clear();
}

SDL_Surface* SpriteLibrary::SheetSurface(int index) {
    if (index < 0 || index >= sheetCount()) return nullptr;
    Sheet& s = sheets_[static_cast<size_t>(index)];
    // A finished surface is returned as it is, and a failed sheet gives null without a new
    // attempt.
    if (s.surface || s.failed) return s.surface;
    if (!s.paint) {
        s.failed = true;
        return nullptr;
    }
    ++painted_;
    // What was painted ahead is finished; a painting that cannot go in bands runs whole.
    if (!s.partial || !PaintRows(s, s.rowsPainted, s.height)) {
        Image image(s.width, s.height);
        SpritePainter painter(image);
        s.paint(painter);
        s.partial = std::make_unique<Image>(std::move(image));
    }
    s.surface = ToSurface(*s.partial);
    s.partial.reset();
    // The surface now holds the pixels, so the function and whatever it captured can be released.
    s.paint = {};
    if (!s.surface) s.failed = true;
    return s.surface;
}

bool SpriteLibrary::PaintRows(Sheet& s, int first, int end) {
    if (!s.partial) s.partial = std::make_unique<Image>(s.width, s.height);
    if (first >= end) return true;
    SpritePainter painter(*s.partial);
    painter.SetRows(first, end);
    s.paint(painter);
    // A painting that used the image directly is not bound by the row limit, so its band can't be
    // trusted. wholeOnly keeps PaintAhead from trying this sheet again.
    if (painter.touchedImage()) {
        s.partial.reset();
        s.rowsPainted = 0;
        s.wholeOnly = true;
        return false;
    }
    s.rowsPainted = end;
    return true;
}

void SpriteLibrary::PaintSoon(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const Sprite* sprite = Find(name);
        // The queue holds sheets, not names, so two sprites of one sheet queue it once.
        if (!sprite || std::find(soon_.begin(), soon_.end(), sprite->sheet) != soon_.end()) continue;
        const Sheet& s = sheets_[static_cast<size_t>(sprite->sheet)];
        if (!s.surface && !s.failed && s.paint) soon_.push_back(sprite->sheet);
    }
}

bool SpriteLibrary::PaintAhead(int pixels) {
    size_t next = 0;
    while (next < soon_.size() && pixels > 0) {
        Sheet& s = sheets_[static_cast<size_t>(soon_[next])];
        if (s.surface || s.failed || !s.paint || s.wholeOnly) {
            ++next;
            continue;
        }
        // The budget becomes whole rows: 1000 pixels at width 200 give 5 rows, and 100 pixels
        // still give 1, so each call makes progress. The last band is cut to the rows left.
        const int rows = std::clamp(pixels / std::max(s.width, 1), 1, s.height - s.rowsPainted);
        pixels -= rows * s.width;
        // The budget stays spent after a refusal; the next pass sees wholeOnly and steps past the
        // sheet, which is then painted at its first draw.
        if (!PaintRows(s, s.rowsPainted, s.rowsPainted + rows)) continue; // marked whole only
        // The last band's sheet is made into a surface at its first draw (cheap now).
        if (s.rowsPainted >= s.height) ++next;
    }
    // Only sheets that are done or passed over leave the queue; a half-painted one stays in front
    // and goes on from rowsPainted at the next call.
    soon_.erase(soon_.begin(), soon_.begin() + static_cast<std::ptrdiff_t>(next));
    return !soon_.empty();
}

int SpriteLibrary::SheetVersion(int index) const {
    if (index < 0 || index >= sheetCount()) return -1;
    return sheets_[static_cast<size_t>(index)].version;
}

void SpriteLibrary::ReportMissing(std::string_view name) {
    // The names are remembered so that a sprite missing in every frame doesn't flood the log;
    // Clear forgets them, and each may then be reported again.
    if (reported_.count(name)) return;
    reported_.insert(std::string(name));
    LogWarning("Sprite not found: " + std::string(name));
}

} // namespace engine
