/*
 * Maps a language to one of two font resources and puts it on the label of the same object.
 * FontSetting registers the resources, looks up the family the label shows now, and then lets the
 * current language in TableDataManager decide between keeping and replacing the font. FontFor
 * gives the mapping alone, without touching a label.
 */
#include "shell/FontManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Label.h"

using Language = TableDataManager::Language;

void FontManager::RegisterFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& fonts = engine::FontLibrary::Instance();
    fonts.Register(kKoreanFont, "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf");
    fonts.Register(kCjkFont, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

std::string FontManager::FontFor(Language language) {
    switch (language) {
    case Language::KO:
    case Language::EN: return kKoreanFont;
    case Language::JA:
    case Language::ZH_TW:
    case Language::ZH_CN: return kCjkFont;
    default: return "";
    }
}

void FontManager::FontSetting() {
    engine::Label* label = gameObject().GetComponent<engine::Label>();
    // An object without a label leaves here, before any font is registered or the language is
    // read.
    if (!label) return;
    RegisterFonts();
    auto& fonts = engine::FontLibrary::Instance();
    // A label with no font gets an empty family, which equals none of the families to skip, so a
    // load is tried for it.
    const std::string family = label->font.empty() ? std::string() : fonts.FamilyName(label->font);
    auto load = [&](const char* font) {
        // A font the engine cannot open leaves the label as it was.
        if (fonts.Available(font)) label->font = font;
    };
    // Loads `font` unless the label's family is `skipFamily`, logging the skip or the load.
    auto swap = [&](const char* skipFamily, const char* font, const char* skippedLine, const char* loadedLine) {
        const bool skip = family == skipFamily;
        if (!skip) load(font);
        // A null line means silence, which is how Korean passes through without a log entry.
        if (const char* line = skip ? skippedLine : loadedLine) engine::Log(line + label->font);
    };
    switch (TableDataManager::Instance()->currentLanguage) {
    case Language::KO: swap(kKoreanFamily, kKoreanFont, nullptr, nullptr); break;
    // Compared with the resource's own name, which is no family name: English always loads.
    case Language::EN:
        swap("BMDOHYEON_ttf", kKoreanFont, "language font eng::::::::::::::::::::::",
             "language font eng font load::::::::::::::::::::::");
        break;
    case Language::JA:
        // Japanese and both Chinese scripts name the same family, so a switch among them keeps the
        // font that is already on the label.
        swap(kCjkFamily, kCjkFont, "language font ja::::::::::::::::::::::",
             "language font jan font load::::::::::::::::::::::");
        break;
    case Language::ZH_TW:
    case Language::ZH_CN:
        swap(kCjkFamily, kCjkFont, "language font::::::::::::::::::::::", "language font::::::::::::::::::::::");
        break;
    default: break;
    }
}
