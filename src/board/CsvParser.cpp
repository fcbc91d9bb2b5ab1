/*
 * Turns a stream of tokens into fields: Next gathers text in field_ until a comma outside quotes
 * or the end of the input closes it, and All drains Next.
 */
#include "board/CsvParser.h"

#include <stdexcept>

CsvParser::CsvParser(std::istream& stream) : _tokenizer(stream) {}

// ownText_ is declared before _tokenizer, so the stream exists by the time the tokenizer is bound
// to it.
CsvParser::CsvParser(std::string text)
    : ownText_(std::make_unique<std::istringstream>(std::move(text))), _tokenizer(*ownText_) {}

std::optional<std::string> CsvParser::Next() {
    while (!done_) {
        std::optional<Token> t = _tokenizer.Next();
        if (!t) {
            done_ = true;
            if (field_.empty()) return std::nullopt;
            return std::move(field_);
        }
        switch (t->Type) {
        case TokenType::Comma:
            if (inQuotes_) {
                field_ += ",";
                break;
            }
            {
                std::string out = std::move(field_);
                field_.clear();
                return out;
            }
        // The quote state outlives a single call, so an unclosed quote makes later commas part of
        // the field.
        case TokenType::Quote: inQuotes_ = !inQuotes_; break;
        case TokenType::Value: field_ += t->Value; break;
        default:
            throw std::logic_error("Unknown token type: " + std::to_string(static_cast<int>(t->Type)));
        }
    }
    return std::nullopt;
}

std::vector<std::string> CsvParser::All() {
    std::vector<std::string> out;
    while (auto f = Next()) out.push_back(std::move(*f));
    return out;
}
