#pragma once
#include "stages/MissionType.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The goal family of every campaign stage, keyed by the stage number in decimal ("7").
// Entries keep the file's order.
class WorldData {
public:
    nlohmann::ordered_map<std::string, MissionType> m_DicMissionType;

    std::optional<MissionType> Find(int stage) const;
    void Set(int stage, MissionType type);
};

void to_json(nlohmann::ordered_json& j, const WorldData& v);
void from_json(const nlohmann::ordered_json& j, WorldData& v);
