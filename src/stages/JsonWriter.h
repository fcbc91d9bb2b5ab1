#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

// The JSON writer of our records. The pretty layout is part of the stage file format (the
// packing relies on it), so it is written here rather than left to the library:
// one tab per level, CR LF line breaks, an object or array value opened on its own line
// two levels deeper than its field, "[]" and "{}" for empty ones, and object fields whose
// value is null or an empty string left out.
class JsonWriter {
public:
    JsonWriter() = delete;

    static std::string Pretty(const nlohmann::ordered_json& value);
    // Compact form with the same fields left out.
    static std::string Compact(const nlohmann::ordered_json& value);
};
