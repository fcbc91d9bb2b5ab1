#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

// The readers' quick way through JSON text. It accepts exactly what nlohmann's parser
// accepts and builds the same tree (numbers of the same kinds and values, strings with the
// same bytes, a repeated member in its first place with the last value, a leading UTF-8
// byte-order mark skipped), within JsonFields' depth and member bounds. Anything else it
// leaves to the library: Read gives Verdict::Unsure, with in `resume` where the library can
// take the text up for the verdict and the exact reason. It never accepts a text the library would refuse, so
// whichever reads a text, the result is the same. A text it refuses at a bound has no
// fault before the bound: the library would refuse it there too.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    enum class Layout {
        Plain,
        // A stage text whose codes are unpacked but whose layout marks are not: outside
        // strings "*", ">", "^" and "<" (with the run digit 2 to 7 after "*" or ">") read
        // as the white space they unpack to; inside a string they would unpack to control
        // characters, which the library refuses, so they are left to it.
        PackedStage,
    };

    enum class Verdict {
        Read,    // the tree is in `out`
        TooDeep, // refused at the depth bound (the first fault in the text)
        TooWide, // refused at the member bound (the first fault in the text)
        Unsure,  // left to the library: a fault, or a text read otherwise only rarely
    };

    // For a text left to the library, where its reading can start instead of at the top:
    // `prefix` (brackets, empty names and a 0) puts the library where it stood at the
    // token at `at`, the last string or number before the fault (at `fault`) or the fault
    // itself, or at the top (`at` 0). After `prefix` and white space that brings it to the
    // same line and column, the text from `at` on meets the same fault with the same
    // message; the library starts each string and number's text (as its messages quote
    // it) afresh, so nothing before `at` shows in it.
    // The bounds' measure (JsonFields::CheckShape) as it stands at `at`, nothing out of
    // bounds before it: the open brackets, 1 for an object in `kinds`, and per bracket
    // its commas + 1. It can take up the text there.
    static constexpr int kLevels = 8; // the deepest nesting read (JsonFields::MaxDepth)
    struct ShapeSoFar {
        size_t at = 0;
        int depth = 0;
        unsigned kinds = 0;
        std::array<size_t, kLevels> members{};
    };

    struct Resume {
        size_t at = 0;
        size_t fault = 0;
        std::string prefix;
        ShapeSoFar shape;
    };

    JsonReader() = delete;

    // `out` is left as it was unless the text is read; `resume` is filled unless it is.
    static Verdict Read(std::string_view text, Json& out, Layout layout = Layout::Plain, Resume* resume = nullptr);
};
