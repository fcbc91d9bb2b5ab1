#include "engine/render/SdlDrawContext.h"

#include "engine/render/BlendKernels.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {
constexpr Color kMissingColor{1, 0, 1, 1};
constexpr int64_t kTextKeepFrames = 180;
constexpr int64_t kTextKeepLongFrames = 3600;
constexpr size_t kTextBudgetBytes = size_t{32} << 20;
// Texts rendered ahead for later frames, a frame's share: a pass (a text's fill or its
// outline) on a font handle of its style's own costs 1, one on the font's shared handle, set
// to its size first and its glyphs hinted again, 2. An outlined text on its own handles
// comes in one frame, one on the shared handle in two.
constexpr int kPreparedPassesPerFrame = 2;
// A pop or a fade in scale makes a new size every frame; past this many copies the oldest
// go at once rather than piling up.
constexpr size_t kMaxScaledCopies = 1024;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
bool Overbright(Color c) { return c.r > 1.001f || c.g > 1.001f || c.b > 1.001f; }
Color Excess(Color c) { return {std::max(c.r - 1, 0.0f), std::max(c.g - 1, 0.0f), std::max(c.b - 1, 0.0f), c.a}; }

// A point on the border of the unit square around (0.5, 0.5) at an angle clockwise from up.
Vec2 SquareBorder(float degrees) {
    const float r = degrees * Deg2Rad;
    const float dx = std::sin(r), dy = std::cos(r);
    const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

// Whether the direct draws read this layout.
bool Readable(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_ABGR8888;
}

blend::Tint Bytes(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }
bool Swapped(const SDL_Surface* s) { return s->format->format == SDL_PIXELFORMAT_ABGR8888; }

// Draws `src` onto the screen `dst` as the software renderer draws an upright textured quad
// of one colour `c` over the whole-pixel rectangle (x, y, w, h), within `clip`. Its two
// triangles cover each pixel of the rectangle once (a pixel's centre never lies on the
// rectangle's edges) and give pixel (x + i, y + j) the texel at the floor of the texture
// coordinates at the pixel's centre, on which both triangles agree: column
// (src->w - 1)(2i + 1) / 2w, row (src->h - 1)(2j + 1) / 2h.
// Of each row of `s` (32 bits a pixel), the first and the last column with any alpha.
std::vector<int> AlphaSpans(const SDL_Surface* s) {
    std::vector<int> spans;
    spans.reserve(static_cast<size_t>(s->h) * 2);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        int first = 0, last = s->w - 1;
        while (first <= last && (row[first] & s->format->Amask) == 0) ++first;
        while (last >= first && (row[last] & s->format->Amask) == 0) --last;
        spans.push_back(first);
        spans.push_back(last);
    }
    return spans;
}

// (`spans` as AlphaSpans gives them: texels past them have no alpha and leave the pixels
// alone.)
void DrawUprightTexture(const SDL_Surface* src, const std::vector<int>& spans, SDL_Surface* dst, int x, int y, int w,
                        int h, const SDL_Rect& clip, SDL_Color c, bool add, std::vector<int>& columns) {
    SDL_Rect r{x, y, w, h};
    if (!SDL_IntersectRect(&r, &clip, &r)) return;
    const int64_t lastColumn = src->w - 1;
    // The texel column of each pixel, then (they rise) where the pixels reading texel
    // columns 0, 1, ... src->w start.
    columns.resize(static_cast<size_t>(r.w) + static_cast<size_t>(src->w) + 1);
    for (int i = 0; i < r.w; ++i)
        columns[static_cast<size_t>(i)] =
            static_cast<int>(lastColumn * (2 * (r.x - x + i) + 1) / (2 * static_cast<int64_t>(w)));
    int* starts = columns.data() + r.w;
    for (int k = 0, i = 0; k <= src->w; ++k) {
        while (i < r.w && columns[static_cast<size_t>(i)] < k) ++i;
        starts[k] = i;
    }
    const int64_t lastRow = src->h - 1;
    for (int row = r.y; row < r.y + r.h; ++row) {
        const auto texel = static_cast<int>(lastRow * (2 * (row - y) + 1) / (2 * static_cast<int64_t>(h)));
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + texel * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + row * dst->pitch) + r.x;
        const int first = starts[spans[static_cast<size_t>(texel) * 2]];
        const int end = starts[spans[static_cast<size_t>(texel) * 2 + 1] + 1];
        blend::TintColumns(s, columns.data() + first, d + first, end - first, Bytes(c), Swapped(src), add);
    }
}

// The texel of each of `n` pixels across (or down) a texture of `size` texels drawn over
// `n` pixels, as DrawUprightTexture picks them: (size - 1)(2i + 1) / 2n, followed without
// dividing.
void PickedTexels(int size, int n, int* out) {
    const int64_t step = 2 * static_cast<int64_t>(size - 1), d = 2 * static_cast<int64_t>(n);
    int64_t q = (size - 1) / d, r = (size - 1) % d;
    const int64_t dq = step / d, dr = step % d;
    for (int i = 0; i < n; ++i) {
        out[i] = static_cast<int>(q);
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
}

// Where SDL's linear stretch of `srcSize` pixels over `dstSize` takes destination pixel i
// from: the first of the two source pixels and the weight of the second, in 1/128. Before
// the first source pixel's centre and past the last one's it repeats the edge.
blend::StretchStep StretchAt(int srcSize, int dstSize, int i) {
    const int32_t step = static_cast<int32_t>((static_cast<uint32_t>(srcSize) << 16) / static_cast<uint32_t>(dstSize));
    // The first centre, (step + 1) / 2 as rounded in two halves, less half a pixel.
    const int64_t half = static_cast<int64_t>(step) * 0x8000;
    const int32_t start = static_cast<int32_t>((half + 0x8000) >> 16) - 0x8000;
    const int32_t at = start + i * step;
    if (at < 0) return {0, 0};
    const int index = static_cast<int>(static_cast<uint32_t>(at) >> 16);
    if (index > srcSize - 2) return {srcSize - 2, 128};
    return {index, static_cast<int>((static_cast<uint32_t>(at) >> 9) & 127)};
}

// The window `win` (in the coordinates of the scaled picture) of `from` of `src` scaled
// linearly to `dstW` x `dstH`, as SDL_SoftStretchLinear makes it: each pixel mixed first
// down the two rows, then across the two columns. `out` holds win.w x win.h pixels.
void StretchWindow(const SDL_Surface* src, const SDL_Rect& from, int dstW, int dstH, const SDL_Rect& win,
                   std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(win.w) * static_cast<size_t>(win.h));
    std::vector<blend::StretchStep> columns(static_cast<size_t>(win.w));
    for (int i = 0; i < win.w; ++i) columns[static_cast<size_t>(i)] = StretchAt(from.w, dstW, win.x + i);
    std::vector<uint16_t> mixed(static_cast<size_t>(from.w) * 4);
    blend::StretchStep last{-1, -1};
    for (int j = 0; j < win.h; ++j) {
        uint32_t* row = out.data() + static_cast<size_t>(j) * static_cast<size_t>(win.w);
        const blend::StretchStep down = StretchAt(from.h, dstH, win.y + j);
        if (j > 0 && down.index == last.index && down.weight == last.weight) {
            std::memcpy(row, row - win.w, static_cast<size_t>(win.w) * 4);
            continue;
        }
        last = down;
        const auto rowAt = [&](int r) {
            return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (from.y + r) * src->pitch) +
                   from.x;
        };
        const Uint32* upper = rowAt(down.index);
        const Uint32* under = rowAt(down.index + 1);
        blend::StretchRow(upper, under, from.w, down.weight, columns.data(), win.w, row, mixed.data());
    }
}

// The texels of `from` of `src` drawn at (x, y) that land on row `row` of the rectangle `r`
// of the screen, and the screen's pixels there.
const Uint32* SourceRow(const SDL_Surface* src, const SDL_Rect& from, int x, int y, const SDL_Rect& r, int row) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (from.y + row - y) * src->pitch) +
           (from.x + r.x - x);
}
Uint32* ScreenRow(SDL_Surface* dst, const SDL_Rect& r, int row) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + row * dst->pitch) + r.x;
}

