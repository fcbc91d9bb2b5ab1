#include "stages/JsonReader.h"

#include "stages/ByteLoop.h"
#include "stages/JsonFields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Json = JsonReader::Json;

// Per byte, 1 for white space; 2 for a layout mark that takes a run digit after it.
constexpr std::array<uint8_t, 256> SpaceTable(bool packedStage) {
    std::array<uint8_t, 256> t{};
    t[' '] = t['\t'] = t['\n'] = t['\r'] = 1;
    if (packedStage) {
        t['^'] = t['<'] = 1;
        t['*'] = t['>'] = 2;
    }
    return t;
}

// Per byte, whether it ends a plain run inside a string: the closing quote, a backslash,
// a control character, the lead byte of a multi-byte character (checked on its own) and,
// in a packed stage text, a layout mark.
constexpr std::array<bool, 256> StopTable(bool packedStage) {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[static_cast<size_t>(c)] = true;
    for (int c = 0x80; c < 0x100; ++c) t[static_cast<size_t>(c)] = true;
    t['"'] = t['\\'] = true;
    if (packedStage) t['*'] = t['>'] = t['^'] = t['<'] = true;
    return t;
}

constexpr auto kSpacePlain = SpaceTable(false);
constexpr auto kSpacePacked = SpaceTable(true);
constexpr auto kStopPlain = StopTable(false);
constexpr auto kStopPacked = StopTable(true);

inline uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

// Past white space (1 in `space`, 2 for a mark that may take a run digit) from `p`.
BYTE_LOOP const char* PastSpace(const char* p, const char* end, const uint8_t* space) {
    while (p < end) {
        const uint8_t kind = space[Byte(*p)];
        if (!kind) return p;
        ++p;
        if (kind == 2 && p < end && *p >= '2' && *p <= '7') ++p;
    }
    return p;
}

// The first byte from `p` on that `stop` marks, or `end`.
BYTE_LOOP const char* SkipTo(const char* p, const char* end, const bool* stop) {
    while (p < end && !stop[Byte(*p)]) ++p;
    return p;
}

class Reader {
public:
    Reader(std::string_view text, JsonReader::Layout layout)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()),
          space_(layout == JsonReader::Layout::PackedStage ? kSpacePacked.data() : kSpacePlain.data()),
          stop_(layout == JsonReader::Layout::PackedStage ? kStopPacked.data() : kStopPlain.data()) {}

    JsonReader::Verdict Document(Json& out) {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        SkipSpace();
        if (Value(out)) {
            SkipSpace();
            if (p_ == end_) return JsonReader::Verdict::Read;
            Fault(AfterValue);
        }
        return bound_;
    }

    // Where the library's reading of the text may resume for the same fault.
    JsonReader::Resume Resume() const {
        JsonReader::Resume resume;
        resume.at = static_cast<size_t>(mark_ - begin_);
        resume.fault = static_cast<size_t>(p_ - begin_);
        // Each level as it stands while one of its values is read, the innermost as the
        // token at the mark found it.
        for (int level = 0; level < markDepth_; ++level) {
            const bool object = markKinds_ >> level & 1;
            if (level + 1 < markDepth_ || markState_ == AtValue) resume.prefix += object ? "{\"\":" : "[";
            else if (markState_ == AtKey) resume.prefix += "{";
            else if (markState_ == AtColon) resume.prefix += "{\"\"";
            else resume.prefix += object ? "{\"\":0" : "[0";
        }
        if (markDepth_ == 0 && markState_ == AfterValue) resume.prefix = "0";
        // Inside a string the measure takes it up at its quote, where it skips it whole.
        resume.shape.at = static_cast<size_t>((inString_ ? stringStart_ : p_) - begin_);
        resume.shape.depth = depth_;
        resume.shape.kinds = kinds_;
        resume.shape.members = commas_;
        for (int level = 0; level < depth_; ++level) ++resume.shape.members[static_cast<size_t>(level)];
        return resume;
    }

