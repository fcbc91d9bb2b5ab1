#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The key-value preferences store of the player, kept in an SQLite file.
// Reads come from memory; writes are buffered and reach the file only at Save (or Close),
// all pending changes in one transaction, so a crash keeps either the old or the new
// state of every key and never half a record. Main thread only.
// Failures are never silent: each logs a line. A file that is no readable store (garbage,
// truncated, another table) is renamed "<file>.damaged-YYYYmmdd-HHMMSS" (UTC) and a fresh
// store started, so the next save lands. One process a store: the open store holds an
// flock on "<file>.lock"; a second process waits two seconds, then keeps its preferences
// in memory and saves nothing (InUseElsewhere), never writing over the first.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Opens (or creates) the store file; a store still open is closed first (which saves).
    // ":memory:" keeps a store in memory for the run. False when the file cannot be used
    // (in use elsewhere, no folder to write in, locked): the store then works in memory
    // only and leaves the file untouched.
    static bool Open(const std::filesystem::path& file);
    // The last Open was refused because another process has the store open.
    static bool InUseElsewhere();
    // Saves what is pending and closes the file. The next use opens the default file.
    static void Close();
    // DataPath::Get() / "prefs.db".
    static std::filesystem::path DefaultPath();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetLong(const std::string& key, int64_t value);
    static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes every pending change in one transaction. False (and the changes stay pending
    // for the next Save) when the file refuses them.
    static bool Save();
};

} // namespace engine