// Whether every texel of `from` of `src` (32 bits a pixel) is `texel`.
bool Solid(const SDL_Surface* src, const SDL_Rect& from, Uint32& texel) {
    texel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + from.y * src->pitch + from.x * 4);
    for (int y = from.y; y < from.y + from.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch) + from.x;
        for (int x = 0; x < from.w; ++x)
            if (row[x] != texel) return false;
    }
    return true;
}

// Blends the rectangle `from` of `src` onto the screen `dst` at (x, y), one texel a pixel,
// within `clip`, as SDL's blit of a tinted texture does.
void DrawTinted(const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
                SDL_Color c) {
    SDL_Rect r{x, y, from.w, from.h};
    if (!SDL_IntersectRect(&r, &clip, &r)) return;
    for (int row = r.y; row < r.y + r.h; ++row)
        blend::TintRow(SourceRow(src, from, x, y, r, row), ScreenRow(dst, r, row), r.w, Bytes(c), Swapped(src));
}

// Blends the rectangle `from` of the sheet pixels `src` (ABGR8888) onto the screen `dst` at
// (x, y), one texel a pixel, within `clip`, as SDL's blit of an untinted texture does.
void DrawBlended(const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip) {
    SDL_Rect r{x, y, from.w, from.h};
    if (!SDL_IntersectRect(&r, &clip, &r)) return;
    blend::BlendSwappedRows(SourceRow(src, from, x, y, r, r.y), src->pitch, ScreenRow(dst, r, r.y), dst->pitch, r.w, r.h);
}

// A corner of a textured triangle as SDL's software renderer takes it: its position cut to
// whole pixels and doubled (one bit below the pixel, to start at pixel centres), and its
// texel, the texture coordinates times the texture's size, cut.
struct Corner {
    int x, y, u, v;
};

int Cross(const Corner& a, const Corner& b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// The fill rule: pixel centres on an edge belong to the triangle only on its top and left.
bool TopLeft(const Corner& a, const Corner& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t n, int64_t d) { // d > 0
    const int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// n / d (both at least zero where read) followed along n += step without dividing.
struct Quotient {
    int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
    Quotient(int64_t step, int64_t divisor) : d(divisor) {
        dq = FloorDiv(step, d);
        dr = step - dq * d;
    }
    void Start(int64_t n) {
        q = n / d;
        r = n % d;
    }
    void Step() {
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

// Whether SDL's triangle fill of these corners stays within its integer arithmetic and the
// texture (else SDL draws it).
bool TriangleInRange(const Corner* c, int texW, int texH) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(c[i].x) > 8192 || std::abs(c[i].y) > 8192 || c[i].u < 0 || c[i].v < 0 || c[i].u >= texW ||
            c[i].v >= texH)
            return false;
    const int64_t area = std::abs(static_cast<int64_t>(Cross(c[0], c[1], c[2].x, c[2].y)));
    return static_cast<int64_t>(c[2].u) * area <= INT32_MAX && static_cast<int64_t>(c[2].v) * area <= INT32_MAX;
}

// Fills the triangle onto the screen `dst` within `clip` as SDL_SW_BlitTriangle does for one
// colour `c`: the pixels whose centres pass its edge tests (with its top-left rule), each
// taking the texel at the floor of its barycentric texture coordinates (the same integer
// sums SDL divides at every pixel, followed here along each row), blended by SDL_Blit_Slow's
// arithmetic. `c` holds the texels after SDL's trimming of the largest ones.
void FillTriangle(const SDL_Surface* src, SDL_Surface* dst, const Corner* c, const SDL_Rect& clip, SDL_Color color,
                  bool add, std::vector<uint32_t>& texels) {
    int area = Cross(c[0], c[1], c[2].x, c[2].y);
    if (area == 0) return;
    const int minX = std::min({c[0].x, c[1].x, c[2].x}), maxX = std::max({c[0].x, c[1].x, c[2].x});
    const int minY = std::min({c[0].y, c[1].y, c[2].y}), maxY = std::max({c[0].y, c[1].y, c[2].y});
    const int x0 = std::max(minX >> 1, clip.x), x1 = std::min((minX >> 1) + ((maxX - minX) >> 1), clip.x + clip.w);
    const int y0 = std::max(minY >> 1, clip.y), y1 = std::min((minY >> 1) + ((maxY - minY) >> 1), clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) return;
    const bool clockwise = area > 0;
    const int sign = clockwise ? 1 : -1;
    area = std::abs(area);
    // Each edge's value at the first pixel centre, and its steps along x and down y.
    const int a[3] = {sign * (c[1].y - c[2].y) * 2, sign * (c[2].y - c[0].y) * 2, sign * (c[0].y - c[1].y) * 2};
    const int b[3] = {sign * (c[2].x - c[1].x) * 2, sign * (c[0].x - c[2].x) * 2, sign * (c[1].x - c[0].x) * 2};
    const int px = x0 * 2 + 1, py = y0 * 2 + 1;
    int w[3] = {sign * Cross(c[1], c[2], px, py), sign * Cross(c[2], c[0], px, py), sign * Cross(c[0], c[1], px, py)};
    const int bias[3] = {TopLeft(c[1], c[2], clockwise) ? 0 : -1, TopLeft(c[2], c[0], clockwise) ? 0 : -1,
                         TopLeft(c[0], c[1], clockwise) ? 0 : -1};
    const int64_t su0 = c[0].u - c[2].u, su1 = c[1].u - c[2].u, sv0 = c[0].v - c[2].v, sv1 = c[1].v - c[2].v;
    const int64_t uArea = static_cast<int64_t>(c[2].u) * area, vArea = static_cast<int64_t>(c[2].v) * area;
    Quotient u(a[0] * su0 + a[1] * su1, area), v(a[0] * sv0 + a[1] * sv1, area);
    const int last = x1 - x0 - 1;
    texels.resize(static_cast<size_t>(x1 - x0));
    for (int y = y0; y < y1; ++y, w[0] += b[0], w[1] += b[1], w[2] += b[2]) {
        // The run of pixel centres inside all three edges: t + a k >= 0 for k from x0.
        int lo = 0, hi = last;
        for (int e = 0; e < 3 && lo <= hi; ++e) {
            const int64_t t = static_cast<int64_t>(w[e]) + bias[e];
            if (a[e] == 0) {
                if (t < 0) hi = -1;
            } else if (a[e] > 0) {
                lo = static_cast<int>(std::max<int64_t>(lo, -FloorDiv(t, a[e])));
            } else {
                hi = static_cast<int>(std::min<int64_t>(hi, FloorDiv(t, -a[e])));
            }
        }
        if (lo > hi) continue;
        const int64_t w0 = static_cast<int64_t>(w[0]) + static_cast<int64_t>(a[0]) * lo;
        const int64_t w1 = static_cast<int64_t>(w[1]) + static_cast<int64_t>(a[1]) * lo;
        u.Start(w0 * su0 + w1 * su1 + uArea);
        v.Start(w0 * sv0 + w1 * sv1 + vArea);
        // The run's texels, then blended as one row.
        for (int k = lo; k <= hi; ++k) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                              static_cast<int>(v.q) * src->pitch);
            texels[static_cast<size_t>(k - lo)] = row[u.q];
            u.Step();
            v.Step();
        }
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch) + x0 + lo;
        blend::TintColumns(texels.data(), nullptr, d, hi - lo + 1, Bytes(color), Swapped(src), add);
    }
}
} // namespace

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawContext::~SdlDrawContext() {
    for (auto& s : sheets_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    for (auto& [key, e] : texts_) FreeText(e);
    DropScaledCopies(true);
    for (auto& [key, copy] : screenCopies_)
        if (copy.pixels) SDL_FreeSurface(copy.pixels);
}

void SdlDrawContext::FreeText(TextEntry& e) {
    for (SDL_Texture* t : {e.fill, e.outline})
        if (t) SDL_DestroyTexture(t);
    for (SDL_Surface* s : {e.fillPixels, e.outlinePixels})
        if (s) SDL_FreeSurface(s);
    e = TextEntry{};
}

size_t SdlDrawContext::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = 1469598103934665603ull;
    for (int v : {k.sheet, k.version, k.x, k.y, k.w, k.h, k.dw, k.dh}) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    return h;
}