private:
    // What the library was reading when it met the token at the mark.
    enum State : uint8_t { AtValue, AtKey, AtColon, AfterValue };

    static bool StartsToken(char c) { return c == '"' || c == '-' || (c >= '0' && c <= '9'); }

    // The library starts a token's text afresh (for its messages) at each string and
    // number; the last such start and the reading around it are kept.
    void Mark(State state) {
        mark_ = p_;
        markState_ = state;
        markDepth_ = depth_;
        markKinds_ = kinds_;
    }

    // A fault at `p_`, met while reading as `state` says.
    bool Fault(State state) {
        if (p_ < end_ && StartsToken(*p_)) Mark(state);
        return false;
    }

    void SkipSpace() { p_ = PastSpace(p_, end_, space_); }

    bool Value(Json& out) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{':
            return Object(out);
        case '[':
            return Array(out);
        case '"': {
            Mark(AtValue);
            std::string s;
            if (!String(s)) return false;
            out = Json(std::move(s));
            return true;
        }
        case 't':
            return Literal("true", 4) && (out = true, true);
        case 'f':
            return Literal("false", 5) && (out = false, true);
        case 'n':
            return Literal("null", 4) && (out = nullptr, true);
        default:
            if (StartsToken(*p_)) Mark(AtValue);
            return Number(out);
        }
    }

    bool Literal(const char* word, size_t length) {
        if (static_cast<size_t>(end_ - p_) < length || std::memcmp(p_, word, length) != 0) return false;
        p_ += length;
        return true;
    }

    // Past the opening bracket and the white space after it; false at the bound.
    bool Open(bool object) {
        if (depth_ == JsonFields::MaxDepth) {
            bound_ = JsonReader::Verdict::TooDeep;
            return false;
        }
        if (object) kinds_ |= 1u << depth_;
        else kinds_ &= ~(1u << depth_);
        commas_[static_cast<size_t>(depth_)] = 0;
        ++depth_;
        ++p_;
        SkipSpace();
        return true;
    }

    // After a member or an element: true to read another, false (with `closed` set when
    // the bracket was there) to stop.
    bool Next(char close, bool& closed) {
        SkipSpace();
        if (p_ == end_) return false;
        if (*p_ == ',') {
            ++commas_[static_cast<size_t>(depth_ - 1)];
            ++p_;
            SkipSpace();
            return true;
        }
        closed = *p_ == close;
        if (closed) ++p_;
        else Fault(AfterValue);
        return false;
    }

    bool Object(Json& out) {
        if (!Open(true)) return false;
        auto& members = members_[static_cast<size_t>(depth_ - 1)];
        members.clear();
        bool closed = p_ < end_ && *p_ == '}';
        if (closed) ++p_;
        else
            do {
                if (members.size() == JsonFields::MaxMembers) {
                    bound_ = JsonReader::Verdict::TooWide;
                    return false;
                }
                if (p_ == end_ || *p_ != '"') return Fault(AtKey);
                Mark(AtKey);
                auto& [name, value] = members.emplace_back();
                if (!String(name)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return Fault(AtColon);
                ++p_;
                SkipSpace();
                if (!Value(value)) return false;
            } while (Next('}', closed));
        if (!closed) return false;
        --depth_;
        out = JsonFields::ObjectOf(members);
        return true;
    }

    // The elements wait in their level's list and go into the array at its end, with
    // room for all of them: growing the array itself would move it several times.
    bool Array(Json& out) {
        if (!Open(false)) return false;
        auto& items = items_[static_cast<size_t>(depth_ - 1)];
        items.clear();
        bool closed = p_ < end_ && *p_ == ']';
        if (closed) ++p_;
        else
            do {
                if (!Value(items.emplace_back())) return false;
            } while (Next(']', closed));
        if (!closed) return false;
        --depth_;
        out = Json(Json::value_t::array);
        auto& array = out.get_ref<Json::array_t&>();
        array.reserve(items.size());
        std::move(items.begin(), items.end(), std::back_inserter(array));
        items.clear();
        return true;
    }

    bool String(std::string& s) {
        stringStart_ = p_;
        inString_ = true;
        ++p_;
        for (;;) {
            const char* const run = p_;
            p_ = SkipTo(p_, end_, stop_);
            s.append(run, p_);
            if (p_ == end_) return false;
            const uint8_t c = Byte(*p_);
            if (c == '"') {
                ++p_;
                inString_ = false;
                return true;
            }
            if (c == '\\') {
                if (!Escape(s)) return false;
            } else if (c >= 0x80) {
                if (!Character(s)) return false;
            } else {
                return false; // a control character or a layout mark
            }
        }
    }

    // Four hex digits after "\u", or -1.
    int Hex4() {
        if (end_ - p_ < 4) return -1;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return -1;
            v = v * 16 + d;
        }
        return v;
    }

    bool Escape(std::string& s) {
        ++p_;
        if (p_ == end_) return false;
        switch (*p_++) {
        case '"': s += '"'; return true;
        case '\\': s += '\\'; return true;
        case '/': s += '/'; return true;
        case 'b': s += '\b'; return true;
        case 'f': s += '\f'; return true;
        case 'n': s += '\n'; return true;
        case 'r': s += '\r'; return true;
        case 't': s += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        int code = Hex4();
        if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            const int low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            code = ((code - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
        }
        const auto u = static_cast<unsigned>(code);
        if (u < 0x80) {
            s += static_cast<char>(u);
        } else if (u < 0x800) {
            s += static_cast<char>(0xC0 | (u >> 6));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            s += static_cast<char>(0xE0 | (u >> 12));
            s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (u >> 18));
            s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (u & 0x3F));
        }
        return true;
    }

    // One well-formed UTF-8 character (no overlong form, surrogate or code past U+10FFFF).
    bool Character(std::string& s) {
        const uint8_t lead = Byte(*p_);
        int follow;
        uint8_t low = 0x80, high = 0xBF; // the range of the byte after the lead
        if (lead >= 0xC2 && lead <= 0xDF) follow = 1;
        else if (lead == 0xE0) follow = 2, low = 0xA0;
        else if (lead == 0xED) follow = 2, high = 0x9F;
        else if (lead >= 0xE1 && lead <= 0xEF) follow = 2;
        else if (lead == 0xF0) follow = 3, low = 0x90;
        else if (lead == 0xF4) follow = 3, high = 0x8F;
        else if (lead >= 0xF1 && lead <= 0xF3) follow = 3;
        else return false;
        if (end_ - p_ <= follow) return false;
        for (int i = 1; i <= follow; ++i) {
            const uint8_t c = Byte(p_[i]);
            if (c < low || c > high) return false;
            low = 0x80, high = 0xBF;
        }
        s.append(p_, static_cast<size_t>(follow + 1));
        p_ += follow + 1;
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    bool Digits() {
        if (p_ == end_ || !Digit(*p_)) return false;
        while (p_ < end_ && Digit(*p_)) ++p_;
        return true;
    }

    // As the library reads numbers: an integer without a minus is unsigned, one with a
    // minus signed, either read as a double when it does not fit; a fraction or an
    // exponent makes a double, which must be finite.
    bool Number(Json& out) {
        const char* const start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        if (*p_ == '0') ++p_;
        else if (!Digits()) return false;
        bool integer = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (!Digits()) return false;
            integer = false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!Digits()) return false;
            integer = false;
        }
        if (integer) {
            uint64_t magnitude = 0;
            bool fits = true;
            for (const char* d = start + (negative ? 1 : 0); d < p_ && fits; ++d) {
                const auto digit = static_cast<uint64_t>(*d - '0');
                fits = magnitude <= (UINT64_MAX - digit) / 10;
                magnitude = magnitude * 10 + digit;
            }
            if (fits && !negative) {
                out = Json(static_cast<Json::number_unsigned_t>(magnitude));
                return true;
            }
            if (fits && magnitude <= uint64_t{1} << 63) {
                out = Json(static_cast<Json::number_integer_t>(0 - magnitude));
                return true;
            }
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, p_, value);
        if (error != std::errc() || end != p_ || !std::isfinite(value)) return false;
        out = Json(value);
        return true;
    }

    const char* const begin_;
    const char* p_;
    const char* const end_;
    const uint8_t* const space_;
    const bool* const stop_;
    int depth_ = 0;
    JsonReader::Verdict bound_ = JsonReader::Verdict::Unsure; // why it stopped, if at a bound
    unsigned kinds_ = 0; // per open level, 1 for an object
    const char* mark_ = begin_;
    State markState_ = AtValue;
    int markDepth_ = 0;
    unsigned markKinds_ = 0;
    std::array<size_t, JsonReader::kLevels> commas_{}; // per open bracket
    const char* stringStart_ = begin_;
    bool inString_ = false;
    // The members of each open object, by depth.
    std::array<std::vector<std::pair<std::string, Json>>, JsonFields::MaxDepth> members_;
    // The elements of each open array, by depth.
    std::array<std::vector<Json>, JsonFields::MaxDepth> items_;
};

} // namespace

JsonReader::Verdict JsonReader::Read(std::string_view text, Json& out, Layout layout, Resume* resume) {
    Json tree;
    Reader reader(text, layout);
    const Verdict verdict = reader.Document(tree);
    if (verdict == Verdict::Read) out = std::move(tree);
    else if (resume) *resume = reader.Resume();
    return verdict;
}
