// The quick JSON reader against the library's parse: for any text, the same tree (numbers
// of the same kinds) or the same refusal with the same reason, and the shipped files read
// without the library.
#include "stages/JsonReader.h"

#include "stages/DataManager.h"
#include "stages/StageFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Json = JsonFields::Json;
using stage_fixtures::Mutants;

// The dump with every number's kind: 5 read as unsigned and as signed dump alike.
void Typed(const Json& j, std::string& out) {
    switch (j.type()) {
    case Json::value_t::object:
        out += '{';
        for (const auto& [name, value] : j.items()) {
            // The name is written as a quoted JSON string, so a name containing a colon, comma or
            // quote can't be mistaken for the structure around it.
            out += Json(name).dump() + ':';
            Typed(value, out);
            out += ',';
        }
        out += '}';
        return;
    case Json::value_t::array:
        out += '[';
        for (const Json& value : j) {
            Typed(value, out);
            out += ',';
        }
        out += ']';
        return;
    // Numbers get a letter and then fall through to the common dump below: an unsigned 5 gives u5,
    // a signed one i5. Objects and arrays have returned by then, or they would be written twice.
    case Json::value_t::number_unsigned: out += 'u'; break;
    case Json::value_t::number_integer: out += 'i'; break;
    case Json::value_t::number_float: out += 'f'; break;
    // Strings, booleans and null already look different when dumped and need no mark.
    default: break;
    }
    out += j.dump();
}

// Turns a reading into one text, whether it succeeded or threw, so a single comparison covers both
// the tree and the reason for refusal. The reading is passed as a function because it has to run
// inside the try.
std::string Outcome(const std::function<Json()>& read) {
    try {
        std::string out;
        Typed(read(), out);
        return out;
    } catch (const std::exception& e) {
        return std::string("refused: ") + e.what();
    }
}

// Texts at the edges of the grammar, each next to its near misses.
const char* const kEdges[] = {
    "{\"a\": 1, \"b\": {\"c\": [true, false, null]}, \"a\": [2]}", // a repeated member
    "{}", "[]", " { } ", "[ ]", "{,}", "[,]", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{1: 2}", "[1 2]", "", " ",
    "[0, -0, -0.0, 0.5, -1.25e+3, 1E2, 2e-3, 4.9e-324, 1e-400, 1.7976931348623157e308, 1e309, -1e309]",
    "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
    "[123456789012345678901234567890, -123456789012345678901234567890]",
    "01", "-", "-01", "1.", ".5", "1e", "1e+", "+1", "1.e5", "0x10", "1_0", "--1", "-a",
    "true", "false", "null", "tru", "nul", "truex", "True", "nan", "NaN", "Infinity",
    "\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t\"", "\"\\a\"", "\"\\'\"", "\"\\", "\"abc", "\"\\u00e9\\u0000\\u20AC\"",
    "\"\\uD83D\\uDE00\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\\ud800x\"", "\"\\ud800\\\"",
    "\"\\uDBFF\\uDFFF\"", "\"\\u12G4\"", "\"\\u12\"", "\"\\u\"",
    "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \xED\x9F\xBF\"",            // well formed
    "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xE0\x80\x80\"", "\"\xE0\x9F\xBF\"", "\"\xED\xA0\x80\"", // overlong, surrogate
    "\"\xF0\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xFF\"", "\"\x80\"",
    "\"\xE2\x82\"", "\"\xE2\x82", "\"\xC3\"", "\"\xC3\x28\"",                              // cut short
    "\"\t\"", "\"\x01\"", "\"\x7F\"", "\xEF\xBB\xBF{}", "\xEF\xBB{}", "\xEF\xBB\xBF\xEF\xBB\xBF{}", " \xEF\xBB\xBF{}",
    "{} x", "{}}", "[1]]", "{\"a\": 1}\n\r\t ", "\f{}", "{}\v", "[\"x\" \"y\"]",
    "[[[[[[[[1]]]]]]]]", "[[[[[[[[[1]]]]]]]]]", "{\"a\": [[[[[[[{}]]]]]]]}", "{\"a\": [[[[[[[[{}]]]]]]]]}",
};

std::vector<std::string> EdgeTexts() {
    std::vector<std::string> texts(std::begin(kEdges), std::end(kEdges));
    // The length is given because a string built from a plain literal ends at its first zero byte.
    // That is also why these texts can't stand in the table above.
    texts.push_back(std::string("{\"a\": \"x\0y\"}", 12)); // zero bytes in a string and outside
    texts.push_back(std::string("{\"a\": 1}\0", 9));
    texts.push_back(std::string("\0", 1));
    std::string wide = "{";
    // k0 to k1024 makes 1025 members, one more than the 1024 allowed.
    for (int i = 0; i < 1025; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i % 7);
    texts.push_back(wide + "}");
    // The values contain no commas, so cutting at the last one removes exactly k1024 and leaves an
    // object right at the limit.
    texts.push_back(wide.substr(0, wide.rfind(',')) + "}");
    // Written out this has 1025 members, but k3 occurs twice. Both readers must agree on whether
    // the repeat counts and on which value stays.
    texts.push_back(wide.substr(0, wide.rfind(',')) + ", \"k3\": [1]}"); // 1024 members, one repeated
    return texts;
}

