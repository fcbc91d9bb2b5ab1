#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

// The project's one settings file: config/settings.json, or the file MATCH3_SETTINGS names.
// Values in it (pass phrases, ids, addresses) are never logged.
namespace Settings {
const nlohmann::json& All();
// Reads a value by a slash-separated path ("store/salt"); the fallback when absent or of
// another type.
std::string GetString(const std::string& path, const std::string& fallback = "");
int GetInt(const std::string& path, int fallback = 0);
bool GetBool(const std::string& path, bool fallback = false);
// Replaces what is loaded (tests use their own values).
void Load(const std::filesystem::path& file);
void Set(nlohmann::json values);
} // namespace Settings

} // namespace engine
