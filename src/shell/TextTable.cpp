/*
 * Splits table text into lines and lines into fields, and turns fields into checked integers. Row
 * splits its line on construction and reads through Field, so a short line throws FormatError
 * instead of reading past the end. Lines and fields are views into the caller's text, which must
 * outlive them.
 */
#include "shell/TextTable.h"

#include <charconv>

std::vector<std::string_view> TextTable::Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // After a final line feed start equals text.size(), so substr gives an empty line and the
        // loop stops.
        if (line.empty()) break;
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> TextTable::Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

int TextTable::ToInt(std::string_view field) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    std::string_view s = field;
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    // from_chars takes a minus but no plus: "+5" becomes "5", while "+-5" keeps its plus and is
    // rejected.
    if (s.size() > 1 && s.front() == '+' && s[1] >= '0' && s[1] <= '9') s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check rejects a tail, as in "12a"; ec also reports a value too large for int.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw FormatError("not a number: \"" + std::string(field) + "\"");
    return value;
}

std::string_view TextTable::Row::Field(size_t column) const {
    if (column >= fields_.size())
        throw FormatError("line has " + std::to_string(fields_.size()) + " fields, column " + std::to_string(column) +
                          " is missing");
    return fields_[column];
}
