#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The application's packed resources, reached by path ("Data/Stage/1", "Table/4_daily_reward").
// A path names a file under the resource root with or without its extension (.txt, .json,
// .bytes are tried in that order), as the phone engine's resource loader did.
namespace Resources {
// The root: MATCH3_RESOURCES if set, else the project's resources/ folder.
std::filesystem::path Root();
void SetRoot(const std::filesystem::path& root);
std::optional<std::filesystem::path> Resolve(std::string_view path);
// The file's bytes, or nothing when no such resource exists.
std::optional<std::string> LoadText(std::string_view path);
} // namespace Resources

// The persistent data folder of the player (SDL's pref path unless overridden, for tests).
namespace DataPath {
std::filesystem::path Get();
void Override(const std::filesystem::path& dir);
} // namespace DataPath

} // namespace engine
