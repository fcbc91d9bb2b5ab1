// The empty types and editor annotations have no behaviour to test; this keeps their
// headers compiling and their shapes as the stage editor will read them.
#include "board/ColliderFix.h"
#include "board/ExposePropertyAttribute.h"
#include "board/MinMaxRangeAttribute.h"
#include "board/aaa.h"

#include <type_traits>

namespace {
constexpr MinMaxRangeAttribute kRange{0.5f, 10.0f};
static_assert(kRange.minLimit == 0.5f && kRange.maxLimit == 10.0f);
static_assert(std::is_empty_v<ExposePropertyAttribute>);
static_assert(std::is_empty_v<aaa> && std::is_default_constructible_v<aaa>);
static_assert(std::is_base_of_v<engine::Component, ColliderFix>);
} // namespace
