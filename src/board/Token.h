#pragma once
#include "board/TokenType.h"

#include <string>
#include <utility>

// One token of the comma-separated-values reader: a comma, a quote character or a run of
// other text.
class Token {
public:
    Token(TokenType type, std::string value) : Type(type), Value(std::move(value)) {}

    TokenType Type;
    std::string Value;

    bool operator==(const Token&) const = default;
};
