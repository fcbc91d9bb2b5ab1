/*
 * Caches the record under sd_Key on first access; saving loads it first if needed.
 */
#include "stages/models/Theme.h"

#include "stages/DataManager.h"

ThemeData& Theme::m_SD() {
    if (!_sd) _sd = DataManager::LoadFromPlayerPrefs<ThemeData>(sd_Key).value_or(ThemeData{});
    return *_sd;
}

void Theme::SaveData() { DataManager::SaveToPlayerPrefs(sd_Key, m_SD()); }