void SdlDrawContext::SetScaledCopies(bool on) {
    scaledCopies_ = on;
    if (!on) DropScaledCopies(true);
}

void SdlDrawContext::DropScaledCopies(bool all) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (all || frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

const SDL_Surface* SdlDrawContext::SheetPixels(int sheet, const SheetTexture& texture) {
    SDL_Surface* pixels = SpriteLibrary::Instance().SheetSurface(sheet);
    Uint32 format = 0;
    if (!pixels || SDL_QueryTexture(texture.texture, &format, nullptr, nullptr, nullptr) != 0 ||
        pixels->format->format != format || pixels->format->BytesPerPixel != 4 || pixels->format->Amask == 0 ||
        SDL_MUSTLOCK(pixels))
        return nullptr;
    return pixels;
}

bool SdlDrawContext::Opaque(int sheet, const SheetTexture& texture, const SDL_Rect& src) {
    const ScaledKey key{sheet, texture.version, src.x, src.y, src.w, src.h, 0, 0};
    if (auto it = opaque_.find(key); it != opaque_.end()) return it->second;
    if (opaque_.size() > kMaxScaledCopies * 4) opaque_.clear();
    const SDL_Surface* pixels = SheetPixels(sheet, texture);
    bool opaque = pixels && src.x >= 0 && src.y >= 0 && src.x + src.w <= pixels->w && src.y + src.h <= pixels->h;
    const Uint32 alpha = opaque ? pixels->format->Amask : 0;
    for (int y = src.y; opaque && y < src.y + src.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = src.x; x < src.x + src.w; ++x)
            if ((row[x] & alpha) != alpha) {
                opaque = false;
                break;
            }
    }
    opaque_.emplace(key, opaque);
    return opaque;
}

const SdlDrawContext::ScaledEntry* SdlDrawContext::ScaledCopy(int sheet, const SheetTexture& texture, const SDL_Rect& src,
                                                              float dx, float dy, float dw, float dh) {
    if (!software_ || !scaledCopies_) return nullptr;
    // The software renderer truncates a copy's rectangle to whole pixels.
    const int x = static_cast<int>(dx), y = static_cast<int>(dy), w = static_cast<int>(dw), h = static_cast<int>(dh);
    if (w <= 0 || h <= 0 || (w == src.w && h == src.h)) return nullptr;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    if (scaleX != 1 || scaleY != 1 || view.x != 0 || view.y != 0) return nullptr;
    // A copy that runs off the target is scaled whole and then cut, as here; one inside the
    // target is scaled straight into it, cut by the clip first, which only a rectangle
    // wholly inside the clip leaves unchanged.
    int targetW = view.w, targetH = view.h;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) SDL_QueryTexture(target, nullptr, nullptr, &targetW, &targetH);
    // A sprite blown up far past the screen (a flash zooming out) is not worth its memory.
    if (static_cast<int64_t>(w) * h > static_cast<int64_t>(targetW) * targetH) return nullptr;
    const bool inside = x >= 0 && y >= 0 && x + w <= targetW && y + h <= targetH;
    if (inside && clipOn_ && (x < clipX_ || y < clipY_ || x + w > clipX_ + clipW_ || y + h > clipY_ + clipH_))
        return nullptr;
    const ScaledKey key{sheet, texture.version, src.x, src.y, src.w, src.h, w, h};
    auto [it, inserted] = scaled_.try_emplace(key);
    ScaledEntry& e = it->second;
    e.lastUsed = frame_;
    if (e.texture) return &e;
    // A size seen once (a sprite mid-tween) is drawn as before; one that comes back is kept.
    if (++e.uses < 2) return nullptr;
    const SDL_Surface* pixels = SheetPixels(sheet, texture);
    if (!pixels) {
        e.uses = -1000000; // never: the sheet's texture holds other pixels than its surface
        return nullptr;
    }
    const Uint32 format = pixels->format->format;
    ++made_.scaledCopies;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (scaled && SDL_SoftStretchLinear(const_cast<SDL_Surface*>(pixels), &src, scaled, nullptr) == 0) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, scaled);
        e.opaque = scaled->format->Amask != 0;
        for (int y = 0; e.opaque && y < h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(scaled->pixels) + y * scaled->pitch);
            for (int x = 0; x < w; ++x)
                if ((row[x] & scaled->format->Amask) != scaled->format->Amask) {
                    e.opaque = false;
                    break;
                }
        }
    }
    Uint32 made = 0;
    if (e.texture && (SDL_QueryTexture(e.texture, &made, nullptr, nullptr, nullptr) != 0 || made != format)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        e.uses = -1000000;
    }
    // The scaled pixels stay beside their texture for the tinted copies drawn from them.
    if (e.texture) e.pixels = scaled;
    else if (scaled) SDL_FreeSurface(scaled);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return &e;
}

size_t SdlDrawContext::PickedBytes(const TextEntry& e) {
    size_t bytes = 0;
    for (const auto& pass : e.picked)
        for (const TextEntry::Picked& p : pass) bytes += (p.texels.size() + p.ready.size()) * 4;
    return bytes;
}

size_t SdlDrawContext::TextBytes(const TextEntry& e) {
    const size_t bytes = (static_cast<size_t>(e.fillW) * e.fillH + static_cast<size_t>(e.outlineW) * e.outlineH) * 4;
    return (e.fillPixels || e.outlinePixels ? bytes * 2 : bytes) + 
           PickedBytes(e);
}

void SdlDrawContext::BeginFrame() {
    ++frame_;
    drawCount_ = 0;
    opaqueDraws_ = 0;
    directTextDraws_ = 0;
    pickedTextDraws_ = 0;
    directTintDraws_ = 0;
    directBlendDraws_ = 0;
    directStretchDraws_ = 0;
    directTriangleDraws_ = 0;
    preparedPasses_ = 0;
    if (frame_ % 60 != 0) return;
    DropScaledCopies(scaled_.size() > kMaxScaledCopies);
    for (auto it = screenCopies_.begin(); it != screenCopies_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
            it = screenCopies_.erase(it);
        } else {
            ++it;
        }
    }
    // Texts not drawn for a while go once they take more than their share; all of them go
    // after a long while. A list scrolled back and forth keeps its labels.
    size_t bytes = 0;
    for (const auto& [key, e] : texts_) bytes += TextBytes(e);
    const int64_t keep = bytes > kTextBudgetBytes ? kTextKeepFrames : kTextKeepLongFrames;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > keep) {
            FreeText(it->second);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlDrawContext::Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!software_ || !screen_ || SDL_GetRenderTarget(renderer_) || screen_->format->BytesPerPixel != 4 ||
        SDL_MUSTLOCK(screen_)) {
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    const Uint32 pixel = SDL_MapRGBA(screen_->format, r, g, b, a);
    if (screen_->pitch == screen_->w * 4) {
        blend::FillRow(static_cast<Uint32*>(screen_->pixels), screen_->w * screen_->h, pixel);
        return;
    }
    for (int y = 0; y < screen_->h; ++y)
        blend::FillRow(reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen_->pixels) + y * screen_->pitch), screen_->w,
                       pixel);
}

bool SdlDrawContext::CanKeepScreen() const {
    return software_ && screen_ && !SDL_GetRenderTarget(renderer_) && screen_->format->BytesPerPixel == 4 &&
           !SDL_MUSTLOCK(screen_);
}

bool SdlDrawContext::KeepScreen() {
    if (!CanKeepScreen()) return false;
    SDL_RenderFlush(renderer_);
    keptW_ = screen_->w;
    keptH_ = screen_->h;
    keptScreen_.resize(static_cast<size_t>(keptW_) * static_cast<size_t>(keptH_));
    for (int y = 0; y < keptH_; ++y)
        std::memcpy(keptScreen_.data() + static_cast<size_t>(y) * static_cast<size_t>(keptW_),
                    static_cast<const Uint8*>(screen_->pixels) + y * screen_->pitch, static_cast<size_t>(keptW_) * 4);
    return true;
}

bool SdlDrawContext::RestoreScreen() {
    if (!CanKeepScreen() || keptScreen_.empty() || keptW_ != screen_->w || keptH_ != screen_->h) return false;
    // Whatever was queued (a clear) would land on top of the picture.
    SDL_RenderFlush(renderer_);
    for (int y = 0; y < keptH_; ++y)
        std::memcpy(static_cast<Uint8*>(screen_->pixels) + y * screen_->pitch,
                    keptScreen_.data() + static_cast<size_t>(y) * static_cast<size_t>(keptW_), static_cast<size_t>(keptW_) * 4);
    return true;
}

