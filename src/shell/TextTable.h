#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// How the game's text tables are written, and nothing else:
// - the text is split at every line feed; a carriage return before it stays in the line;
// - there is no header; reading stops at the first empty line or at the end of the text;
// - a line is split at every "|"; fields are taken by position and extra fields are ignored;
// - an int field is a decimal integer with an optional sign and may carry white space
//   (a carriage return included) on either side; text fields are kept exactly as written.
// A field that is missing or not a number raises TextTable::FormatError, which the loaders
// catch at their boundary.
class TextTable {
public:
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The table's lines, up to the first empty one.
    static std::vector<std::string_view> Lines(std::string_view text);
    static std::vector<std::string_view> Fields(std::string_view line);
    static int ToInt(std::string_view field);

    // One line, split, with typed reads by column.
    class Row {
    public:
        explicit Row(std::string_view line) : fields_(Fields(line)) {}
        int Int(size_t column) const { return ToInt(Field(column)); }
        std::string Text(size_t column) const { return std::string(Field(column)); }
        size_t size() const { return fields_.size(); }

    private:
        std::string_view Field(size_t column) const;
        std::vector<std::string_view> fields_;
    };
};