std::vector<std::string> JsonTokens() {
    // Pieces instead of whole values: halves of escapes, surrogate pairs, numbers, words and UTF-8
    // sequences, which join into valid text in one place and near misses in another.
    std::vector<std::string> t = {"\"", "\\", "\\u", "d83d", "de00", "\\ud800", "\\udc00", "\\u0000", "0", "-", "e",
                                  "E", ".", "+", "1", "9", "1e999", "00", "18446744073709551616", "{", "}", "[",
                                  "]", ",", ":", " ", "\t", "\n", "\r", "\f", "\x01", "\x7F", "\x80", "\xC0", "\xC3",
                                  "\xED\xA0\x80", "\xEF\xBB\xBF", "\xF4\x90", "\xE0\x80", "\xE2\x82\xAC", "true",
                                  "nul", "fals", "x", "/", "b", "\"a\": 1,", "[[[[", "]]]]"};
    t.push_back(std::string(1, '\0'));
    return t;
}

// Shipped texts without their byte-order mark, as the readers see them.
std::vector<std::string> ShippedTexts() {
    std::vector<std::string> texts;
    for (const std::string& text : stage_fixtures::DataFileTexts())
        texts.emplace_back(DataManager::StripByteOrderMark(text));
    return texts;
}

} // namespace

TEST(JsonReaderTest, ReadsAnyTextAsTheLibrary) {
    const std::vector<std::string> edges = EdgeTexts();
    // A copy, because edges must stay as it is to serve as the stock for the mutants while texts
    // grows.
    std::vector<std::string> texts = edges;
    std::vector<std::string> unpacked;
    // Shipped texts may be packed, which plain JSON readers don't understand, so they are unpacked
    // before being compared or mutated here.
    for (const std::string& text : ShippedTexts()) unpacked.push_back(DataManager::UnContraction(text));
    texts.insert(texts.end(), unpacked.begin(), unpacked.end());
    for (std::string& t : Mutants(edges, JsonTokens(), 30000, 11)) texts.push_back(std::move(t));
    for (std::string& t : Mutants(unpacked, JsonTokens(), 1500, 12)) texts.push_back(std::move(t));
    for (const std::string& text : texts) {
        // ASSERT stops at the first difference, so one fault doesn't report itself for thousands
        // of mutants.
        ASSERT_EQ(Outcome([&] { return JsonFields::Parse(text); }),
                  Outcome([&] { return JsonFields::ParseByLibrary(text); }))
            << text.substr(0, 300);
    }
}

TEST(JsonReaderTest, ReadsPackedStageTextsAsTheirUnpackedForm) {
    std::vector<std::string> tokens = JsonTokens();
    // The packing marks join the JSON pieces, some of them inside quotes, where a mark could be
    // confused with the content of a string.
    for (const char* mark : {"*", "*7", "*8", ">", ">2", ">7", ">1", "^", "<", "^<>", "\"*\"", "\">3\""})
        tokens.push_back(mark);
    std::vector<std::string> texts = ShippedTexts();
    const std::vector<std::string> small = {"{*\"a\": >2[1,>7\"!\"*8]^<}", "[*2\"@\"]", ">{}>",
                                            "[1>52>8]", "{\"a\": \"x>y\"}", "[\"^\", \"<\"]"};
    texts.insert(texts.end(), small.begin(), small.end());
    for (std::string& t : Mutants(small, tokens, 20000, 13)) texts.push_back(std::move(t));
    for (std::string& t : Mutants(ShippedTexts(), tokens, 1500, 14)) texts.push_back(std::move(t));
    for (const std::string& text : texts) {
        ASSERT_EQ(Outcome([&] {
                      std::string why;
                      // This reader reports a refusal through an empty result and a reason.
                      // Throwing that reason brings it into the form Outcome expects, so it is
                      // compared word for word with the library's message for the unpacked text.
                      auto tree = DataManager::ParseStageText(text, why, true);
                      if (!tree) throw std::runtime_error(why);
                      return *tree;
                  }),
                  Outcome([&] { return JsonFields::ParseByLibrary(DataManager::UnContraction(text)); }))
            << text.substr(0, 300);
    }
}

// A shipped file the quick reader left to the library would be read right but slowly.
TEST(JsonReaderTest, ReadsEveryShippedFileItself) {
    for (const std::string& text : ShippedTexts()) {
        Json tree;
        const std::string unpacked = DataManager::UnContraction(text);
        // A file the library refuses is not JSON, so the quick reader has nothing to prove on it.
        if (Outcome([&] { return JsonFields::ParseByLibrary(unpacked); }).starts_with("refused")) continue;
        // The reader is asked twice: for the text with only its codes unpacked, where the
        // PackedStage layout handles the remaining marks, and then for the fully unpacked text.
        // Any verdict but Read would mean the library had to step in.
        EXPECT_EQ(JsonReader::Read(DataManager::UnpackCodes(text), tree, JsonReader::Layout::PackedStage),
                  JsonReader::Verdict::Read)
            << text.substr(0, 100);
        EXPECT_EQ(JsonReader::Read(unpacked, tree), JsonReader::Verdict::Read) << text.substr(0, 100);
    }
}