void SdlDrawContext::SetView(Vec3 cameraPosition, float pixelsPerUnit, int targetWidth, int targetHeight) {
    camera_ = cameraPosition;
    ppu_ = pixelsPerUnit;
    targetW_ = std::max(targetWidth, 1);
    targetH_ = std::max(targetHeight, 1);
}

void SdlDrawContext::SetItemState(float alpha, bool clip, Vec2 clipMin, Vec2 clipMax) {
    alpha_ = alpha;
    clipOn_ = false;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Vec2 a = WorldToPixel({clipMin.x, clipMax.y, 0});
    const Vec2 b = WorldToPixel({clipMax.x, clipMin.y, 0});
    SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(b.x)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(b.y)) - r.y);
    // An empty clip rectangle means "no clipping" to SDL; a zero-sized panel shows nothing.
    if (r.w == 0 || r.h == 0) {
        alpha_ = 0;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &r);
    clipOn_ = true;
    clipX_ = r.x, clipY_ = r.y, clipW_ = r.w, clipH_ = r.h;
}

void SdlDrawContext::ResetItemState() {
    alpha_ = 1;
    clipOn_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

Vec2 SdlDrawContext::WorldToPixel(Vec3 w) const {
    return {(w.x - camera_.x) * ppu_ + targetW_ * 0.5f, targetH_ * 0.5f - (w.y - camera_.y) * ppu_};
}

Color SdlDrawContext::Tint(Color c) const {
    c.a *= alpha_;
    return c;
}

SdlDrawContext::SheetTexture* SdlDrawContext::Sheet(int sheet) {
    auto& lib = SpriteLibrary::Instance();
    if (sheet < 0) return nullptr;
    if (static_cast<size_t>(sheet) >= sheets_.size()) sheets_.resize(static_cast<size_t>(sheet) + 1);
    SheetTexture& t = sheets_[static_cast<size_t>(sheet)];
    const int version = lib.SheetVersion(sheet);
    if (t.texture && t.version == version) return &t;
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    t.version = version;
    SDL_Surface* surface = lib.SheetSurface(sheet);
    if (!surface) return nullptr;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.width = surface->w;
    t.height = surface->h;
    return &t;
}

void SdlDrawContext::TexturedGeometry(SDL_Texture* texture, const SDL_Surface* pixels, SDL_Vertex* v, int n,
                                      const int* indices, int count, Color color) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Color base = ToSdl(color);
    for (int i = 0; i < n; ++i) v[i].color = base;
    if (additive_) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    Geometry(texture, pixels, v, n, indices, count, false);
    ++drawCount_;
    if (Overbright(color)) {
        const SDL_Color extra = ToSdl(Excess(color));
        for (int i = 0; i < n; ++i) v[i].color = extra;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
        Geometry(texture, pixels, v, n, indices, count, true);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        ++drawCount_;
    } else if (additive_) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

void SdlDrawContext::Geometry(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_Vertex* v, int n,
                              const int* indices, int count, bool add) {
    if (!software_ || !texture || count != 6) {
        SDL_RenderGeometry(renderer_, texture, v, n, indices, count);
        return;
    }
    // SDL's software renderer turns a textured quad that is an upright rectangle into a
    // plain copy and loses a quarter turn of its texture on the way; triangles one by one
    // keep it (its fill rule draws the shared edge once).
    for (int t = 0; t < count; t += 3)
        if (!DrawTriangleDirect(texture, pixels, v, indices + t, add))
            SDL_RenderGeometry(renderer_, texture, v, n, indices + t, 3);
}

bool SdlDrawContext::DrawTriangleDirect(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_Vertex* v,
                                        const int* corners, bool add) {
    if (!directTriangles_ || !pixels || additive_ || !Readable(pixels) || SDL_MUSTLOCK(pixels)) return false;
    const SDL_Vertex &p0 = v[corners[0]], &p1 = v[corners[1]], &p2 = v[corners[2]];
    const auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    // Colours that vary across the triangle are SDL's.
    if (!same(p0.color, p1.color) || !same(p1.color, p2.color)) return false;
    int texW = 0, texH = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0 || texW != pixels->w || texH != pixels->h)
        return false;
    Corner c[3];
    for (int i = 0; i < 3; ++i) {
        const SDL_Vertex& p = v[corners[i]];
        // SDL draws nothing for coordinates outside the texture; far corners would outgrow
        // its sums.
        if (!(p.tex_coord.x >= 0 && p.tex_coord.x <= 1 && p.tex_coord.y >= 0 && p.tex_coord.y <= 1) ||
            !(std::abs(p.position.x) < 4096 && std::abs(p.position.y) < 4096))
            return false;
        c[i] = {static_cast<int>(p.position.x) * 2, static_cast<int>(p.position.y) * 2,
                static_cast<int>(p.tex_coord.x * static_cast<float>(texW)),
                static_cast<int>(p.tex_coord.y * static_cast<float>(texH))};
    }
    // Texture coordinates reach the largest texel included, so the largest go down by one.
    const int maxU = std::max({c[0].u, c[1].u, c[2].u}), minU = std::min({c[0].u, c[1].u, c[2].u});
    const int maxV = std::max({c[0].v, c[1].v, c[2].v}), minV = std::min({c[0].v, c[1].v, c[2].v});
    for (Corner& k : c) {
        if (maxU > minU && k.u == maxU) --k.u;
        if (maxV > minV && k.v == maxV) --k.v;
    }
    if (!TriangleInRange(c, texW, texH) || !DirectToScreen()) return false;
    const SDL_Rect clip = ScreenClip();
    if (clip.w > 0 && clip.h > 0) {
        FillTriangle(pixels, screen_, c, clip, p0.color, add, texels_);
    }
    ++directTriangleDraws_;
    return true;
}

void SdlDrawContext::TexturedQuad(SDL_Texture* texture, const SDL_Surface* pixels, const float* xy, const float* uv,
                                  Color color) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{xy[i * 2], xy[i * 2 + 1]}, {255, 255, 255, 255}, {uv[i * 2], uv[i * 2 + 1]}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    TexturedGeometry(texture, pixels, v, 4, kQuad, 6, color);
}

void SdlDrawContext::ColourQuad(const float* xy, Color color) {
    SDL_Vertex v[4];
    const SDL_Color c = ToSdl(color);
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{xy[i * 2], xy[i * 2 + 1]}, c, {0, 0}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
    ++drawCount_;
}

void SdlDrawContext::DrawSprite(const std::string& sprite, Vec3 position, Vec2 scale, float rotationZ, Color color) {
    SpriteQuad q;
    q.sprite = sprite;
    q.position = position;
    q.scale = scale;
    q.rotationZ = rotationZ;
    q.color = color;
    DrawSpriteQuad(q);
}

