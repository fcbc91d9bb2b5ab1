#include "stages/ObfuscationBoardData.h"

#include "engine/Random.h"

#include <charconv>
#include <utility>

namespace OmbrixLoader {

std::string ObfuscationBoardData::str_array;

std::vector<int> ObfuscationBoardData::Obfuscate(int n, int c) {
    std::vector<int> p;
    for (int i = 0; i < n; ++i) p.push_back(i);
    // Starting from 0 to n - 1 and only swapping keeps every number present exactly once. A c of 0
    // still gives one pass.
    for (int pass = 0; pass <= c; ++pass)
        for (int i = 0; i < n; ++i) std::swap(p[static_cast<size_t>(i)], p[static_cast<size_t>(engine::Random::Range(0, n))]);
    str_array = ToText(p);
    return p;
}

std::string ObfuscationBoardData::ToText(const std::vector<int>& permutation) {
    std::string text;
    for (int v : permutation) {
        text += std::to_string(v);
        text += ' ';
    }
    return text;
}

std::vector<int> ObfuscationBoardData::Revert(std::string_view text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        // std::from_chars accepts a minus sign but no plus, so the plus is taken off first.
        if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
        int v = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // The whole piece must be consumed: "3 x 12a +4 " gives 3 and 4, and the empty piece after
        // the last space is dropped.
        if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size()) out.push_back(v);
        start = end + 1;
    }
    return out;
}

bool ObfuscationBoardData::IsPermutation(const std::vector<int>& permutation, int n) {
    if (static_cast<int>(permutation.size()) != n) return false;
    std::vector<bool> seen(static_cast<size_t>(n), false);
    for (int v : permutation) {
        // The range test comes first because v indexes seen.
        if (v < 0 || v >= n || seen[static_cast<size_t>(v)]) return false;
        seen[static_cast<size_t>(v)] = true;
    }
    return true;
}

} // namespace OmbrixLoader
