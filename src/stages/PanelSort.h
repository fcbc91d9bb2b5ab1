/*
 * Gives six panel slots fixed numbers and a table of their text names, so a new slot needs both an
 * enumerator and a row in the table.
 */
#pragma once
#include "stages/EnumTable.h"

// Slot of a panel in the stage editor's palette.
enum class PanelSort : int {
    Default = 0,
    Bottom = 1,
    Floor = 2,
    Under = 3,
    Upper = 4,
    Top = 5,
};

template <>
struct EnumTraits<PanelSort> {
    static constexpr EnumEntry<PanelSort> entries[] = {
        {"Default", PanelSort::Default},
        {"Bottom", PanelSort::Bottom},
        {"Floor", PanelSort::Floor},
        {"Under", PanelSort::Under},
        {"Upper", PanelSort::Upper},
        {"Top", PanelSort::Top},
    };
};

M3_ENUM_NAMES(PanelSort)
