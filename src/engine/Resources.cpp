/*
 * Turns resource paths into files under a root folder and picks the folder for the player's data.
 * Each folder sits in a function-local static that is filled on first use and then kept, so later
 * changes to the environment variables go unseen. SetRoot and Override replace the stored value at
 * any time; storing an empty path makes the next read choose again. LoadText goes through Resolve,
 * which asks Root.
 */
#include "engine/Resources.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::filesystem::path& RootSlot() {
    static std::filesystem::path root;
    return root;
}
std::filesystem::path& DataSlot() {
    static std::filesystem::path dir;
    return dir;
}
} // namespace

namespace Resources {
std::filesystem::path Root() {
    auto& root = RootSlot();
    if (root.empty()) {
        if (const char* env = std::getenv("MATCH3_RESOURCES"); env && *env)
            root = env;
        else
            root = std::filesystem::path(MATCH3_SOURCE_DIR) / "resources";
    }
    return root;
}

void SetRoot(const std::filesystem::path& root) { RootSlot() = root; }

std::optional<std::filesystem::path> Resolve(std::string_view path) {
    // Resource paths are relative and never climb out of the root.
    std::filesystem::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    // Compares whole path components, so a name such as "a..b" passes.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    const auto base = Root() / rel;
    std::error_code ec;
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (const char* ext : {".txt", ".json", ".bytes"}) {
        auto candidate = base;
        // Appends to the full name and replaces nothing: "Stage/1.5" is tried as "Stage/1.5.txt".
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets only the failbit of ss, so the result is an empty string, not nullopt.
    ss << in.rdbuf();
    return ss.str();
}
} // namespace Resources

namespace DataPath {
std::filesystem::path Get() {
    auto& dir = DataSlot();
    if (dir.empty()) {
        if (const char* env = std::getenv("MATCH3_DATA_DIR"); env && *env) {
            dir = env;
        } else if (char* pref = SDL_GetPrefPath("match3", "match3")) {
            dir = pref;
            // SDL allocated the string, and dir already holds its own copy.
            SDL_free(pref);
        } else {
            dir = std::filesystem::temp_directory_path() / "match3";
        }
        // A failed creation is ignored here; the path is still stored and returned.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
    }
    return dir;
}

void Override(const std::filesystem::path& dir) {
    DataSlot() = dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
}
} // namespace DataPath

} // namespace engine
