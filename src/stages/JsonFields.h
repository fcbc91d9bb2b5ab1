#pragma once
#include "stages/EnumTable.h"
#include "stages/JsonReader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Field-by-field conversion of our records to and from JSON. Reading is tolerant: a field
// that is missing or null keeps its default, enumerations are read by name (or by a number
// the enumeration defines); a value of the wrong kind throws, naming the field, and the
// loader that called us turns that into a log line and no record.
// A record type R takes part by declaring, next to R,
//   void to_json(nlohmann::ordered_json&, const R&);
//   void from_json(const nlohmann::ordered_json&, R&);
namespace JsonFields {

using Json = nlohmann::ordered_json;

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Our records nest a few levels (a stage: record, panels, cell, list, entry) and no object
// of theirs has more than a few hundred members. Deeper or wider text is refused before a
// tree is built: the reader's recursion and its ordered objects' member look-up would
// otherwise let a small file crash the game or take minutes.
inline constexpr int MaxDepth = JsonReader::kLevels;
inline constexpr size_t MaxMembers = 1024;

// One linear pass over JSON text: the reason it is refused (nested deeper than MaxDepth,
// or an object of more than MaxMembers members), or "" when its shape is within bounds.
// The text is not otherwise checked; the parser does that.
std::string CheckShape(std::string_view text);
// The same taken up where JsonReader left it.
std::string CheckShape(std::string_view text, const JsonReader::ShapeSoFar& from);

// The tree of JSON text read within those bounds, refusing the text as it goes: throws
// ReadError naming the reason CheckShape gives when the text's shape is out of bounds
// (whatever else is wrong with it), else nlohmann's parse error for a text that does not
// parse. Objects are built whole at their end, so a large record is not copied as its
// members grow; a repeated member keeps its first place and takes the later value.
// `nameShape` false leaves the reason to the parse error when the text does not parse,
// sparing the measure of the whole text when the reason is not wanted.
// Most texts are read by JsonReader; the library judges the rest.
Json Parse(std::string_view text, bool nameShape = true);
// The same with the reason for a refusal in `why` instead of thrown (a throw costs more
// than reading the usual refused text).
std::optional<Json> TryParse(std::string_view text, std::string& why, bool nameShape = true);
// The same by the library's parser alone.
Json ParseByLibrary(std::string_view text, bool nameShape = true);

// The reasons CheckShape and the readers give at the bounds.
std::string TooDeep();
std::string TooWide();

// An object of `members` in their order, a repeated name in its first place with the last
// value; `members` is left empty.
Json ObjectOf(std::vector<std::pair<std::string, Json>>& members);

// A text as JsonReader reads it, and the form the library reads: the same for a plain
// text, the layout unpacked for a packed stage text.
struct LibraryForm {
    virtual ~LibraryForm() = default;
    virtual size_t Size() const = 0; // of the text JsonReader reads
    // The library's form of the reader's text from `from` to `to`.
    virtual std::string Text(size_t from, size_t to) const = 0;
    // The line (from 0) and column in the library's form where the reader's `at` stands.
    virtual std::pair<size_t, size_t> Position(size_t at) const = 0;
};

// The rest of Parse for a text JsonReader did not read (`verdict`, `resume`): the reason
// for one it refused at a bound; else (the reason wanted) the shape measure's reason,
// measured on `shapeText` (the text, or one with the same strings, brackets and commas)
// from where the reader left it; else the library's verdict, read from where `resume`
// says when it can be, a tree built only for a text the library reads. None for a
// refusal, its reason in `why`.
std::optional<Json> Settle(JsonReader::Verdict verdict, const JsonReader::Resume& resume, std::string_view shapeText,
                           const LibraryForm& form, std::string& why, bool nameShape);

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::entries; };

template <typename T>
concept Record = !std::is_enum_v<T> && !std::is_arithmetic_v<T> && requires(const Json& j, T& t) { from_json(j, t); };

// ---- reading --------------------------------------------------------------------------

inline void Read(const Json& j, bool& out) {
    if (!j.is_boolean()) throw ReadError("expected true or false");
    out = j.get<bool>();
}

inline void Read(const Json& j, int64_t& out) {
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        out = j.get<int64_t>();
    } else if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) throw ReadError("number out of range");
        out = static_cast<int64_t>(v);
    } else {
        throw ReadError("expected an integer");
    }
}

