#include "stages/JsonFields.h"
#include "stages/ByteLoop.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace JsonFields {

std::string TooDeep() { return "nested deeper than " + std::to_string(MaxDepth) + " levels"; }
std::string TooWide() { return "an object with more than " + std::to_string(MaxMembers) + " members"; }

// Built whole, with room for every member: an ordered object copies its members as it
// grows. A repeated name keeps its first place and takes the later value.
Json ObjectOf(std::vector<std::pair<std::string, Json>>& members) {
    Json out(Json::value_t::object);
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(members.size());
    // Per member so far, its name's length and end bytes: a name is compared whole only
    // with those that share them. A small object compares its few names as they are.
    const bool tagged = members.size() > 16;
    std::vector<uint32_t> tags;
    if (tagged) tags.reserve(members.size());
    auto tagOf = [](const std::string& name) {
        return name.empty() ? 0u
                            : static_cast<uint32_t>(name.size()) << 16 |
                                  static_cast<uint32_t>(static_cast<unsigned char>(name.front())) << 8 |
                                  static_cast<unsigned char>(name.back());
    };
    for (auto& [name, value] : members) {
        const uint32_t tag = tagged ? tagOf(name) : 0;
        auto it = object.begin();
        for (size_t i = 0; it != object.end() && ((tagged && tags[i] != tag) || it->first != name); ++i) ++it;
        if (it != object.end()) {
            it->second = std::move(value);
        } else {
            object.Json::object_t::Container::emplace_back(std::move(name), std::move(value));
            if (tagged) tags.push_back(tag);
        }
    }
    members.clear();
    return out;
}

