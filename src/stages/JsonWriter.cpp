/*
 * Turns a JSON tree into text in two layouts that drop the same object fields, since both ask
 * Omitted. Pretty walks the tree with Write, appending to one string and laying out brackets and
 * line breaks itself. Compact first copies the tree through Pruned and leaves the text to the
 * library's dump.
 */
#include "stages/JsonWriter.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

bool Omitted(const ordered_json& v) { return v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty()); }

void Indent(std::string& out, int level) {
    out += "\r\n";
    out.append(static_cast<size_t>(level), '\t');
}

// A string of printable ASCII without quotes or backslashes is written as it is, which is
// what the library's dump writes for it; anything else goes through the dump.
bool WritePlainString(std::string& out, const std::string& s) {
    // Bytes from 0x80 up fail this test whether char is signed (they are negative, so below 0x20)
    // or unsigned (they are above 0x7E).
    for (const char c : s)
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
    out += '"';
    out += s;
    out += '"';
    return true;
}

void Key(std::string& out, const std::string& key) {
    // With the replace handler, invalid UTF-8 comes out as U+FFFD; the default handler would
    // throw.
    if (!WritePlainString(out, key))
        out += ordered_json(key).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void Scalar(std::string& out, const ordered_json& v) {
    switch (v.type()) {
    case ordered_json::value_t::number_integer: out += std::to_string(v.get<int64_t>()); return;
    case ordered_json::value_t::number_unsigned: out += std::to_string(v.get<uint64_t>()); return;
    case ordered_json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
    case ordered_json::value_t::string:
        if (WritePlainString(out, v.get_ref<const std::string&>())) return;
        break;
    default: break;
    }
    out += v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// The caller has already indented the line the value starts on, and `level` is that line's depth.
// From level 0, a field gets 1 tab, the bracket of its array value 2, the elements 3 and the
// closing bracket 2 again.
void Write(std::string& out, const ordered_json& v, int level) {
    if (v.is_object()) {
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (Omitted(it.value())) continue;
            out += first ? "{" : ",";
            first = false;
            Indent(out, level + 1);
            Key(out, it.key());
            out += ": ";
            if (it.value().is_structured()) {
                Indent(out, level + 2);
                Write(out, it.value(), level + 2);
            } else {
                Scalar(out, it.value());
            }
        }
        // The brace is opened by the first field kept, so an object whose fields were all omitted
        // also ends up here.
        if (first) {
            out += "{}";
            return;
        }
        Indent(out, level);
        out += "}";
    } else if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += "[";
        bool first = true;
        for (const auto& element : v) {
            if (!first) out += ",";
            first = false;
            Indent(out, level + 1);
            Write(out, element, level + 1);
        }
        Indent(out, level);
        out += "]";
    } else {
        Scalar(out, v);
    }
}

ordered_json Pruned(const ordered_json& v) {
    if (v.is_object()) {
        ordered_json out = ordered_json::object();
        for (auto it = v.begin(); it != v.end(); ++it)
            if (!Omitted(it.value())) out[it.key()] = Pruned(it.value());
        return out;
    }
    if (v.is_array()) {
        // Elements are kept even when null or empty, so the positions in the array do not shift.
        ordered_json out = ordered_json::array();
        for (const auto& e : v) out.push_back(Pruned(e));
        return out;
    }
    return v;
}

} // namespace

std::string JsonWriter::Pretty(const ordered_json& value) {
    std::string out;
    Write(out, value, 0);
    return out;
}

std::string JsonWriter::Compact(const ordered_json& value) {
    return Pruned(value).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}
