/*
 * Numbers the weight rows a stage can choose from and pairs each with its name. The number is the
 * row index in the MysteryData table, so changing one makes a stage draw from other weights.
 */
#pragma once
#include "stages/EnumTable.h"

// Row of the mystery weight table a stage uses.
enum class MysterySettingType : int {
    Mystery_Basic = 0,
    Mystery_Easy = 1,
    Mystery_Normal = 2,
    Mystery_Hard = 3,
    Mystery_Candy = 4,
    Mystery_Special = 5,
    Mystery_Icecream = 6,
    Mystery_IceCreamCreator = 7,
    Mystery_Bear = 8,
    // The ten values 0 to 9 fill MysteryData::RowCount exactly; an eleventh would point past the
    // table until that constant grows too.
    Mystery_Last_Test = 9,
};

template <>
struct EnumTraits<MysterySettingType> {
    static constexpr EnumEntry<MysterySettingType> entries[] = {
        {"Mystery_Basic", MysterySettingType::Mystery_Basic},
        {"Mystery_Easy", MysterySettingType::Mystery_Easy},
        {"Mystery_Normal", MysterySettingType::Mystery_Normal},
        {"Mystery_Hard", MysterySettingType::Mystery_Hard},
        {"Mystery_Candy", MysterySettingType::Mystery_Candy},
        {"Mystery_Special", MysterySettingType::Mystery_Special},
        {"Mystery_Icecream", MysterySettingType::Mystery_Icecream},
        {"Mystery_IceCreamCreator", MysterySettingType::Mystery_IceCreamCreator},
        {"Mystery_Bear", MysterySettingType::Mystery_Bear},
        {"Mystery_Last_Test", MysterySettingType::Mystery_Last_Test},
    };
};

M3_ENUM_NAMES(MysterySettingType)
