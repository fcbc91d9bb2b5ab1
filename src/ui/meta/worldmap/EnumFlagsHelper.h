#pragma once
#include <type_traits>

// Bit sets over flag enumerations stored as int.
namespace EnumFlagsHelper {
template <class E>
bool IsSet(E flags, E flag) {
    using U = std::underlying_type_t<E>;
    return (static_cast<U>(flags) & static_cast<U>(flag)) != 0;
}
template <class E>
void Set(E& flags, E flag) {
    using U = std::underlying_type_t<E>;
    flags = static_cast<E>(static_cast<U>(flags) | static_cast<U>(flag));
}
} // namespace EnumFlagsHelper
