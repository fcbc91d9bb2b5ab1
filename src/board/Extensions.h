#pragma once
#include "stages/EnumTable.h"

#include <type_traits>

// Cyclic stepping through an enumeration in its value order (the conveyor belt and the
// stage editor turn a ConveyerBeltDir with these).
struct Extensions {
    template <class T>
    static T Next(T value) {
        static_assert(std::is_enum_v<T>, "Argumnent {0} is not an Enum");
        const auto values = EnumEntries<T>();
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i].value == value) return values[(i + 1) % values.size()].value;
        return values[0].value;
    }

    template <class T>
    static T Before(T value) {
        static_assert(std::is_enum_v<T>, "Argumnent {0} is not an Enum");
        const auto values = EnumEntries<T>();
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i].value == value) return values[(i + values.size() - 1) % values.size()].value;
        return values[values.size() - 1].value;
    }
};
