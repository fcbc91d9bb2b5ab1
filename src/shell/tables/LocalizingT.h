#pragma once
#include <string>

// One text of "Table/Text" in every language. hi and pl have no column in the file and stay
// empty: those languages read the English text.
struct LocalizingT {
    int index = 0;
    std::string kor;
    std::string eng;
    std::string ja;
    std::string zh_TW;
    std::string zh_CN;
    std::string de;
    std::string fr;
    std::string ru;
    std::string hi;
    std::string pl;
    std::string ar;
    std::string sp;
};
