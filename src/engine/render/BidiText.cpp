/*
 * Cuts a line of UTF-8 into stretches of one direction, listed in the order they appear on screen.
 * VisualRuns decodes the line to code points, lets FriBidi assign a level to each and reorder the
 * indices, then walks the visual slots and encodes each stretch back to UTF-8 in logical order.
 * HasRtl and HasArabic answer quick questions about a text with the same decoder and the same
 * letter ranges. No state is kept between calls.
 */
#include "engine/render/BidiText.h"

#include <fribidi.h>

namespace engine {

// The lead byte gives the length and the top bits, and each further byte adds six bits: 0xD8 0xA7
// gives 0x18 << 6 | 0x27 = 0x627. Continuation bytes are masked without being checked, so the
// input has to be well-formed UTF-8.
std::u32string BidiText::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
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
        // A sequence cut off by the end of the text ends the decoding, which keeps the loop below
        // from reading past the view; what came before it is still returned.
        if (i + static_cast<size_t>(len) > s.size()) break;
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::string BidiText::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Whole blocks are tested, so digits and marks inside them, such as 0x0660, count as well as
// letters.
bool BidiText::IsArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool BidiText::IsRtlLetter(char32_t c) { return IsArabic(c) || (c >= 0x0590 && c <= 0x05FF); }

bool BidiText::HasRtl(std::string_view utf8) {
    // Right-to-left letters start with a lead byte of 0xD6..0xDF, 0xE0 or 0xEF in UTF-8.
    for (unsigned char c : utf8)
        if ((c >= 0xD6 && c <= 0xDF) || c == 0xE0 || c == 0xEF) {
            // One candidate byte settles the answer for the whole text, so it is decoded at most
            // once. A false hit, such as 0xE0 leading a Thai letter, ends in false here.
            for (char32_t cp : Decode(utf8))
                if (IsRtlLetter(cp)) return true;
            return false;
        }
    return false;
}

bool BidiText::HasArabic(std::string_view utf8) {
    for (char32_t cp : Decode(utf8))
        if (IsArabic(cp)) return true;
    return false;
}

std::vector<BidiText::Run> BidiText::VisualRuns(std::string_view line) {
    const std::u32string text = Decode(line);
    std::vector<Run> runs;
    if (text.empty()) return runs;
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiStrIndex> map(text.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON; // the first strong letter decides
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data())) {
        // When FriBidi reports failure with 0, the line is still returned, as one left-to-right
        // run.
        runs.push_back({std::string(line), false, false});
        return runs;
    }
    // fribidi_reorder_line permutes the entries already in the map, so it has to start as the
    // identity.
    for (FriBidiStrIndex i = 0; i < n; ++i) map[static_cast<size_t>(i)] = i;
    // Levels are per logical character; the map gives the logical index at each visual slot.
    if (!fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), n, 0, base, levels.data(), nullptr, map.data())) {
        runs.push_back({std::string(line), false, false});
        return runs;
    }
    // Visual slots of one level whose logical indices follow each other form a run.
    size_t v = 0;
    // For three Latin letters followed by three Arabic ones the map is 0 1 2 5 4 3: slots 0 to 2
    // give the run 0..2, and slots 3 to 5, stepping down, give the run 3..5.
    while (v < text.size()) {
        const FriBidiStrIndex first = map[v];
        const FriBidiLevel level = levels[static_cast<size_t>(first)];
        const bool rtl = (level & 1) != 0;
        FriBidiStrIndex lo = first, hi = first;
        size_t w = v + 1;
        while (w < text.size()) {
            const FriBidiStrIndex next = map[w];
            if (levels[static_cast<size_t>(next)] != level) break;
            if (rtl ? next != lo - 1 : next != hi + 1) break;
            (rtl ? lo : hi) = next;
            ++w;
        }
        const std::u32string_view part(text.data() + lo, static_cast<size_t>(hi - lo + 1));
        Run run{Encode(part), rtl, false};
        for (char32_t c : part) run.arabic = run.arabic || IsArabic(c);
        runs.push_back(std::move(run));
        v = w;
    }
    return runs;
}

} // namespace engine
