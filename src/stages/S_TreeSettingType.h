#pragma once
#include "stages/EnumTable.h"

// Row of the tree weight table a stage's tree panels use.
enum class S_TreeSettingType : int {
    Basic = 0,
    Easy = 1,
    Normal = 2,
    Hard = 3,
    Last_Test = 4,
};

template <>
struct EnumTraits<S_TreeSettingType> {
    static constexpr EnumEntry<S_TreeSettingType> entries[] = {
        {"Basic", S_TreeSettingType::Basic},
        {"Easy", S_TreeSettingType::Easy},
        {"Normal", S_TreeSettingType::Normal},
        {"Hard", S_TreeSettingType::Hard},
        {"Last_Test", S_TreeSettingType::Last_Test},
    };
};

M3_ENUM_NAMES(S_TreeSettingType)
