#pragma once
#include "engine/Component.h"
#include "shell/TableDataManager.h"

#include <string>

// Gives the label on its object a font that covers the current language's script, each
// time the object is enabled and when the language popups ask after a change. Korean and
// English take the Korean display font, Japanese and both Chinese scripts the CJK font;
// other languages keep the label's font (the engine falls back, glyph by glyph coverage,
// to a font that can draw the text, so Arabic and Cyrillic never show empty boxes).
class FontManager : public engine::Component {
public:
    static constexpr const char* kKoreanFont = "Font/BMDOHYEON_ttf";
    static constexpr const char* kCjkFont = "Font/JandaManateeSolid";
    // The first family names of the files those two resources open.
    static constexpr const char* kKoreanFamily = "NanumSquareRound";
    static constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

    // The font resource for a language, or "" when the label keeps its font.
    static std::string FontFor(TableDataManager::Language language);
    // Makes the game's font resources known to the engine (once; later calls do nothing).
    static void RegisterFonts();

    void FontSetting();

protected:
    void OnEnable() override { FontSetting(); }
};
