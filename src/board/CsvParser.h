#pragma once
#include "board/StreamTokenizer.h"

#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The fields of comma-separated values, one text each, in order: a comma between quotes
// belongs to its field, two commas in a row give an empty field, and a last field that is
// empty is left out. The quotes themselves are not part of a field.
class CsvParser {
public:
    // Reads the stream as text; it must outlive the parser.
    explicit CsvParser(std::istream& stream);
    explicit CsvParser(std::string text);

    // The next field, none at the end.
    std::optional<std::string> Next();
    std::vector<std::string> All();

private:
    std::unique_ptr<std::istringstream> ownText_;
    StreamTokenizer _tokenizer;
    std::string field_;
    bool inQuotes_ = false;
    bool done_ = false;
};
