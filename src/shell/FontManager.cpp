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
    if (!label) return;
    RegisterFonts();
    auto& fonts = engine::FontLibrary::Instance();
    const std::string family = label->font.empty() ? std::string() : fonts.FamilyName(label->font);
    auto load = [&](const char* font) {
        // A font the engine cannot open leaves the label as it was.
        if (fonts.Available(font)) label->font = font;
    };
    switch (TableDataManager::Instance()->currentLanguage) {
    case Language::KO:
        if (family != kKoreanFamily) load(kKoreanFont);
        break;
    case Language::EN:
        // Compared with the resource's own name, which is no family name: English always loads.
        if (family == "BMDOHYEON_ttf") {
            engine::Log(std::string("language font eng::::::::::::::::::::::") + label->font);
        } else {
            load(kKoreanFont);
            engine::Log(std::string("language font eng font load::::::::::::::::::::::") + label->font);
        }
        break;
    case Language::JA:
        if (family == kCjkFamily) {
            engine::Log(std::string("language font ja::::::::::::::::::::::") + label->font);
        } else {
            load(kCjkFont);
            engine::Log(std::string("language font jan font load::::::::::::::::::::::") + label->font);
        }
        break;
    case Language::ZH_TW:
    case Language::ZH_CN:
        if (family != kCjkFamily) load(kCjkFont);
        engine::Log(std::string("language font::::::::::::::::::::::") + label->font);
        break;
    default: break;
    }
}