inline void Read(const Json& j, int& out) {
    int64_t v = 0;
    Read(j, v);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw ReadError("number out of range");
    out = static_cast<int>(v);
}

inline void Read(const Json& j, double& out) {
    if (!j.is_number()) throw ReadError("expected a number");
    out = j.get<double>();
}

inline void Read(const Json& j, float& out) {
    double v = 0;
    Read(j, v);
    out = static_cast<float>(v);
}

inline void Read(const Json& j, std::string& out) {
    if (!j.is_string()) throw ReadError("expected a string");
    out = j.get<std::string>();
}

template <NamedEnum E>
void Read(const Json& j, E& out) {
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        if (auto v = EnumFromName<E>(name)) {
            out = *v;
            return;
        }
        throw ReadError("unknown value \"" + name.substr(0, 40) + "\"");
    }
    if (j.is_number_integer()) {
        int64_t n = 0;
        Read(j, n);
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() &&
            EnumIsDefined<E>(static_cast<int>(n))) {
            out = static_cast<E>(n);
            return;
        }
        throw ReadError("unknown value " + std::to_string(n));
    }
    throw ReadError("expected a name");
}

template <typename T>
void Read(const Json& j, std::vector<T>& out);
template <typename T, size_t N>
void Read(const Json& j, std::array<T, N>& out);
template <Record T>
void Read(const Json& j, T& out);

template <typename T>
void Element(const Json& j, size_t index, T& out) {
    try {
        Read(j, out);
    } catch (const ReadError& e) {
        throw ReadError("[" + std::to_string(index) + "]" + (e.what()[0] == '[' || e.what()[0] == '.' ? "" : ": ") +
                        e.what());
    }
}

template <typename T>
void Read(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) throw ReadError("expected a list");
    std::vector<T> values(j.size());
    for (size_t i = 0; i < j.size(); ++i) Element(j[i], i, values[i]);
    out = std::move(values);
}

// Fixed-length arrays (the board's 81 cells, the 9 lines) must match exactly: a short or
// long array would put pieces in the wrong cells or run off the board.
template <typename T, size_t N>
void Read(const Json& j, std::array<T, N>& out) {
    if (!j.is_array()) throw ReadError("expected a list");
    if (j.size() != N)
        throw ReadError("expected " + std::to_string(N) + " entries, found " + std::to_string(j.size()));
    std::array<T, N> values = out;
    for (size_t i = 0; i < N; ++i) Element(j[i], i, values[i]);
    out = std::move(values);
}

template <Record T>
void Read(const Json& j, T& out) {
    if (!j.is_object()) throw ReadError("expected an object");
    from_json(j, out);
}

// Reads the member `name` of the object into `out` when it is present and not null.
template <typename T>
void Field(const Json& object, const char* name, T& out) {
    // By a view: a member whose name is not as long is passed over without comparing it.
    auto it = object.find(std::string_view(name));
    if (it == object.end() || it->is_null()) return;
    try {
        Read(*it, out);
    } catch (const ReadError& e) {
        const char first = e.what()[0];
        throw ReadError(std::string(first == '[' || first == '.' ? "" : ".") + name +
                        (first == '[' || first == '.' ? "" : ": ") + e.what());
    }
}

// ---- writing --------------------------------------------------------------------------

inline Json Write(bool v) { return Json(v); }
inline Json Write(int v) { return Json(v); }
inline Json Write(int64_t v) { return Json(v); }
inline Json Write(double v) { return Json(v); }
inline Json Write(float v) { return Json(static_cast<double>(v)); }
inline Json Write(const std::string& v) { return Json(v); }

template <NamedEnum E>
Json Write(E v) {
    const char* name = EnumName(v);
    if (*name) return Json(name);
    return Json(static_cast<int>(v)); // a number outside the enumeration is kept as a number
}

template <typename T>
Json Write(const std::vector<T>& v);
template <typename T, size_t N>
Json Write(const std::array<T, N>& v);
template <Record T>
Json Write(const T& v);

template <typename T>
Json Write(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(Write(e));
    return out;
}

template <typename T, size_t N>
Json Write(const std::array<T, N>& v) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(Write(e));
    return out;
}

template <Record T>
Json Write(const T& v) {
    Json out;
    to_json(out, v);
    return out;
}

} // namespace JsonFields