void SdlDrawContext::DrawSpriteQuad(const SpriteQuad& q) {
    // The mode lasts this one sprite; the textures keep plain blending between draws.
    struct AdditiveScope {
        bool& on;
        ~AdditiveScope() { on = false; }
    } scope{additive_};
    additive_ = q.blend == BlendMode::Additive;
    const Color color = Tint(q.color);
    if (color.a <= 0.002f) return;
    auto& lib = SpriteLibrary::Instance();
    const SpriteLibrary::Sprite* sprite = lib.Find(q.sprite);
    SheetTexture* sheet = sprite ? Sheet(sprite->sheet) : nullptr;
    if (!sprite) lib.ReportMissing(q.sprite);

    Vec2 size = (q.size.x != 0 || q.size.y != 0) ? q.size : (sprite ? sprite->worldSize : Vec2{1, 1});
    float sx = size.x * q.scale.x, sy = size.y * q.scale.y;
    bool flipX = q.flipX != (sx < 0), flipY = q.flipY != (sy < 0);
    sx = std::abs(sx);
    sy = std::abs(sy);
    if (sx <= 0 || sy <= 0) return;

    // The shown part of the sprite, in its own 0..1 space (v upwards).
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    const float amount = Clamp01(q.fillAmount);
    if (q.fillMethod != FillMethod::None && amount <= 0) return;
    if (q.fillMethod == FillMethod::Horizontal) {
        if (q.fillInvert) u0 = 1 - amount;
        else u1 = amount;
    } else if (q.fillMethod == FillMethod::Vertical) {
        if (q.fillInvert) v0 = 1 - amount;
        else v1 = amount;
    }

    const float rad = q.rotationZ * Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    auto corner = [&](float u, float v) {
        const float lx = (u - q.pivot.x) * sx, ly = (v - q.pivot.y) * sy;
        return WorldToPixel({q.position.x + lx * cs - ly * sn, q.position.y + lx * sn + ly * cs, q.position.z});
    };
    auto texCoord = [&](float u, float v) {
        const float tu = flipX ? 1 - u : u, tv = flipY ? 1 - v : v;
        const PixelRect& r = sprite->rect;
        return Vec2{(r.x + tu * r.w) / sheet->width, (r.y + (1 - tv) * r.h) / sheet->height};
    };

    if (!sheet) {
        if (color.a <= 0) return;
        const Vec2 c0 = corner(u0, v0), c1 = corner(u1, v0), c2 = corner(u1, v1), c3 = corner(u0, v1);
        const float xy[8] = {c0.x, c0.y, c1.x, c1.y, c2.x, c2.y, c3.x, c3.y};
        ColourQuad(xy, {kMissingColor.r, kMissingColor.g, kMissingColor.b, color.a});
        return;
    }

    if (q.fillMethod == FillMethod::Radial360 && amount < 1) {
        // A fan around the centre, clockwise from twelve o'clock.
        const float end = amount * 360.0f * (q.fillInvert ? -1.0f : 1.0f);
        std::vector<float> angles{0};
        for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
            const float signedA = q.fillInvert ? -a : a;
            if (std::abs(signedA) < std::abs(end)) angles.push_back(signedA);
        }
        angles.push_back(end);
        std::vector<SDL_Vertex> verts;
        std::vector<int> idx;
        auto push = [&](Vec2 uv) {
            const Vec2 p = corner(uv.x, uv.y);
            const Vec2 t = texCoord(uv.x, uv.y);
            verts.push_back(SDL_Vertex{{p.x, p.y}, {255, 255, 255, 255}, {t.x, t.y}});
        };
        push({0.5f, 0.5f});
        for (float a : angles) push(SquareBorder(a));
        for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
        TexturedGeometry(sheet->texture, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                         static_cast<int>(idx.size()), color);
        return;
    }

    const bool axisAligned = std::abs(std::remainder(q.rotationZ, 360.0f)) < 1e-3f;
    // One rectangle of the quad (u, v in the quad's 0..1 space) showing a rectangle of the
    // sprite (tu, tv in the sprite's 0..1 space, v upwards).
    auto part = [&](float pu0, float pu1, float pv0, float pv1, float tu0, float tu1, float tv0, float tv1) {
        if (pu1 <= pu0 || pv1 <= pv0) return;
        if (axisAligned && !flipX && !flipY) {
            // The common case: a plain scaled copy, the software renderer's fastest path.
            const PixelRect& r = sprite->rect;
            SDL_Rect src{r.x + static_cast<int>(std::lround(tu0 * r.w)), r.y + static_cast<int>(std::lround((1 - tv1) * r.h)),
                         0, 0};
            src.w = r.x + static_cast<int>(std::lround(tu1 * r.w)) - src.x;
            src.h = r.y + static_cast<int>(std::lround((1 - tv0) * r.h)) - src.y;
            if (src.w <= 0 || src.h <= 0) return;
            // Both edges go to the nearest pixel edge, so the parts of a nine-sliced sprite
            // meet without a gap (the renderer truncates a position and a size separately).
            const Vec2 tl = corner(pu0, pv1), br = corner(pu1, pv0);
            const float left = std::round(tl.x), top = std::round(tl.y);
            const SDL_FRect dst{left, top, std::round(br.x) - left, std::round(br.y) - top};
            if (dst.w <= 0 || dst.h <= 0) return;
            SDL_Texture* texture = sheet->texture;
            const SDL_Rect sheetRect = src;
            const SDL_Surface* pixels = nullptr; // what the texture holds, where known
            bool opaque = false;
            if (const ScaledEntry* scaled = ScaledCopy(sprite->sheet, *sheet, src, dst.x, dst.y, dst.w, dst.h)) {
                texture = scaled->texture;
                pixels = scaled->pixels;
                opaque = scaled->opaque;
                src = {0, 0, static_cast<int>(dst.w), static_cast<int>(dst.h)};
            }
            // The software renderer copies at the truncated size; the same size is a copy
            // without scaling.
            const bool unscaled = static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h;
            const SDL_Color c = ToSdl(color);
            const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
            if (unscaled && software_ && texture == sheet->texture) {
                pixels = SheetPixels(sprite->sheet, *sheet);
                opaque = white && opaqueCopies_ && Opaque(sprite->sheet, *sheet, src);
            }
            if (!white && !additive_ && unscaled && pixels && !Overbright(color) && DrawTintedDirect(pixels, src, dst.x, dst.y, color))
                return;
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            const bool plain = !additive_ && software_ && opaqueCopies_ && white && !Overbright(color) && unscaled && opaque;
            if (!plain && !additive_ && white && !Overbright(color) && unscaled && pixels &&
                DrawBlendedDirect(pixels, src, dst.x, dst.y))
                return;
            if (!unscaled && !additive_ && texture == sheet->texture && !Overbright(color)) {
                const SDL_Surface* sheetPixels = software_ ? SheetPixels(sprite->sheet, *sheet) : nullptr;
                const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                                     static_cast<int>(dst.h)};
                if (sheetPixels && DrawStretchedDirect(sheetPixels, src, whole, color)) return;
            }
            if (plain && pixels &&
                DrawOpaqueDirect(ScaledKey{sprite->sheet, sheet->version, sheetRect.x, sheetRect.y, sheetRect.w, sheetRect.h,
                                           texture == sheet->texture ? 0 : src.w, texture == sheet->texture ? 0 : src.h},
                                 pixels, src, dst.x, dst.y))
                return;
            if (plain) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                ++opaqueDraws_;
            }
            if (additive_) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
            if (!unscaled) ++made_.sdlScaled;
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            ++drawCount_;
            if (Overbright(color)) {
                const SDL_Color e = ToSdl(Excess(color));
                SDL_SetTextureColorMod(texture, e.r, e.g, e.b);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
                SDL_RenderCopyF(renderer_, texture, &src, &dst);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                ++drawCount_;
            } else if (additive_) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
            return;
        }
        const Vec2 c0 = corner(pu0, pv0), c1 = corner(pu1, pv0), c2 = corner(pu1, pv1), c3 = corner(pu0, pv1);
        const Vec2 t0 = texCoord(tu0, tv0), t1 = texCoord(tu1, tv0), t2 = texCoord(tu1, tv1), t3 = texCoord(tu0, tv1);
        const float xy[8] = {c0.x, c0.y, c1.x, c1.y, c2.x, c2.y, c3.x, c3.y};
        const float uv[8] = {t0.x, t0.y, t1.x, t1.y, t2.x, t2.y, t3.x, t3.y};
        TexturedQuad(sheet->texture, software_ ? SheetPixels(sprite->sheet, *sheet) : nullptr, xy, uv, color);
    };

    const SpriteLibrary::Border& border = sprite->border;
    const bool sliced = (q.sliceScale.x > 0 || q.sliceScale.y > 0) &&
                        (border.left > 0 || border.right > 0 || border.bottom > 0 || border.top > 0);
    if (!sliced) {
        part(u0, u1, v0, v1, u0, u1, v0, v1);
        return;
    }
    // Nine parts: the corners keep their size, the edges stretch one way, the middle both.
    const PixelRect& r = sprite->rect;
    auto splits = [](float sizeWorld, float lowPx, float highPx, float pxWorld, float texPx, float* at, float* tex) {
        float low = lowPx * pxWorld, high = highPx * pxWorld;
        if (low + high > sizeWorld && low + high > 0) {
            const float k = sizeWorld / (low + high);
            low *= k;
            high *= k;
        }
        at[0] = 0;
        at[1] = sizeWorld > 0 ? low / sizeWorld : 0;
        at[2] = sizeWorld > 0 ? 1 - high / sizeWorld : 1;
        at[3] = 1;
        tex[0] = 0;
        tex[1] = texPx > 0 ? lowPx / texPx : 0;
        tex[2] = texPx > 0 ? 1 - highPx / texPx : 1;
        tex[3] = 1;
    };
    float ux[4], tx[4], vy[4], ty[4];
    splits(sx, static_cast<float>(border.left), static_cast<float>(border.right), std::abs(q.sliceScale.x),
           static_cast<float>(r.w), ux, tx);
    splits(sy, static_cast<float>(border.bottom), static_cast<float>(border.top), std::abs(q.sliceScale.y),
           static_cast<float>(r.h), vy, ty);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) part(ux[i], ux[i + 1], vy[j], vy[j + 1], tx[i], tx[i + 1], ty[j], ty[j + 1]);
}

