#pragma once
#include "stages/Stage.h"
#include "stages/models/ChapterSD.h"

#include <optional>
#include <string>
#include <vector>

// A chapter of the older campaign model; unused like Theme.
class Chapter {
public:
    ChapterSD& m_SD();
    void set_m_SD(const ChapterSD& value) { _sd = value; }
    void SaveData();

    std::string sd_Key;
    std::optional<ChapterSD> _sd;
    std::vector<Stage> m_ListStage;
};
