#pragma once
#include "board/Token.h"

#include <deque>
#include <istream>
#include <optional>
#include <string>
#include <vector>

// Splits a text reader's lines into tokens: each comma and each quote (double or single)
// is a token of its own, the text between them a Value token. A line break ends no value:
// text pending at the end of a line goes on with the next line; text still pending at the
// end of the reader is the last Value token.
class StreamTokenizer {
public:
    explicit StreamTokenizer(std::istream& reader) : _reader(reader) {}

    // The next token, none once the reader is exhausted.
    std::optional<Token> Next();
    // Every token that is left.
    std::vector<Token> All();

private:
    std::istream& _reader;
    std::deque<Token> ready_;
    std::string pending_;
    bool done_ = false;
};
