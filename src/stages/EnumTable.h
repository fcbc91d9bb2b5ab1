#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// Name <-> value tables of the stage enumerations. The JSON of a stage names its values,
// and the packed stage file codes each value by its position in the value-sorted list, so
// every table lists its values in ascending numeric order.
template <typename E>
struct EnumEntry {
    const char* name;
    E value;
};

// Specialised next to each enumeration with `static constexpr EnumEntry<E> entries[]`.
template <typename E>
struct EnumTraits;

template <typename E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
    return std::span<const EnumEntry<E>>(EnumTraits<E>::entries);
}

template <typename E>
constexpr bool EnumTableSorted() {
    const auto entries = EnumEntries<E>();
    for (size_t i = 1; i < entries.size(); ++i)
        if (static_cast<int>(entries[i - 1].value) >= static_cast<int>(entries[i].value)) return false;
    return true;
}

// The value's name; "" for a number outside the enumeration.
template <typename E>
constexpr const char* EnumName(E value) {
    for (const auto& e : EnumEntries<E>())
        if (e.value == value) return e.name;
    return "";
}

template <typename E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumEntries<E>())
        if (name == e.name) return e.value;
    return std::nullopt;
}

// Whether the number is one of the enumeration's values.
template <typename E>
constexpr bool EnumIsDefined(int number) {
    for (const auto& e : EnumEntries<E>())
        if (static_cast<int>(e.value) == number) return true;
    return false;
}

// The value's position in the sorted list (the stage file's code), -1 when not defined.
template <typename E>
constexpr int EnumPosition(E value) {
    const auto entries = EnumEntries<E>();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value == value) return static_cast<int>(i);
    return -1;
}

// Declares ToString(E) and <E>FromString(name) for one enumeration, after its table.
#define M3_ENUM_NAMES(E)                                                                  \
    static_assert(EnumTableSorted<E>(), #E " table must be in ascending order");          \
    inline const char* ToString(E value) { return EnumName(value); }                      \
    inline std::optional<E> E##FromString(std::string_view name) { return EnumFromName<E>(name); }
