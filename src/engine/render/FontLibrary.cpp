#include "engine/render/FontLibrary.h"

#include "engine/Log.h"
#include "engine/render/BidiText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace engine {

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    paths_["default"] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    paths_["bold"] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    paths_["cjk"] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    paths_["arabic"] = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
}

FontLibrary::~FontLibrary() {
    // Fonts are closed only while the library is still up; at exit the process frees them.
    if (ttfReady_ && TTF_WasInit()) {
        for (auto& [name, font] : open_) TTF_CloseFont(font);
        for (auto& [style, font] : styled_) TTF_CloseFont(font);
    }
}

void FontLibrary::Register(const std::string& name, const std::string& path) {
    paths_[name] = path;
    if (auto it = open_.find(name); it != open_.end()) {
        TTF_CloseFont(it->second);
        open_.erase(it);
    }
    sharedStyle_.erase(name);
    CloseStyled(name);
    failed_.erase(name);
    chosen_.clear();
}

bool FontLibrary::NeedsCjk(std::string_view s) {
    for (const char32_t cp : BidiText::Decode(s)) {
        if ((cp >= 0x1100 && cp <= 0x11FF) ||   // Hangul jamo
            (cp >= 0x2E80 && cp <= 0x9FFF) ||   // CJK radicals, kana, CJK ideographs
            (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF) || // Hangul
            (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||  // compat, full width
            (cp >= 0x20000 && cp <= 0x2FFFF))
            return true;
    }
    return false;
}

std::string FontLibrary::Choose(std::string_view requested, std::string_view text) {
    std::string key(requested);
    key += '\x1f';
    key += text;
    if (auto it = chosen_.find(key); it != chosen_.end()) return it->second;
    if (chosen_.size() > 4096) chosen_.clear(); // changing texts (scores) must not grow it for ever
    std::string font = ChooseUncached(requested, text);
    chosen_.emplace(std::move(key), font);
    return font;
}

std::string FontLibrary::ChooseUncached(std::string_view requested, std::string_view text) {
    std::string first;
    if (!requested.empty() && paths_.count(std::string(requested))) first = std::string(requested);
    else first = NeedsCjk(text) ? "cjk" : "default";
    std::vector<std::string> order;
    if (BidiText::HasArabic(text)) order.push_back("arabic");
    order.push_back(first);
    for (const char* fallback : {"default", "cjk", "arabic"}) order.emplace_back(fallback);
    for (const std::string& f : order)
        if (Covers(f, text)) return f;
    return first;
}

bool FontLibrary::Covers(const std::string& font, std::string_view text) {
    TTF_Font* f = Open(font);
    if (!f) return false;
    for (char32_t c : BidiText::Decode(text)) {
        if (c <= 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF) continue;
        if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return false;
    }
    return true;
}

_TTF_Font* FontLibrary::Open(const std::string& font) {
    if (auto it = open_.find(font); it != open_.end()) return it->second;
    if (failed_.count(font)) return nullptr;
    if (!ttfReady_) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            LogError(std::string("FontLibrary: ") + TTF_GetError());
            failed_.insert(font);
            return nullptr;
        }
        ttfReady_ = true;
    }
    auto path = paths_.find(font);
    if (path == paths_.end()) {
        LogError("FontLibrary: no font named " + font);
        failed_.insert(font);
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path->second.c_str(), 32);
    if (!f) {
        LogError("FontLibrary: could not open " + path->second + ": " + TTF_GetError());
        failed_.insert(font);
        return nullptr;
    }
    open_[font] = f;
    sharedStyle_[font] = {font, 32, 0};
    return f;
}

_TTF_Font* FontLibrary::Styled(const std::string& font, int pixelSize, int outlinePx, bool ownHandle, bool countUse) {
    // Labels tweening in scale ask for many sizes; past the cap those share the one handle.
    constexpr size_t kMaxStyled = 64;
    TTF_Font* shared = Open(font);
    if (!shared) return nullptr;
    if (ownHandle) {
        const Style style{font, pixelSize, outlinePx};
        if (auto it = styled_.find(style); it != styled_.end()) return it->second;
        // A new handle loads the font and its shaping tables again, dearer than the glyphs it
        // keeps: a style gets one on its third text, not for a size seen once or twice (a pop).
        if (seen_.size() > 4096) seen_.clear();
        const bool again = countUse && ++seen_[style] >= 3;
        if (again && styled_.size() < kMaxStyled) {
            if (TTF_Font* f = TTF_OpenFont(paths_.at(font).c_str(), pixelSize)) {
                TTF_SetFontOutline(f, outlinePx);
                styled_.emplace(style, f);
                return f;
            }
        }
    }
    // Setting either empties the handle's glyph cache (and a size runs the font's hinting set-up
    // again): set only what changed since the last text.
    Style& now = sharedStyle_[font];
    if (now.pixelSize != pixelSize) TTF_SetFontSize(shared, pixelSize);
    if (now.pixelSize != pixelSize || now.outlinePx != outlinePx) TTF_SetFontOutline(shared, outlinePx);
    now = {font, pixelSize, outlinePx};
    return shared;
}

void FontLibrary::CloseStyled(const std::string& font) {
    for (auto it = styled_.begin(); it != styled_.end();) {
        if (it->first.font != font) {
            ++it;
            continue;
        }
        TTF_CloseFont(it->second);
        it = styled_.erase(it);
    }
}

bool FontLibrary::Available(const std::string& font) { return Open(font) != nullptr; }

