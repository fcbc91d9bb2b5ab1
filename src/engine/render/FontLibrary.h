#pragma once
#include "engine/Math.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

struct _TTF_Font;
struct SDL_Surface;

namespace engine {

// The fonts labels use, by name, opened once per file, and once more for each size and
// outline rendered at from its third text on (up to a cap), so that their glyphs stay cached. "default"
// (DejaVu Sans: Latin, Greek, Cyrillic), "cjk" (WenQuanYi Micro Hei: Korean, Japanese, Chinese) and "arabic"
// (Noto Sans Arabic) are known from the start. A label without a font name takes "cjk"
// when its text holds Hangul, kana or Han characters, else "default". Whatever font a label
// asks for, a text that font has no glyph for is drawn with the first fallback that covers
// every letter (Arabic text tries "arabic" first), so no script shows empty boxes.
// Text with right-to-left letters is laid out by the bidirectional algorithm and shaped
// (joined Arabic letter forms) by HarfBuzz; see BidiText.
class FontLibrary {
public:
    static FontLibrary& Instance();

    void Register(const std::string& name, const std::string& path);
    // The font a text is drawn with when the label names none (or names an unknown one).
    std::string Choose(std::string_view requested, std::string_view text);
    static bool NeedsCjk(std::string_view utf8);
    // Whether the font has a glyph for every letter of the text (white space aside).
    bool Covers(const std::string& font, std::string_view text);

    // White text rendered at a pixel height (outlinePx > 0: its outline only); null on
    // failure, logged once per font. The caller frees the surface.
    // `countUse` false: a text rendered ahead of its frame, which does not bring its style a
    // handle of its own (a handle's set-up is dearer than the one text).
    SDL_Surface* Render(const std::string& font, std::string_view text, int pixelSize, int outlinePx,
                        int wrapPx, int align, bool countUse = true);
    // Size in pixels of a single- or multi-line text at a pixel height; (0, 0) when the font
    // cannot be opened.
    Vec2 Measure(const std::string& font, std::string_view text, int pixelSize, int wrapPx);
    // Whether texts of this size and outline have a handle of their own (no set-up before
    // rendering one, glyphs cached); false for a font not opened yet.
    bool HasHandleFor(const std::string& font, int pixelSize, int outlinePx) const {
        return styled_.count(Style{font, pixelSize, outlinePx}) > 0;
    }
    bool Available(const std::string& font);
    // The font's first family name as the file gives it ("" when it cannot be opened).
    std::string FamilyName(const std::string& font);

    ~FontLibrary();

private:
    FontLibrary();
    _TTF_Font* Open(const std::string& font);
    // A handle set to one size and outline: one of its own when `ownHandle`, the style was
    // rendered twice before (counted when `countUse`) and under the cap (setting either on the
    // shared handle empties its glyph cache, so texts of one style drawn one after another
    // would rasterise each glyph again), else the shared handle set to them.
    _TTF_Font* Styled(const std::string& font, int pixelSize, int outlinePx, bool ownHandle, bool countUse = true);
    void CloseStyled(const std::string& font);
    std::string ChooseUncached(std::string_view requested, std::string_view text);
    // Right-to-left text: lines (wrapped by words at wrapPx when above 0) of visual runs.
    SDL_Surface* RenderBidi(_TTF_Font* f, std::string_view text, int outlinePx, int wrapPx, int align);

    bool ttfReady_ = false;
    std::map<std::string, std::string> paths_;
    std::map<std::string, _TTF_Font*> open_;
    struct Style {
        std::string font;
        int pixelSize = 0;
        int outlinePx = 0;
        auto operator<=>(const Style&) const = default;
    };
    std::map<Style, _TTF_Font*> styled_;
    std::map<Style, int> seen_; // styles rendered on the shared handle, how often
    std::map<std::string, Style> sharedStyle_; // what each shared handle is set to
    std::set<std::string> failed_;
    std::map<std::string, std::string> chosen_; // requested + text -> font, cleared when large
};

} // namespace engine
