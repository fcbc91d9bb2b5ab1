#include "engine/render/FontLibrary.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <sstream>

namespace engine {

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    paths_["default"] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    paths_["bold"] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    paths_["cjk"] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

FontLibrary::~FontLibrary() {
    // Fonts are closed only while the library is still up; at exit the process frees them.
    if (ttfReady_ && TTF_WasInit())
        for (auto& [name, font] : open_) TTF_CloseFont(font);
}

void FontLibrary::Register(const std::string& name, const std::string& path) {
    paths_[name] = path;
    if (auto it = open_.find(name); it != open_.end()) {
        TTF_CloseFont(it->second);
        open_.erase(it);
    }
    failed_.erase(name);
}

bool FontLibrary::NeedsCjk(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        int len = 1;
        if (c >= 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            len = 2;
            cp = c & 0x1F;
        }
        if (i + len > s.size()) break;
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += static_cast<size_t>(len);
        if ((cp >= 0x1100 && cp <= 0x11FF) ||   // Hangul jamo
            (cp >= 0x2E80 && cp <= 0x9FFF) ||   // CJK radicals, kana, CJK ideographs
            (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF) || // Hangul
            (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||  // compat, full width
            (cp >= 0x20000 && cp <= 0x2FFFF))
            return true;
    }
    return false;
}

std::string FontLibrary::Choose(std::string_view requested, std::string_view text) const {
    if (!requested.empty() && paths_.count(std::string(requested))) {
        // A Latin font cannot show Korean; such text takes the CJK font instead.
        if (requested != "cjk" && NeedsCjk(text)) return "cjk";
        return std::string(requested);
    }
    return NeedsCjk(text) ? "cjk" : "default";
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
    return f;
}

bool FontLibrary::Available(const std::string& font) { return Open(font) != nullptr; }

std::string FontLibrary::FamilyName(const std::string& font) {
    TTF_Font* f = Open(font);
    const char* name = f ? TTF_FontFaceFamilyName(f) : nullptr;
    return name ? name : "";
}

SDL_Surface* FontLibrary::Render(const std::string& font, std::string_view text, int pixelSize, int outlinePx,
                                 int wrapPx, int align) {
    TTF_Font* f = Open(font);
    if (!f && font != "default") f = Open("default");
    if (!f || text.empty() || pixelSize <= 0) return nullptr;
    TTF_SetFontSize(f, pixelSize);
    TTF_SetFontOutline(f, std::max(outlinePx, 0));
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                          : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
    const std::string s(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* out = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, static_cast<Uint32>(std::max(wrapPx, 0)));
    TTF_SetFontOutline(f, 0);
    return out;
}

Vec2 FontLibrary::Measure(const std::string& font, std::string_view text, int pixelSize, int wrapPx) {
    TTF_Font* f = Open(font);
    if (!f && font != "default") f = Open("default");
    if (!f || text.empty() || pixelSize <= 0) return {};
    TTF_SetFontSize(f, pixelSize);
    TTF_SetFontOutline(f, 0);
    const std::string s(text);
    if (wrapPx <= 0) {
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
