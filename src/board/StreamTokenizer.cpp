/*
 * Cuts text into tokens on demand, reading further lines only while no finished token is queued.
 */
#include "board/StreamTokenizer.h"

std::optional<Token> StreamTokenizer::Next() {
    std::string line;
    while (ready_.empty() && !done_) {
        if (!std::getline(_reader, line)) {
            done_ = true;
            if (!pending_.empty()) ready_.emplace_back(TokenType::Value, std::move(pending_));
            pending_.clear();
            break;
        }
        // An empty field gives no Value token: "a,,b" comes out as Value, Comma, Comma, Value.
        for (const char c : line) {
            const bool quote = c == '"' || c == '\'';
            if (!quote && c != ',') {
                pending_ += c;
                continue;
            }
            if (!pending_.empty()) ready_.emplace_back(TokenType::Value, std::move(pending_));
            // A moved-from string has unspecified contents, so it is emptied before more text is
            // appended.
            pending_.clear();
            if (quote) ready_.emplace_back(TokenType::Quote, std::string(1, c));
            else ready_.emplace_back(TokenType::Comma, ",");
        }
    }
    if (ready_.empty()) return std::nullopt;
    Token t = std::move(ready_.front());
    ready_.pop_front();
    return t;
}

std::vector<Token> StreamTokenizer::All() {
    std::vector<Token> out;
    while (auto t = Next()) out.push_back(std::move(*t));
    return out;
}