std::string FontLibrary::FamilyName(const std::string& font) {
    TTF_Font* f = Open(font);
    const char* name = f ? TTF_FontFaceFamilyName(f) : nullptr;
    return name ? name : "";
}

SDL_Surface* FontLibrary::Render(const std::string& font, std::string_view text, int pixelSize, int outlinePx,
                                 int wrapPx, int align, bool countUse) {
    std::string name = font;
    TTF_Font* f = Open(name);
    if (!f && font != "default") f = Open(name = "default");
    if (!f || text.empty() || pixelSize <= 0) return nullptr;
    const bool rtl = BidiText::HasRtl(text);
    // Right-to-left text changes outline and shaping on its way: it takes the shared handle.
    f = Styled(name, pixelSize, std::max(outlinePx, 0), !rtl, countUse);
    if (rtl) {
        SDL_Surface* out = RenderBidi(f, text, std::max(outlinePx, 0), std::max(wrapPx, 0), align);
        TTF_SetFontOutline(f, 0);
        sharedStyle_.erase(name); // its shaping settings changed on the way
        return out;
    }
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                          : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
    const std::string s(text);
    const SDL_Color white{255, 255, 255, 255};
    // The outline pass measures its wider glyphs against the wrap width too; widen the width
    // by the outline so that both passes break their lines at the same words.
    const int wrap = wrapPx > 0 ? wrapPx + 2 * std::max(outlinePx, 0) : 0;
    return TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, static_cast<Uint32>(wrap));
}

Vec2 FontLibrary::Measure(const std::string& font, std::string_view text, int pixelSize, int wrapPx) {
    std::string name = font;
    TTF_Font* f = Open(name);
    if (!f && font != "default") f = Open(name = "default");
    if (!f || text.empty() || pixelSize <= 0) return {};
    const std::string s(text);
    if (wrapPx <= 0 && !BidiText::HasRtl(text)) {
        f = Styled(name, pixelSize, 0, true);
        // Lines split at newlines; the widest line and the line skip of each.
        int widest = 0, lines = 0;
        std::istringstream in(s);
        std::string line;
        while (std::getline(in, line)) {
            int w = 0, h = 0;
            if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
            widest = std::max(widest, w);
            ++lines;
        }
        if (!s.empty() && s.back() == '\n') ++lines;
        return {static_cast<float>(widest), static_cast<float>(std::max(lines, 1) * TTF_FontLineSkip(f))};
    }
    // Wrapped text: measure what the renderer would make.
    SDL_Surface* surf = Render(font, text, pixelSize, 0, wrapPx, 1);
    if (!surf) return {};
    Vec2 size{static_cast<float>(surf->w), static_cast<float>(surf->h)};
    SDL_FreeSurface(surf);
    return size;
}

} // namespace engine

namespace engine {
namespace {
void SetShaping(TTF_Font* f, bool rtl, bool arabic) {
    TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, arabic ? "Arab" : "Zzzz"); // "Zzzz": HarfBuzz guesses from the text
}

int ShapedWidth(TTF_Font* f, const std::string& text) {
    SetShaping(f, BidiText::HasRtl(text), BidiText::HasArabic(text));
    int w = 0, h = 0;
    if (!text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}
} // namespace

SDL_Surface* FontLibrary::RenderBidi(TTF_Font* f, std::string_view text, int outlinePx, int wrapPx, int align) {
    // Logical lines, then words onto lines no wider than wrapPx (a longer word stands alone),
    // measured without the outline so that the fill and the outline break alike.
    TTF_SetFontOutline(f, 0);
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        const std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (wrapPx <= 0) {
            lines.emplace_back(para);
        } else {
            std::string line;
            size_t w0 = 0;
            for (;;) {
                const size_t sp = para.find(' ', w0);
                const std::string_view word = para.substr(w0, sp == std::string_view::npos ? std::string_view::npos : sp - w0);
                const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (!line.empty() && ShapedWidth(f, candidate) > wrapPx) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                if (sp == std::string_view::npos) break;
                w0 = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }

    TTF_SetFontOutline(f, outlinePx);
    const SDL_Color white{255, 255, 255, 255};
    struct Line {
        std::vector<SDL_Surface*> runs;
        int width = 0;
    };
    std::vector<Line> laid(lines.size());
    int widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const BidiText::Run& run : BidiText::VisualRuns(lines[i])) {
            SetShaping(f, run.rtl, run.arabic);
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), white)) {
                // Neighbouring runs share the outline's margin.
                laid[i].width += laid[i].runs.empty() ? s->w : s->w - 2 * outlinePx;
                laid[i].runs.push_back(s);
            }
        }
        widest = std::max(widest, laid[i].width);
    }
    SetShaping(f, false, false);

    const int skip = TTF_FontLineSkip(f);
    const int height = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(f) + 2 * outlinePx;
    SDL_Surface* out = widest > 0 ? SDL_CreateRGBSurfaceWithFormat(0, widest, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                  : nullptr;
    if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (size_t i = 0; i < laid.size(); ++i) {
        int x = align == 0 ? 0 : (align == 2 ? widest - laid[i].width : (widest - laid[i].width) / 2);
        for (SDL_Surface* s : laid[i].runs) {
            if (out) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                SDL_Rect at{x, static_cast<int>(i) * skip, s->w, s->h};
                SDL_BlitSurface(s, nullptr, out, &at);
            }
            x += s->w - 2 * outlinePx;
            SDL_FreeSurface(s);
        }
    }
    return out;
}

} // namespace engine
