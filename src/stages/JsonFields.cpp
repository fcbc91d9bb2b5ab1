#include "stages/JsonFields.h"

#include <array>

namespace JsonFields {

std::string CheckShape(std::string_view text) {
    // Per open bracket: whether it is an object, and its members so far (commas + 1).
    std::array<bool, MaxDepth> isObject{};
    std::array<size_t, MaxDepth> members{};
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i; // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '{':
        case '[':
            if (depth == MaxDepth) return "nested deeper than " + std::to_string(MaxDepth) + " levels";
            isObject[static_cast<size_t>(depth)] = c == '{';
            members[static_cast<size_t>(depth)] = 1;
            ++depth;
            break;
        case '}':
        case ']':
            if (depth > 0) --depth; // an unbalanced bracket is the parser's to report
            break;
        case ',':
            if (depth > 0 && isObject[static_cast<size_t>(depth - 1)] &&
                ++members[static_cast<size_t>(depth - 1)] > MaxMembers)
                return "an object with more than " + std::to_string(MaxMembers) + " members";
            break;
        default: break;
        }
    }
    return {};
}

} // namespace JsonFields
