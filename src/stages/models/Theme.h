#pragma once
#include "stages/MissionType.h"
#include "stages/models/ThemeData.h"

#include <optional>
#include <string>
#include <vector>

// A theme of a campaign laid out in themes; an older model the game no longer uses. Its
// record loads lazily from the encrypted store under sd_Key.
class Theme {
public:
    // The held record; loaded from the store (or made fresh, unsaved) on first read.
    ThemeData& m_SD();
    void set_m_SD(const ThemeData& value) { _sd = value; }
    void SaveData();

    std::string sd_Key;
    std::optional<ThemeData> _sd;
    std::vector<MissionType> listMissionType;
};