void SdlDrawContext::DrawRect(Vec3 position, Vec2 size, float rotationZ, Color color) {
    color = Tint(color);
    if (color.a <= 0.002f) return;
    const float rad = rotationZ * Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    float xy[8];
    const float lx[4] = {-hx, hx, hx, -hx}, ly[4] = {-hy, -hy, hy, hy};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = WorldToPixel({position.x + lx[i] * cs - ly[i] * sn, position.y + lx[i] * sn + ly[i] * cs, 0});
        xy[i * 2] = p.x;
        xy[i * 2 + 1] = p.y;
    }
    ColourQuad(xy, color);
}

void SdlDrawContext::DrawLine(Vec3 from, Vec3 to, float width, Color color) {
    color = Tint(color);
    if (color.a <= 0.002f) return;
    const Vec2 a = WorldToPixel(from), b = WorldToPixel(to);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    if (len <= 0) return;
    // At least a pixel wide, so thin lines never vanish.
    const float half = std::max(width * ppu_, 1.0f) * 0.5f;
    const float nx = -dy / len * half, ny = dx / len * half;
    const float xy[8] = {a.x + nx, a.y + ny, b.x + nx, b.y + ny, b.x - nx, b.y - ny, a.x - nx, a.y - ny};
    ColourQuad(xy, color);
}

void SdlDrawContext::DrawText(const std::string& text, Vec3 position, float size, Color color, Color outline,
                              bool hasOutline) {
    TextBlock t;
    t.text = text;
    t.position = position;
    t.size = size;
    t.color = color;
    t.outline = outline;
    t.outlineWidth = hasOutline ? size * 0.08f : 0;
    DrawTextBlock(t);
}

int SdlDrawContext::QuantizeTextSize(float pixels) {
    if (pixels <= 12) return std::max(1, static_cast<int>(std::lround(pixels)));
    // Steps of about 8 %: invisible when scaled, few textures while a label pops.
    const float step = std::log(1.08f);
    const float k = std::round(std::log(pixels / 12.0f) / step);
    return std::max(12, static_cast<int>(std::lround(12.0f * std::exp(k * step))));
}

std::string SdlDrawContext::TextKey(const std::string& font, const std::string& text, int px, int outlinePx,
                                    int wrapPx, int align) {
    std::string key = font;
    key += '\x1f';
    key += std::to_string(px) + ',' + std::to_string(outlinePx) + ',' + std::to_string(wrapPx) + ',' +
           std::to_string(align);
    key += '\x1f';
    key += text;
    return key;
}

namespace {
// Drawn straight from the rendered pixels, which are kept only where the texture holds them
// unchanged.
SDL_Surface* KeptPixels(bool software, SDL_Surface* s, SDL_Texture* t) {
    Uint32 format = 0;
    if (software && t && s->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) == 0 && format == SDL_PIXELFORMAT_ARGB8888)
        return s;
    SDL_FreeSurface(s);
    return nullptr;
}

void TextTextureModes(SDL_Texture* t) {
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
}
} // namespace

SdlDrawContext::TextEntry* SdlDrawContext::Text(const std::string& font, const std::string& text, int px,
                                                      int outlinePx, int wrapPx, int align, bool ahead, bool outlineLater) {
    std::string key = TextKey(font, text, px, outlinePx, wrapPx, align);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        TextEntry& e = it->second;
        e.lastUsed = frame_;
        if (e.outlineToCome > 0) RenderOutline(e, font, text, px, wrapPx, align, ahead);
        return e.fill ? &e : nullptr;
    }
    TextEntry e;
    e.lastUsed = frame_;
    ++made_.texts;
    if (SDL_Surface* s = FontLibrary::Instance().Render(font, text, px, 0, wrapPx, align, !ahead)) {
        e.fill = SDL_CreateTextureFromSurface(renderer_, s);
        e.fillW = s->w;
        e.fillH = s->h;
        e.fillPixels = KeptPixels(software_, s, e.fill);
        if (e.fillPixels) e.fillSpans = AlphaSpans(e.fillPixels);
        TextTextureModes(e.fill);
    }
    if (e.fill && outlinePx > 0) {
        e.outlineToCome = outlinePx;
        if (!outlineLater) RenderOutline(e, font, text, px, wrapPx, align, ahead);
    }
    auto [pos, inserted] = texts_.emplace(std::move(key), std::move(e));
    return pos->second.fill ? &pos->second : nullptr;
}

void SdlDrawContext::RenderOutline(TextEntry& e, const std::string& font, const std::string& text, int px, int wrapPx,
                                   int align, bool ahead) {
    const int outlinePx = std::exchange(e.outlineToCome, 0);
    if (SDL_Surface* s = FontLibrary::Instance().Render(font, text, px, outlinePx, wrapPx, align, !ahead)) {
        e.outline = SDL_CreateTextureFromSurface(renderer_, s);
        e.outlineW = s->w;
        e.outlineH = s->h;
        e.outlinePx = outlinePx;
        e.outlinePixels = KeptPixels(software_, s, e.outline);
        if (e.outlinePixels) e.outlineSpans = AlphaSpans(e.outlinePixels);
        TextTextureModes(e.outline);
    }
}

bool SdlDrawContext::SizeOf(const TextBlock& t, TextSize& out) const {
    const float wantPx = std::abs(t.size) * ppu_;
    if (t.text.empty() || wantPx < 1) return false;
    out.px = QuantizeTextSize(wantPx);
    out.scale = wantPx / out.px;
    out.outlinePx = t.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * ppu_ / out.scale))) : 0;
    out.wrapPx = t.maxWidth > 0 ? std::max(1, static_cast<int>(t.maxWidth * ppu_ / out.scale)) : 0;
    out.align = t.alignment == TextAlignment::Left ? 0 : (t.alignment == TextAlignment::Right ? 2 : 1);
    out.font = FontLibrary::Instance().Choose(t.font, t.text);
    return true;
}

bool SdlDrawContext::PrepareText(const TextBlock& t) {
    TextSize z;
    if (!SizeOf(t, z)) return true; // nothing to render
    auto& fonts = FontLibrary::Instance();
    const auto pass = [&](int outlinePx) {
        const int cost = fonts.HasHandleFor(z.font, z.px, outlinePx) ? 1 : 2;
        if (preparedPasses_ + cost > kPreparedPassesPerFrame) return false;
        preparedPasses_ += cost;
        return true;
    };
    std::string key = TextKey(z.font, t.text, z.px, z.outlinePx, z.wrapPx, z.align);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        if (!pass(0)) return false;
        Text(z.font, t.text, z.px, z.outlinePx, z.wrapPx, z.align, true, true);
        it = texts_.find(key);
    }
    TextEntry& e = it->second;
    if (e.outlineToCome == 0) return true;
    if (!pass(e.outlineToCome)) return false;
    RenderOutline(e, z.font, t.text, z.px, z.wrapPx, z.align, true);
    return true;
}

