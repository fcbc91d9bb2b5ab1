/*
 * Reads a record without fields from the resources and writes it as an empty JSON object.
 */
#include "stages/models/Data.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "stages/DataManager.h"

#include <nlohmann/json.hpp>

std::optional<Data> Data::Instance() {
    constexpr const char* path = "Data/Data";
    // Checked first so that a missing resource gets its own log line and the loader is not run.
    if (!engine::Resources::Resolve(path)) {
        engine::LogError(std::string("Data: no resource ") + path);
        return std::nullopt;
    }
    return DataManager::LoadFromResource<Data>(path);
}

void to_json(nlohmann::ordered_json& j, const Data&) { j = nlohmann::ordered_json::object(); }
void from_json(const nlohmann::ordered_json&, Data&) {}
