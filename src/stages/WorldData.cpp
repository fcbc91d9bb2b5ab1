/*
 * Keeps the mission type of each stage under a text key and converts the map to and from a JSON
 * object nested in m_DicMissionType.
 */
#include "stages/WorldData.h"

#include "stages/JsonFields.h"

std::optional<MissionType> WorldData::Find(int stage) const {
    // The key has no padding, so stage 7 finds "7" but not "07".
    auto it = m_DicMissionType.find(std::to_string(stage));
    if (it == m_DicMissionType.end()) return std::nullopt;
    return it->second;
}

void WorldData::Set(int stage, MissionType type) { m_DicMissionType[std::to_string(stage)] = type; }

void to_json(nlohmann::ordered_json& j, const WorldData& v) {
    nlohmann::ordered_json dic = nlohmann::ordered_json::object();
    for (const auto& [key, type] : v.m_DicMissionType) dic[key] = JsonFields::Write(type);
    j = nlohmann::ordered_json::object();
    j["m_DicMissionType"] = std::move(dic);
}

void from_json(const nlohmann::ordered_json& j, WorldData& v) {
    auto it = j.find("m_DicMissionType");
    // A missing or null field leaves v as it was; another kind of value throws.
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) throw JsonFields::ReadError(".m_DicMissionType: expected an object");
    // Filled apart from v, so a throw on one entry leaves the old map whole.
    nlohmann::ordered_map<std::string, MissionType> dic;
    for (auto e = it->begin(); e != it->end(); ++e) {
        MissionType type = MissionType::OrderN;
        JsonFields::Field(*it, e.key().c_str(), type);
        dic[e.key()] = type;
    }
    v.m_DicMissionType = std::move(dic);
}