bool SdlDrawContext::PrepareTextSizes(const TextBlock& t, float low, float high) {
    // Sizes of a ladder of 8 % steps from 1 px up: enough for a pop from nothing to many times
    // a label's size.
    constexpr int kMaxPreparedSizes = 48;
    const float restPx = std::abs(t.size) * ppu_;
    if (t.text.empty() || restPx <= 0 || !(low <= high)) return true;
    const int first = QuantizeTextSize(std::max(restPx * std::max(low, 0.0f), 1.0f));
    const int last = QuantizeTextSize(restPx * high);
    int sizes = 0;
    for (int px = first; px <= last && sizes < kMaxPreparedSizes; ++px) {
        if (QuantizeTextSize(static_cast<float>(px)) != px) continue; // between two steps
        ++sizes;
        // The block as drawn where it comes out at exactly this many pixels.
        TextBlock at = t;
        const float k = px / restPx;
        at.size *= k;
        at.outlineWidth *= k;
        at.maxWidth *= k;
        TextSize z;
        if (!SizeOf(at, z)) continue;
        // A wrap width on a whole pixel may be cut to the one below when drawn: both.
        const float wrap = at.maxWidth * ppu_;
        const bool edge = z.wrapPx > 1 && std::abs(wrap - std::round(wrap)) < 1e-3f * wrap;
        for (const int wrapPx : {z.wrapPx, edge ? static_cast<int>(std::round(wrap)) - 1 : z.wrapPx})
            if (!texts_.count(TextKey(z.font, t.text, z.px, z.outlinePx, wrapPx, z.align)))
                Text(z.font, t.text, z.px, z.outlinePx, wrapPx, z.align, true);
    }
    return true;
}

void SdlDrawContext::DrawTextBlock(const TextBlock& t) {
    if (t.text.empty()) return;
    const Color color = Tint(t.color);
    const Color outline = Tint(t.outline);
    if (color.a <= 0.002f && (t.outlineWidth <= 0 || outline.a <= 0.002f)) return;
    TextSize z;
    if (!SizeOf(t, z)) return;
    const float scale = z.scale;
    const int align = z.align;
    TextEntry* e = Text(z.font, t.text, z.px, z.outlinePx, z.wrapPx, align);
    if (!e) return;

    // The block's box in world units around its anchor; the outline reaches past it.
    const float w = e->fillW * scale / ppu_, h = e->fillH * scale / ppu_;
    const float left = align == 0 ? 0.0f : (align == 2 ? -w : -w * 0.5f);
    const float bottom = -h * 0.5f;
    const float rad = t.rotationZ * Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    auto quad = [&](bool outlinePass, float x0, float y0, float x1, float y1, Color c) {
        const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
        float xy[8];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = WorldToPixel(
                {t.position.x + lx[i] * cs - ly[i] * sn, t.position.y + lx[i] * sn + ly[i] * cs, t.position.z});
            xy[i * 2] = p.x;
            xy[i * 2 + 1] = p.y;
        }
        if (DrawTextDirect(*e, outlinePass, xy, c)) return;
        static const float uv[8] = {0, 1, 1, 1, 1, 0, 0, 0};
        TexturedQuad(outlinePass ? e->outline : e->fill, outlinePass ? e->outlinePixels : e->fillPixels, xy, uv, c);
    };
    if (e->outline && outline.a > 0.002f) {
        const float o = e->outlinePx * scale / ppu_;
        quad(true, left - o, bottom - o, left + w + o, bottom + h + o, outline);
    }
    if (color.a > 0.002f) quad(false, left, bottom, left + w, bottom + h, color);
}

bool SdlDrawContext::DirectToScreen() const {
    if (!software_ || !screen_ || SDL_GetRenderTarget(renderer_)) return false;
    if (screen_->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(screen_)) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    return scaleX == 1 && scaleY == 1 && view.x == 0 && view.y == 0 && view.w == screen_->w && view.h == screen_->h;
}

SDL_Rect SdlDrawContext::ScreenClip() {
    // What was queued before lands on the screen first.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, screen_->w, screen_->h};
    const SDL_Rect r{clipX_, clipY_, clipW_, clipH_};
    if (clipOn_ && !SDL_IntersectRect(&clip, &r, &clip)) clip = {0, 0, 0, 0};
    return clip;
}

bool SdlDrawContext::DrawTintedDirect(const SDL_Surface* pixels, const SDL_Rect& src, float x, float y, Color color) {
    if (!directTint_ || !Readable(pixels) || !DirectToScreen()) return false;
    const SDL_Rect clip = ScreenClip();
    if (clip.w > 0 && clip.h > 0)
        DrawTinted(pixels, src, screen_, static_cast<int>(x), static_cast<int>(y), clip, ToSdl(color));
    ++drawCount_;
    ++directTintDraws_;
    return true;
}

bool SdlDrawContext::DrawBlendedDirect(const SDL_Surface* pixels, const SDL_Rect& src, float x, float y) {
    // Between two surfaces of one layout SDL blends otherwise.
    if (!directBlend_ || pixels->format->format != SDL_PIXELFORMAT_ABGR8888 || !DirectToScreen()) return false;
    if (src.x < 0 || src.y < 0 || src.x + src.w > pixels->w || src.y + src.h > pixels->h) return false;
    const SDL_Rect clip = ScreenClip();
    if (clip.w > 0 && clip.h > 0) DrawBlended(pixels, src, screen_, static_cast<int>(x), static_cast<int>(y), clip);
    ++drawCount_;
    ++directBlendDraws_;
    return true;
}

bool SdlDrawContext::DrawStretchedDirect(const SDL_Surface* pixels, const SDL_Rect& src, const SDL_Rect& dst,
                                         Color color) {
#if !defined(__SSE2__) && !defined(__ARM_NEON)
    return false;
#endif
    if (!directStretch_ || pixels->format->format != SDL_PIXELFORMAT_ABGR8888 || !DirectToScreen()) return false;
    // Inside the screen SDL scales straight into it, cut first: another rounding.
    if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= screen_->w && dst.y + dst.h <= screen_->h) return false;
    if (src.w < 2 || src.h < 2 || dst.w <= 0 || dst.h <= 0) return false;
    if (src.x < 0 || src.y < 0 || src.x + src.w > pixels->w || src.y + src.h > pixels->h) return false;
    // Its fixed-point steps hold sizes below 32,768 pixels.
    if (src.w >= 32768 || src.h >= 32768 || dst.w >= 32768 || dst.h >= 32768) return false;
    const SDL_Rect clip = ScreenClip();
    SDL_Rect shown = dst;
    ++drawCount_;
    ++directStretchDraws_;
    if (clip.w <= 0 || clip.h <= 0 || !SDL_IntersectRect(&shown, &clip, &shown)) return true;
    const SDL_Color c = ToSdl(color);
    const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (Uint32 texel = 0; (!white || directBlend_) && Solid(pixels, src, texel)) {
        // One colour stretches to itself everywhere (the filter's weights add up to one).
        if (white) stretched_.assign(static_cast<size_t>(shown.w), texel);
        for (int row = shown.y; row < shown.y + shown.h; ++row) {
            if (white) blend::BlendSwappedRow(stretched_.data(), ScreenRow(screen_, shown, row), shown.w);
            else blend::TintSolidRow(texel, ScreenRow(screen_, shown, row), shown.w, Bytes(c), true);
        }
        return true;
    }
    const SDL_Rect window{shown.x - dst.x, shown.y - dst.y, shown.w, shown.h};
    StretchWindow(pixels, src, dst.w, dst.h, window, stretched_);
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(stretched_.data(), shown.w, shown.h, 32, shown.w * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    if (!part) return true;
    const SDL_Rect all{0, 0, shown.w, shown.h};
    if (white && directBlend_) {
        DrawBlended(part, all, screen_, shown.x, shown.y, clip);
    } else if (white) {
        // SDL's own blended blit. The screen's clip stays as the renderer left it.
        SDL_Rect kept;
        SDL_GetClipRect(screen_, &kept);
        SDL_SetClipRect(screen_, &clip);
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_BLEND);
        SDL_Rect at{shown.x, shown.y, shown.w, shown.h};
        SDL_BlitSurface(part, nullptr, screen_, &at);
        SDL_SetClipRect(screen_, &kept);
    } else {
        DrawTinted(part, all, screen_, shown.x, shown.y, clip, c);
    }
    SDL_FreeSurface(part);
    return true;
}

