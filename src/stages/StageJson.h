#pragma once
#include "stages/Stage.h"

#include <nlohmann/json_fwd.hpp>

// JSON form of the stage record and its parts, fields in the stage file's order.
void to_json(nlohmann::ordered_json& j, const PanelData& v);
void from_json(const nlohmann::ordered_json& j, PanelData& v);
void to_json(nlohmann::ordered_json& j, const Pannels& v);
void from_json(const nlohmann::ordered_json& j, Pannels& v);
void to_json(nlohmann::ordered_json& j, const MissionInfo& v);
void from_json(const nlohmann::ordered_json& j, MissionInfo& v);
void to_json(nlohmann::ordered_json& j, const Stage& v);
void from_json(const nlohmann::ordered_json& j, Stage& v);
