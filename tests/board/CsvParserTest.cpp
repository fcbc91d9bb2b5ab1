#include "board/CsvParser.h"
#include "board/StreamTokenizer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(CsvParser, FieldsOfEveryEdgeCase) {
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},          // two commas in a row: an empty field
        {",a", {"", "a"}},
        {"a,b,", {"a", "b"}},               // an empty last field is left out
        {"\"a,b\",c", {"a,b", "c"}},        // a comma between quotes stays in its field
        {"'x,y',z", {"x,y", "z"}},          // single quotes quote too
        {"\"a\"\"b\",c", {"ab", "c"}},      // quotes only switch; none is kept
        {"\"a,b", {"a,b"}},                 // an unclosed quote runs to the end
        {"", {}},
        {"ab\ncd", {"abcd"}},               // a line break ends no value
        {"a,b\nc,d", {"a", "bc", "d"}},
        {"\"1,\n2\",3", {"1,2", "3"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvParser(std::string(c.text)).All(), c.fields) << c.text;
        std::istringstream stream(c.text);
        EXPECT_EQ(CsvParser(stream).All(), c.fields) << c.text << " (as a stream)";
    }
}

TEST(CsvParser, TokensKeepTheQuoteCharacterAndCarryTextOverLines) {
    std::istringstream in("x,'y\"\nz");
    const std::vector<Token> expected = {{TokenType::Value, "x"}, {TokenType::Comma, ","}, {TokenType::Quote, "'"},
                                         {TokenType::Value, "y"}, {TokenType::Quote, "\""}, {TokenType::Value, "z"}};
    StreamTokenizer tokens(in);
    EXPECT_EQ(tokens.All(), expected);
    EXPECT_FALSE(tokens.Next()); // stays exhausted
}

} // namespace
