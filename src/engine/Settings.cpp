/*
 * Keeps one JSON document in memory and answers typed lookups in it by path. The first lookup
 * loads the file through All, unless Load or Set has filled the slot before; the getters walk down
 * with Find and copy the value out. A missing file, a missing key or another type ends in the
 * caller's fallback.
 */
#include "engine/Settings.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace engine::Settings {
namespace {
std::optional<nlohmann::json>& Slot() {
    static std::optional<nlohmann::json> values;
    return values;
}

// For "store/salt" the first turn looks up store and moves start to 6; the second finds no slash,
// looks up salt and stops.
const nlohmann::json* Find(const std::string& path) {
    const nlohmann::json* node = &All();
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string key = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}
} // namespace

void Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        LogError("settings: cannot open " + file.string());
        // An empty object still fills the slot, so All does not try the file again at the next
        // lookup.
        Slot() = nlohmann::json::object();
        return;
    }
    try {
        Slot() = nlohmann::json::parse(in);
    } catch (const std::exception&) {
        LogError("settings: " + file.string() + " is not valid JSON");
        Slot() = nlohmann::json::object();
    }
}

void Set(nlohmann::json values) { Slot() = std::move(values); }

const nlohmann::json& All() {
    if (!Slot()) {
        const char* env = std::getenv("MATCH3_SETTINGS");
        Load(env && *env ? std::filesystem::path(env)
                         : std::filesystem::path(MATCH3_SOURCE_DIR) / "config" / "settings.json");
    }
    return *Slot();
}

std::string GetString(const std::string& path, const std::string& fallback) {
    const auto* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}
int GetInt(const std::string& path, int fallback) {
    const auto* v = Find(path);
    // A number written as 3.0 or in quotes is not an integer here and gives the fallback.
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}
bool GetBool(const std::string& path, bool fallback) {
    const auto* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

} // namespace engine::Settings
