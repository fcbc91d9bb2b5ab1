/*
 * Caches the record under sd_Key on first access; saving loads it first if needed.
 */
#include "stages/models/Chapter.h"

#include "stages/DataManager.h"

ChapterSD& Chapter::m_SD() {
    if (!_sd) _sd = DataManager::LoadFromPlayerPrefs<ChapterSD>(sd_Key).value_or(ChapterSD{});
    return *_sd;
}

void Chapter::SaveData() { DataManager::SaveToPlayerPrefs(sd_Key, m_SD()); }
