#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Right-to-left text (Arabic) for the font renderer: one line of logical-order UTF-8 cut
// into runs in visual order, left to right, by the Unicode bidirectional algorithm
// (FriBidi). Each run is logical-order text of one direction; the shaper (HarfBuzz inside
// SDL_ttf) joins the letters of a run and lays a right-to-left run out from the right.
// Digits and Latin words inside Arabic stay left to right.
class BidiText {
public:
    struct Run {
        std::string text; // logical order
        bool rtl = false;
        bool arabic = false; // holds Arabic letters: shape with the Arabic script
    };

    // Whether the text holds any right-to-left letter (only such text needs this class).
    static bool HasRtl(std::string_view utf8);
    static bool HasArabic(std::string_view utf8);
    // The runs of one line (no line breaks inside), left to right on screen.
    static std::vector<Run> VisualRuns(std::string_view line);

    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
    static bool IsRtlLetter(char32_t c);
    static bool IsArabic(char32_t c);
};

} // namespace engine