bool SdlDrawContext::DrawOpaqueDirect(const ScaledKey& key, const SDL_Surface* pixels, const SDL_Rect& src, float x,
                                      float y) {
    if (!DirectToScreen()) return false;
    auto [it, inserted] = screenCopies_.try_emplace(key);
    ScreenCopy& copy = it->second;
    copy.lastUsed = frame_;
    if (inserted) {
        // SDL's unblended blit into the screen's format, done once.
        copy.pixels = SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, screen_->format->format);
        auto* from = const_cast<SDL_Surface*>(pixels);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetSurfaceBlendMode(from, &mode);
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_Rect part = src;
        if (copy.pixels && SDL_BlitSurface(from, &part, copy.pixels, nullptr) != 0) {
            SDL_FreeSurface(copy.pixels);
            copy.pixels = nullptr;
        }
        SDL_SetSurfaceBlendMode(from, mode);
    }
    if (!copy.pixels) return false;
    const SDL_Rect clip = ScreenClip();
    SDL_Rect r{static_cast<int>(x), static_cast<int>(y), src.w, src.h};
    if (SDL_IntersectRect(&r, &clip, &r)) {
        const int dx = r.x - static_cast<int>(x), dy = r.y - static_cast<int>(y);
        for (int row = 0; row < r.h; ++row)
            std::memcpy(static_cast<Uint8*>(screen_->pixels) + (r.y + row) * screen_->pitch + r.x * 4,
                        static_cast<const Uint8*>(copy.pixels->pixels) + (dy + row) * copy.pixels->pitch + dx * 4,
                        static_cast<size_t>(r.w) * 4);
    }
    ++drawCount_;
    ++opaqueDraws_;
    return true;
}

bool SdlDrawContext::DrawTextDirect(TextEntry& e, bool outline, const float* xy, Color color) {
    const SDL_Surface* source = outline ? e.outlinePixels : e.fillPixels;
    const std::vector<int>& spans = outline ? e.outlineSpans : e.fillSpans;
    if (!directText_ || !source || !DirectToScreen()) return false;
    // The software renderer truncates a triangle's corners to whole pixels.
    int ix[4], iy[4];
    for (int i = 0; i < 4; ++i) {
        ix[i] = static_cast<int>(xy[i * 2]);
        iy[i] = static_cast<int>(xy[i * 2 + 1]);
    }
    if (ix[0] != ix[3] || ix[1] != ix[2] || iy[0] != iy[1] || iy[2] != iy[3]) return false;
    const int w = ix[1] - ix[0], h = iy[0] - iy[3];
    if (w <= 0 || h <= 0) return false;
    const SDL_Rect clip = ScreenClip();
    if (clip.w <= 0 || clip.h <= 0) return true;
    ++drawCount_;
    ++directTextDraws_;
    const bool overbright = Overbright(color);
    if (overbright) ++drawCount_;
    if (!pickedTexts_) {
        DrawUprightTexture(source, spans, screen_, ix[0], iy[3], w, h, clip, ToSdl(color), false, columns_);
        if (overbright)
            DrawUprightTexture(source, spans, screen_, ix[0], iy[3], w, h, clip, ToSdl(Excess(color)), true, columns_);
        return true;
    }
    auto& sizes = e.picked[outline ? 1 : 0];
    TextEntry::Picked* found = nullptr;
    for (TextEntry::Picked& p : sizes)
        if (p.w == w && p.h == h && !p.texels.empty()) found = &p;
    if (!found) {
        found = &sizes[0];
        for (TextEntry::Picked& p : sizes)
            if (p.lastUsed < found->lastUsed) found = &p;
        found->texels.clear();
    }
    TextEntry::Picked& p = *found;
    p.lastUsed = frame_;
    if (p.texels.empty()) {
        // The texel of each pixel, picked once for this size.
        p.w = w;
        p.h = h;
        p.ready.clear();
        p.texels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        p.spans.resize(static_cast<size_t>(h) * 2);
        columns_.resize(static_cast<size_t>(w) + static_cast<size_t>(h));
        int* columns = columns_.data();
        int* rows = columns + w;
        PickedTexels(source->w, w, columns);
        PickedTexels(source->h, h, rows);
        for (int j = 0; j < h; ++j) {
            const auto* texels =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + rows[j] * source->pitch);
            uint32_t* out = p.texels.data() + static_cast<size_t>(j) * static_cast<size_t>(w);
            int first = w, last = -1;
            for (int i = 0; i < w; ++i) {
                out[i] = texels[columns[i]];
                if ((out[i] & source->format->Amask) != 0) {
                    first = std::min(first, i);
                    last = i;
                }
            }
            p.spans[static_cast<size_t>(j) * 2] = first;
            p.spans[static_cast<size_t>(j) * 2 + 1] = last;
        }
    }
    SDL_Rect r{ix[0], iy[3], w, h};
    if (!SDL_IntersectRect(&r, &clip, &r)) return true;
    ++pickedTextDraws_;
    const int from = r.x - ix[0], to = from + r.w;
    // The colour's bytes as one word, to tell colours apart.
    const auto word = [](blend::Tint c) {
        return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
    };
    const blend::Tint first = Bytes(ToSdl(color));
    const uint32_t colour = word(first);
    if (!p.ready.empty() && p.readyColour != colour) p.ready.clear();
    if (p.ready.empty() && p.lastColour == colour) {
        p.ready.resize(p.texels.size());
        blend::PremultiplyRow(p.texels.data(), p.ready.data(), static_cast<int>(p.texels.size()), first, Swapped(source));
        p.readyColour = colour;
    }
    p.lastColour = colour;
    for (int pass = 0; pass < (overbright ? 2 : 1); ++pass) {
        const blend::Tint c = pass == 0 ? first : Bytes(ToSdl(Excess(color)));
        const bool over = pass == 0 && !p.ready.empty();
        for (int row = r.y; row < r.y + r.h; ++row) {
            const int j = row - iy[3];
            const int lo = std::max(p.spans[static_cast<size_t>(j) * 2], from);
            const int hi = std::min(p.spans[static_cast<size_t>(j) * 2 + 1] + 1, to);
            if (lo >= hi) continue;
            auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen_->pixels) + row * screen_->pitch) + ix[0];
            const size_t at = static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(lo);
            if (over) {
                blend::OverRow(p.ready.data() + at, d + lo, hi - lo);
                continue;
            }
            blend::TintColumns(p.texels.data() + static_cast<size_t>(j) * static_cast<size_t>(w) + lo, nullptr, d + lo,
                               hi - lo, c, Swapped(source), pass == 1);
        }
    }
    return true;
}

void SdlDrawContext::DrawMesh(const std::string& sprite, const MeshVertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
    if (!vertices || vertexCount <= 0 || !indices || indexCount < 3 || indexCount % 3 != 0) return;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    SDL_Texture* texture = nullptr;
    const SpriteLibrary::Sprite* s = nullptr;
    SheetTexture* sheet = nullptr;
    if (!sprite.empty()) {
        auto& lib = SpriteLibrary::Instance();
        s = lib.Find(sprite);
        if (!s) lib.ReportMissing(sprite);
        sheet = s ? Sheet(s->sheet) : nullptr;
        texture = sheet ? sheet->texture : nullptr;
    }
    std::vector<SDL_Vertex> v(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const MeshVertex& m = vertices[i];
        const Vec2 p = WorldToPixel(m.position);
        Color c = Tint(m.color);
        if (!sprite.empty() && !texture) c = {kMissingColor.r, kMissingColor.g, kMissingColor.b, c.a};
        SDL_FPoint uv{0, 0};
        if (texture) {
            uv = {(s->rect.x + m.uv.x * s->rect.w) / sheet->width, (s->rect.y + (1 - m.uv.y) * s->rect.h) / sheet->height};
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        v[static_cast<size_t>(i)] = SDL_Vertex{{p.x, p.y}, ToSdl(c), uv};
    }
    if (software_ && texture) {
        // As for quads (Geometry): triangle pairs that make an upright rectangle would be
        // turned into plain copies that lose the texture's orientation.
        const SDL_Surface* pixels = SheetPixels(s->sheet, *sheet);
        for (int t = 0; t < indexCount; t += 3)
            if (!DrawTriangleDirect(texture, pixels, v.data(), indices + t, false))
                SDL_RenderGeometry(renderer_, texture, v.data(), vertexCount, indices + t, 3);
    } else {
        SDL_RenderGeometry(renderer_, texture, v.data(), vertexCount, indices, indexCount);
    }
    ++drawCount_;
}

} // namespace engine
