#pragma once
#include "stages/EnumTable.h"

#include <type_traits>
#include <vector>

// The values of an enumeration in the order it declares them (its name table).
struct EnumUtil {
    template <class T>
    static std::vector<T> GetValues() {
        static_assert(std::is_enum_v<T>, "EnumUtil::GetValues needs an enumeration");
        std::vector<T> values;
        for (const auto& e : EnumEntries<T>()) values.push_back(e.value);
        return values;
    }
};