namespace {

// The first byte from `p` on that `mark` marks, or `end`.
BYTE_LOOP const char* SkipUnmarked(const char* p, const char* end, const uint8_t* mark) {
    while (p < end && !mark[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

} // namespace

std::string CheckShape(std::string_view text) { return CheckShape(text, JsonReader::ShapeSoFar{}); }

std::string CheckShape(std::string_view text, const JsonReader::ShapeSoFar& from) {
    // The bytes that matter outside strings: 1 a quote, 2 an opening bracket, 3 a closing
    // one, 4 a comma.
    static constexpr auto kMark = [] {
        std::array<uint8_t, 256> mark{};
        mark['"'] = 1;
        mark['{'] = mark['['] = 2;
        mark['}'] = mark[']'] = 3;
        mark[','] = 4;
        return mark;
    }();
    // Per open bracket: whether it is an object, and its members so far (commas + 1).
    std::array<bool, MaxDepth> isObject{};
    for (int level = 0; level < from.depth; ++level) isObject[static_cast<size_t>(level)] = from.kinds >> level & 1;
    std::array<size_t, MaxDepth> members = from.members;
    int depth = from.depth;
    const char* p = text.data() + from.at;
    const char* const end = text.data() + text.size();
    for (;; ++p) {
        p = SkipUnmarked(p, end, kMark.data());
        if (p == end) break;
        const char c = *p;
        switch (kMark[static_cast<unsigned char>(c)]) {
        case 1: {
            // The string ends at the first quote after it not escaped by a backslash: one
            // after an odd run of them.
            const char* const open = p;
            for (const char* q = p + 1;; q = p + 1) {
                p = static_cast<const char*>(std::memchr(q, '"', static_cast<size_t>(end - q)));
                if (!p) return {}; // the rest of the text is inside the string
                const char* run = p;
                while (run > open + 1 && run[-1] == '\\') --run;
                if ((p - run) % 2 == 0) break;
            }
            break;
        }
        case 2:
            if (depth == MaxDepth) return TooDeep();
            isObject[static_cast<size_t>(depth)] = c == '{';
            members[static_cast<size_t>(depth)] = 1;
            ++depth;
            break;
        case 3:
            if (depth > 0) --depth; // an unbalanced bracket is the parser's to report
            break;
        default:
            if (depth > 0 && isObject[static_cast<size_t>(depth - 1)] &&
                ++members[static_cast<size_t>(depth - 1)] > MaxMembers)
                return TooWide();
            break;
        }
    }
    return {};
}

namespace {

// Builds the tree bottom-up: the members of each open bracket wait in a frame of their
// own and become one value when it closes.
class BoundedBuilder {
public:
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    Json Take() { return std::move(root_); }

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
    bool number_float(Json::number_float_t v, const string_t&) { return Put(Json(v)); }
    bool string(string_t& v) { return Put(Json(std::move(v))); }
    bool binary(binary_t& v) { return Put(Json::binary(std::move(v))); }

    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool key(string_t& name) {
        Frame& frame = frames_[depth_ - 1];
        if (frame.members.size() == MaxMembers)
            throw ReadError(TooWide());
        frame.key = std::move(name);
        return true;
    }
    bool end_object() {
        Frame& frame = frames_[--depth_];
        return Put(ObjectOf(frame.members));
    }
    bool end_array() {
        Frame& frame = frames_[--depth_];
        Json array(Json::value_t::array);
        array.get_ref<Json::array_t&>() = std::move(frame.items);
        frame.items.clear();
        return Put(std::move(array));
    }

    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    struct Frame {
        bool object = false;
        std::string key;
        std::vector<std::pair<std::string, Json>> members;
        std::vector<Json> items;
    };

    bool Open(bool object) {
        if (depth_ == MaxDepth) throw ReadError(TooDeep());
        frames_[depth_].object = object;
        ++depth_;
        return true;
    }
    bool Put(Json&& value) {
        if (depth_ == 0) {
            root_ = std::move(value);
            return true;
        }
        Frame& frame = frames_[depth_ - 1];
        if (frame.object) frame.members.emplace_back(std::move(frame.key), std::move(value));
        else frame.items.push_back(std::move(value));
        return true;
    }

    std::array<Frame, MaxDepth> frames_;
    size_t depth_ = 0;
    Json root_;
};

// Reads nothing: the library's verdict, and its reason for a refusal.
struct NoTree {
    using string_t = Json::string_t;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const string_t&) { return true; }
    bool string(string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool start_array(std::size_t) { return true; }
    bool key(string_t&) { return true; }
    bool end_object() { return true; }
    bool end_array() { return true; }
    // Kept rather than thrown through the library's parser: a throw costs more than the
    // rest of a refusal.
    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        why = error.what();
        if constexpr (std::is_same_v<Exception, Json::parse_error>) byte = error.byte;
        return false;
    }

    std::string why;
    size_t byte = SIZE_MAX; // where the library stood at its fault, when it says
};

// How much text after the reader's fault the library is given first: its fault lies at
// the same token, so only a long token reaches past this and costs a second reading.
constexpr size_t kLookAhead = 256;

class PlainForm final : public LibraryForm {
public:
    explicit PlainForm(std::string_view text) : text_(text) {}
    size_t Size() const override { return text_.size(); }
    std::string Text(size_t from, size_t to) const override { return std::string(text_.substr(from, to - from)); }
    std::pair<size_t, size_t> Position(size_t at) const override {
        size_t lines = 0, lineStart = 0;
        while (const void* nl = std::memchr(text_.data() + lineStart, '\n', at - lineStart)) {
            ++lines;
            lineStart = static_cast<size_t>(static_cast<const char*>(nl) - text_.data()) + 1;
        }
        return {lines, at - lineStart};
    }

private:
    std::string_view text_;
};

} // namespace

Json Parse(std::string_view text, bool nameShape) {
    std::string why;
    std::optional<Json> tree = TryParse(text, why, nameShape);
    if (!tree) throw ReadError(why);
    return std::move(*tree);
}

std::optional<Json> TryParse(std::string_view text, std::string& why, bool nameShape) {
    Json tree;
    JsonReader::Resume resume;
    const JsonReader::Verdict verdict = JsonReader::Read(text, tree, JsonReader::Layout::Plain, &resume);
    if (verdict == JsonReader::Verdict::Read) return tree;
    return Settle(verdict, resume, text, PlainForm(text), why, nameShape);
}

std::optional<Json> Settle(JsonReader::Verdict verdict, const JsonReader::Resume& resume, std::string_view shapeText,
                           const LibraryForm& form, std::string& why, bool nameShape) {
    why.clear();
    if (verdict == JsonReader::Verdict::TooDeep) why = TooDeep();
    else if (verdict == JsonReader::Verdict::TooWide) why = TooWide();
    else if (nameShape) why = CheckShape(shapeText, resume.shape);
    if (!why.empty()) return std::nullopt;
    // The prefix, then white space to the token's line and column, then the text from it.
    const auto [lines, column] = form.Position(resume.at);
    std::string text = resume.prefix;
    if (lines > 0 || column >= text.size()) {
        text.append(lines, '\n');
        text.append(lines > 0 ? column : column - text.size(), ' ');
        const size_t to = std::min(form.Size(), resume.fault + kLookAhead);
        const bool cut = to < form.Size();
        text += form.Text(resume.at, to);
        // A fault the cut could not have moved: the library reads one byte past a token.
        NoTree judge;
        if (!Json::sax_parse(text, &judge) && (!cut || (judge.byte != SIZE_MAX && judge.byte + 2 <= text.size()))) {
            why = std::move(judge.why);
            return std::nullopt;
        }
    }
    // Read whole: the text may well read (a number the reader leaves to the library).
    const std::string whole = form.Text(0, form.Size());
    NoTree judge;
    if (!Json::sax_parse(whole, &judge)) {
        why = std::move(judge.why);
        return std::nullopt;
    }
    try {
        return ParseByLibrary(whole, nameShape);
    } catch (const ReadError& e) {
        why = e.what(); // out of bounds past what the reader saw
        return std::nullopt;
    }
}

Json ParseByLibrary(std::string_view text, bool nameShape) {
    BoundedBuilder builder;
    try {
        Json::sax_parse(text, &builder);
    } catch (const ReadError&) {
        throw; // out of bounds before any other fault: the measure would name the same
    } catch (const std::exception&) {
        // A text refused for its shape names that, as it would had it been measured first.
        if (nameShape)
            if (std::string why = CheckShape(text); !why.empty()) throw ReadError(why);
        throw;
    }
    return builder.Take();
}

} // namespace JsonFields
