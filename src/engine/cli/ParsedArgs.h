#pragma once
#include "engine/cli/CommandSyntax.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::cli {

// One option as given: its table row, its text and the numbers read from it.
struct OptionValue {
    const OptionSyntax* syntax = nullptr;
    std::string text;
    std::vector<int64_t> numbers; // Number: one; Numbers: `count`
    uint64_t unsignedValue = 0;   // Unsigned

    std::string_view name() const { return syntax->name; }
    int64_t number(size_t i = 0) const { return numbers.at(i); }
};

// The options and operands of one command line, in the order given. The option table the
// command was parsed with must outlive it.
class ParsedArgs {
public:
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The option's value when given (the last one of a repeatable option), else nullptr.
    const OptionValue* Find(std::string_view name) const;
    std::string Text(std::string_view name, std::string fallback = {}) const;
    int64_t Number(std::string_view name, int64_t fallback) const;
    uint64_t Unsigned(std::string_view name, uint64_t fallback) const;
    // Every value of one option, in order.
    std::vector<const OptionValue*> All(std::string_view name) const;
    // Every action option, in the order given.
    std::vector<const OptionValue*> Actions() const;
    const std::vector<OptionValue>& Values() const { return values_; }
    const std::vector<std::string>& Operands() const { return operands_; }

private:
    friend class CommandLine;
    std::vector<OptionValue> values_;
    std::vector<std::string> operands_;
};

} // namespace engine::cli
