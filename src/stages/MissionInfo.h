#pragma once
#include "stages/MissionKind.h"
#include "stages/MissionType.h"

// One goal: a goal is reached once its count is 0 or less.
struct MissionInfo {
    MissionType type = MissionType::OrderN;
    MissionKind kind = MissionKind::None;
    int count = 0;

    void Copy(const MissionInfo& other) {
        type = other.type;
        kind = other.kind;
        count = other.count;
    }

    bool operator==(const MissionInfo&) const = default;
};
