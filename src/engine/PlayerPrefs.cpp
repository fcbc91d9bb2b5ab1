#include "engine/PlayerPrefs.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <sqlite3.h>

#include <limits>
#include <map>
#include <optional>

namespace engine {
namespace {

// Integers (32- and 64-bit alike), floats and strings are kept apart, so reading a key
// as another kind gives the caller's default, as the phone engine's store did.
enum class Kind : int { Integer = 0, Float = 1, String = 2 };

struct Entry {
    Kind kind = Kind::Integer;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

class Store {
public:
    ~Store() { Close(); }

    bool Open(const std::filesystem::path& file) {
        Close();
        opened_ = true;
        if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            Fail("cannot open " + file.string());
            return false;
        }
        sqlite3_busy_timeout(db_, 2000);
        if (!Exec("PRAGMA synchronous=FULL") ||
            !Exec("CREATE TABLE IF NOT EXISTS prefs (name TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") ||
            !LoadAll()) {
            Fail(file.string() + " is not a preferences store");
            return false;
        }
        return true;
    }

    void Close() {
        if (db_) {
            Save();
            sqlite3_close(db_);
            db_ = nullptr;
        }
        values_.clear();
        pending_.clear();
        clearAll_ = false;
        opened_ = false;
    }

    void EnsureOpen() {
        if (!opened_) Open(PlayerPrefs::DefaultPath());
    }

    const Entry* Find(const std::string& key) {
        EnsureOpen();
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    void Put(const std::string& key, Entry entry) {
        EnsureOpen();
        values_[key] = entry;
        pending_[key] = std::move(entry);
    }

    void Remove(const std::string& key) {
        EnsureOpen();
        values_.erase(key);
        pending_[key] = std::nullopt;
    }

    void RemoveAll() {
        EnsureOpen();
        values_.clear();
        pending_.clear();
        clearAll_ = true;
    }

    bool Save() {
        if (!db_) return !opened_;
        if (pending_.empty() && !clearAll_) return true;
        if (!Exec("BEGIN IMMEDIATE")) return false;
        bool ok = true;
        if (clearAll_) ok = Exec("DELETE FROM prefs");
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* erase = nullptr;
        ok = ok && Prepare("INSERT OR REPLACE INTO prefs (name, kind, value) VALUES (?1, ?2, ?3)", &upsert) &&
             Prepare("DELETE FROM prefs WHERE name = ?1", &erase);
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            const auto& [key, entry] = *it;
            sqlite3_stmt* stmt = entry ? upsert : erase;
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (entry) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(entry->kind));
                switch (entry->kind) {
                case Kind::Integer: sqlite3_bind_int64(stmt, 3, entry->integer); break;
                case Kind::Float: sqlite3_bind_double(stmt, 3, entry->real); break;
                case Kind::String:
                    sqlite3_bind_text(stmt, 3, entry->text.data(), static_cast<int>(entry->text.size()),
                                      SQLITE_TRANSIENT);
                    break;
                }
            }
            ok = sqlite3_step(stmt) == SQLITE_DONE;
        }
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        if (ok) ok = Exec("COMMIT");
        if (!ok) {
            LogError(std::string("PlayerPrefs: save failed: ") + sqlite3_errmsg(db_));
            Exec("ROLLBACK");
            return false;
        }
        pending_.clear();
        clearAll_ = false;
        return true;
    }

private:
    void Fail(const std::string& why) {
        LogError("PlayerPrefs: " + why + "; keeping preferences in memory only");
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        values_.clear();
    }

    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool Prepare(const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) == SQLITE_OK;
    }

    bool LoadAll() {
        sqlite3_stmt* stmt = nullptr;
        if (!Prepare("SELECT name, kind, value FROM prefs", &stmt)) return false;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            std::string key(name ? name : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            Entry entry;
            switch (sqlite3_column_int(stmt, 1)) {
            case static_cast<int>(Kind::Integer):
                entry.kind = Kind::Integer;
                entry.integer = sqlite3_column_int64(stmt, 2);
                break;
            case static_cast<int>(Kind::Float):
                entry.kind = Kind::Float;
                entry.real = sqlite3_column_double(stmt, 2);
                break;
            case static_cast<int>(Kind::String): {
                entry.kind = Kind::String;
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                entry.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
                break;
            }
            default:
                continue; // a row of a kind this build does not know is left alone
            }
            values_[std::move(key)] = std::move(entry);
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    }

    sqlite3* db_ = nullptr;
    bool opened_ = false;
    bool clearAll_ = false;
    std::map<std::string, Entry> values_;
    std::map<std::string, std::optional<Entry>> pending_;
};

Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) { return TheStore().Open(file); }
void PlayerPrefs::Close() { TheStore().Close(); }
std::filesystem::path PlayerPrefs::DefaultPath() { return DataPath::Get() / "prefs.db"; }

void PlayerPrefs::SetInt(const std::string& key, int value) { SetLong(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Entry* e = TheStore().Find(key);
    if (!e || e->kind != Kind::Integer) return defaultValue;
    if (e->integer < std::numeric_limits<int>::min() || e->integer > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(e->integer);
}

void PlayerPrefs::SetLong(const std::string& key, int64_t value) {
    Entry e;
    e.kind = Kind::Integer;
    e.integer = value;
    TheStore().Put(key, std::move(e));
}

int64_t PlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
    const Entry* e = TheStore().Find(key);
    return e && e->kind == Kind::Integer ? e->integer : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Entry e;
    e.kind = Kind::Float;
    e.real = value;
    TheStore().Put(key, std::move(e));
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const Entry* e = TheStore().Find(key);
    return e && e->kind == Kind::Float ? static_cast<float>(e->real) : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Entry e;
    e.kind = Kind::String;
    e.text = value;
    TheStore().Put(key, std::move(e));
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Entry* e = TheStore().Find(key);
    return e && e->kind == Kind::String ? e->text : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return TheStore().Find(key) != nullptr; }
void PlayerPrefs::DeleteKey(const std::string& key) { TheStore().Remove(key); }
void PlayerPrefs::DeleteAll() { TheStore().RemoveAll(); }
bool PlayerPrefs::Save() {
    TheStore().EnsureOpen();
    return TheStore().Save();
}

} // namespace engine
