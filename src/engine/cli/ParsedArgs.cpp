/*
 * Looks up the options that CommandLine::Parse stored, by a linear search in the order given. The
 * pointers handed out lead into this object's own list and are good only while it lives and stays
 * unchanged.
 */
#include "engine/cli/ParsedArgs.h"

namespace engine::cli {

const OptionValue* ParsedArgs::Find(std::string_view name) const {
    // Backwards, so that the last of several values wins.
    for (auto it = values_.rbegin(); it != values_.rend(); ++it)
        if (it->name() == name) return &*it;
    return nullptr;
}

std::string ParsedArgs::Text(std::string_view name, std::string fallback) const {
    const OptionValue* v = Find(name);
    return v ? v->text : std::move(fallback);
}

int64_t ParsedArgs::Number(std::string_view name, int64_t fallback) const {
    const OptionValue* v = Find(name);
    // The fallback also serves an option that holds no numbers, such as a flag.
    return v && !v->numbers.empty() ? v->numbers[0] : fallback;
}

uint64_t ParsedArgs::Unsigned(std::string_view name, uint64_t fallback) const {
    const OptionValue* v = Find(name);
    // An option of another kind gives 0 here, not the fallback.
    return v ? v->unsignedValue : fallback;
}

std::vector<const OptionValue*> ParsedArgs::All(std::string_view name) const {
    std::vector<const OptionValue*> out;
    for (const OptionValue& v : values_)
        if (v.name() == name) out.push_back(&v);
    return out;
}

std::vector<const OptionValue*> ParsedArgs::Actions() const {
    std::vector<const OptionValue*> out;
    for (const OptionValue& v : values_)
        if (v.syntax->action) out.push_back(&v);
    return out;
}

} // namespace engine::cli
