/*
 * Numbers the steps of a turn from 0 to 12 and pairs each with its spelling. MatchManager keys its
 * step map by these values and std::map sorts by key, so renumbering changes the order in which
 * that map is walked.
 */
#pragma once
#include "stages/EnumTable.h"

// The steps of the turn pipeline, in table order.
enum class StepType : int {
    Wait = 0,
    Shuffling = 1,
    Matching = 2,
    TimeBomb = 3,
    IceCream = 4,
    ConveyerBelt = 5,
    Chameleon = 6,
    MagicColor = 7,
    BearJump = 8,
    BearSpawn = 9,
    Mission = 10,
    Clear = 11,
    Fail = 12,
};

// A new step needs a row here too, since the enum alone adds no name to the table.
template <>
struct EnumTraits<StepType> {
    static constexpr EnumEntry<StepType> entries[] = {
        {"Wait", StepType::Wait},           {"Shuffling", StepType::Shuffling},
        {"Matching", StepType::Matching},   {"TimeBomb", StepType::TimeBomb},
        {"IceCream", StepType::IceCream},   {"ConveyerBelt", StepType::ConveyerBelt},
        {"Chameleon", StepType::Chameleon}, {"MagicColor", StepType::MagicColor},
        {"BearJump", StepType::BearJump},   {"BearSpawn", StepType::BearSpawn},
        {"Mission", StepType::Mission},     {"Clear", StepType::Clear},
        {"Fail", StepType::Fail},
    };
};

M3_ENUM_NAMES(StepType)
