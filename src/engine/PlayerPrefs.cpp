/*
 * Keeps the game's preferences in a map in memory, backed by an SQLite table. Opening takes a lock
 * file, checks the database and loads the whole table, so reads never touch the disk afterwards.
 * Changes go to the map at once and to a pending list, which Save writes in one transaction. If
 * the store cannot be used, the same calls keep working on the map alone and Save reports failure.
 * The public functions share one Store, which opens the default path on first use if nobody opened
 * another.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

namespace engine {
namespace {

// Integers (32- and 64-bit alike), floats and strings are kept apart, so reading a key
// as another kind gives the caller's default, as the phone engine's store did.
enum class Kind : int { Integer = 0, Float = 1, String = 2 };

// Just the field that matches kind carries the value; the others keep their defaults.
struct Entry {
    Kind kind = Kind::Integer;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

// With opened_ set and db_ null, the store runs in memory only. That state lasts until the next
// Open or Close, so a failed open is not retried on each access.
class Store {
public:
    ~Store() { Close(); }

    bool Open(const std::filesystem::path& file) {
        // Saves and releases the previous store first, including its lock.
        Close();
        // Set before anything can fail, so that EnsureOpen does not repeat a failed open, and its
        // wait for the lock, on every read.
        opened_ = true;
        inUseElsewhere_ = false;
        // A store in memory has no file for two runs to share, so it takes no lock.
        const bool inMemory = file.empty() || file == ":memory:";
        if (!inMemory && !Lock(file)) {
            inUseElsewhere_ = true;
            LogError("PlayerPrefs: " + file.parent_path().string() +
                     " is in use by another run of the game; keeping preferences in memory only, nothing is saved");
            return false;
        }
        std::string why;
        Outcome outcome = Connect(file, &why);
        if (outcome == Outcome::Damaged) {
            // The player's file is kept aside for repair; a fresh store lets this run's
            // progress land instead of every later run losing its record too.
            const std::string aside = MoveAside(file);
            if (aside.empty()) {
                Fail(file.string() + " is damaged (" + why + ") and cannot be moved aside");
                return false;
            }
            LogError("PlayerPrefs: " + file.string() + " is damaged (" + why + "); moved aside to " + aside +
                     " and starting a fresh store");
            // One retry on the now vacant path. A second failure of either sort ends in
            // memory-only mode.
            outcome = Connect(file, &why);
        }
        if (outcome != Outcome::Ok) {
            Fail(file.string() + ": " + why);
            return false;
        }
        return true;
    }

    // Save has to come before the handle is closed and the lists are cleared, and the lock goes
    // last so that no other run can open the file while it is still being written. Changes that
    // could not be saved are dropped here. A later access opens the default path again.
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
        Unlock();
    }

    bool InUseElsewhere() const { return inUseElsewhere_; }

    void EnsureOpen() {
        if (!opened_) Open(PlayerPrefs::DefaultPath());
    }

    // The pointer leads into values_ and lasts until that entry is removed or the map is cleared,
    // so callers copy the value out at once.
    const Entry* Find(const std::string& key) {
        EnsureOpen();
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    // Repeated writes to one key overwrite its pending entry, so a save writes just the last
    // value.
    void Put(const std::string& key, Entry entry) {
        EnsureOpen();
        values_[key] = entry;
        pending_[key] = std::move(entry);
    }

    void Remove(const std::string& key) {
        EnsureOpen();
        values_.erase(key);
        // An empty optional marks a deletion. It must be recorded, not merely left out, or the row
        // would still be in the table at the next load.
        pending_[key] = std::nullopt;
    }

    void RemoveAll() {
        EnsureOpen();
        values_.clear();
        // Earlier changes are pointless once the table is to be emptied. Later ones are kept,
        // since Write empties the table first: after DeleteAll and SetInt("a", 1), the saved table
        // holds just "a".
        pending_.clear();
        clearAll_ = true;
    }

    // Returns true when nothing is left to write, which includes a store that was never opened. An
    // opened store without a database returns false even with no changes.
    bool Save() {
        if (!db_) {
            if (opened_ && (!pending_.empty() || clearAll_))
                LogError("PlayerPrefs: " + std::to_string(pending_.size()) +
                         " changes not saved: the preferences are in memory only");
            return !opened_;
        }
        if (pending_.empty() && !clearAll_) return true;
        if (Write()) return true;
        // Other errors, such as a full disk or a busy database, leave the file in place and the
        // changes pending for the next call.
        const int code = lastWriteError_;
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
            // Damaged under us: move it aside and write everything this run knows anew.
            LogError(std::string("PlayerPrefs: the store was damaged while saving (") + sqlite3_errstr(code) + ")");
            const std::filesystem::path file = file_;
            // Connect and Fail both clear values_, so this copy is what carries the run's data
            // across the restart.
            auto values = values_;
            // The handle must be closed before the file is renamed, or it would go on using the
            // damaged file under its new name.
            sqlite3_close(db_);
            db_ = nullptr;
            const std::string aside = MoveAside(file);
            std::string why;
            if (aside.empty() || Connect(file, &why) != Outcome::Ok) {
                Fail(file.string() + " cannot be started afresh" + (why.empty() ? "" : ": " + why));
                values_ = std::move(values);
                return false;
            }
            LogError("PlayerPrefs: moved the damaged store aside to " + aside + " and started a fresh one");
            values_ = std::move(values);
            pending_.clear();
            // The fresh table is empty, so every known value has to be written, not just the
            // recent changes. Deletions need no entry, as there are no rows to delete.
            for (const auto& [key, entry] : values_) pending_[key] = entry;
            clearAll_ = false;
            return Write();
        }
        return false;
    }

private:
    enum class Outcome { Ok, Damaged, Failed };

    // Writes every pending change in one transaction; on failure they stay pending.
    bool Write() {
        // IMMEDIATE asks for the write lock up front, so a busy database is noticed before any
        // statement has run.
        if (!Exec("BEGIN IMMEDIATE")) {
            lastWriteError_ = sqlite3_errcode(db_);
            LogError(std::string("PlayerPrefs: save failed: ") + sqlite3_errmsg(db_) + "; " +
                     std::to_string(pending_.size()) + " changes wait for the next save");
            return false;
        }
        bool ok = true;
        if (clearAll_) ok = Exec("DELETE FROM prefs");
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* erase = nullptr;
        // The chain on ok skips the remaining steps after the first failure. A statement that was
        // not prepared stays null, which sqlite3_finalize accepts.
        ok = ok && Prepare("INSERT OR REPLACE INTO prefs (name, kind, value) VALUES (?1, ?2, ?3)", &upsert) &&
             Prepare("DELETE FROM prefs WHERE name = ?1", &erase);
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            const auto& [key, entry] = *it;
            sqlite3_stmt* stmt = entry ? upsert : erase;
            // The two statements are reused for all keys, and SQLite refuses new bindings on a
            // statement that has been stepped until it is reset.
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
            // Neither statement returns rows, so success is SQLITE_DONE and not SQLITE_ROW.
            ok = sqlite3_step(stmt) == SQLITE_DONE;
        }
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        if (ok) ok = Exec("COMMIT");
        if (!ok) {
            LogError(std::string("PlayerPrefs: save failed: ") + sqlite3_errmsg(db_) + "; " +
                     std::to_string(pending_.size()) + " changes wait for the next save");
            const int code = sqlite3_errcode(db_);
            Exec("ROLLBACK");
            // ROLLBACK resets the error; the caller asks for the one that failed the write.
            lastWriteError_ = code;
            return false;
        }
        // Cleared after the commit has succeeded and not earlier, so a failed save loses no
        // change.
        pending_.clear();
        clearAll_ = false;
        return true;
    }

    // Opens the file as a store and reads it whole. Damaged: the file is there but is no
    // readable store (not a database, corrupt, or another table under our name).
    Outcome Connect(const std::filesystem::path& file, std::string* why) {
        // Remembered so that Save can move this file aside if it turns out damaged later.
        file_ = file;
        values_.clear();
        // SQLite usually hands back a handle even when opening fails. It is left in db_ for the
        // message, and the callers' Fail closes it.
        if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            *why = std::string("cannot open: ") + (db_ ? sqlite3_errmsg(db_) : "out of memory");
            return Outcome::Failed;
        }
        // Lets SQLite retry for up to a second when another program holds the database.
        sqlite3_busy_timeout(db_, 1000);
        // The order matters: the pages are checked before anything is written or read. CREATE
        // TABLE IF NOT EXISTS accepts any table called prefs, so one with other columns is found
        // out by the SELECT in LoadAll. The value column has no declared type, so SQLite stores
        // integers, floats and text as they were bound.
        const bool ok = Exec("PRAGMA synchronous=FULL") && IntegrityOk() &&
                        Exec("CREATE TABLE IF NOT EXISTS prefs (name TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                             "value)") &&
                        LoadAll();
        if (ok) return Outcome::Ok;
        // Read before the close below, which ends the life of the handle and its error.
        // SQLITE_ERROR counts as damage because a prefs table lacking our columns shows up as that
        // code.
        const int code = sqlite3_errcode(db_);
        *why = integrityFailed_ ? "integrity check failed" : sqlite3_errmsg(db_);
        const bool damaged = integrityFailed_ || code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) *why += " (locked by another program)";
        sqlite3_close(db_);
        db_ = nullptr;
        values_.clear();
        return damaged ? Outcome::Damaged : Outcome::Failed;
    }

    // A truncated or overwritten file can still open; its pages tell.
    bool IntegrityOk() {
        integrityFailed_ = false;
        sqlite3_stmt* stmt = nullptr;
        // The argument 1 stops the check at the first problem; one row is enough to decide.
        if (!Prepare("PRAGMA quick_check(1)", &stmt)) return false;
        const int rc = sqlite3_step(stmt);
        const auto* text = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : nullptr;
        const bool good = text && std::string_view(text) == "ok";
        sqlite3_finalize(stmt);
        // Set when the check itself reports a problem. If the step fails with an error instead,
        // the flag stays false and Connect judges by the error code.
        if (rc == SQLITE_ROW && !good) integrityFailed_ = true;
        return good;
    }

    // Renames the store (and its journal, which belongs to it and not to a fresh store)
    // to "<file>.damaged-YYYYmmdd-HHMMSS"; the new name, or "" when it cannot.
    static std::string MoveAside(const std::filesystem::path& file) {
        const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
        std::filesystem::path aside = file.string() + ".damaged-" + stamp;
        // Keeps earlier damaged files from being overwritten: a second one within the same second
        // gets "-2" after the stamp, then "-3", up to "-99".
        for (int n = 2; std::filesystem::exists(aside) && n < 100; ++n)
            aside = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            LogError("PlayerPrefs: cannot move " + file.string() + " aside: " + ec.message());
            return {};
        }
        // A journal left under the old name could be replayed into the fresh store by SQLite. Most
        // of the time some of these files do not exist, and a failed rename here does not undo the
        // move.
        for (const char* side : {"-journal", "-wal", "-shm"}) {
            const std::filesystem::path from = file.string() + side;
            if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, aside.string() + side, ec);
        }
        return aside.string();
    }

    // One run of the game a data folder: the lock file beside the store is held with
    // flock for as long as the store is open (the system drops it if the process dies).
    // A second run waits briefly, then refuses.
    bool Lock(const std::filesystem::path& file) {
        const std::string path = file.string() + ".lock";
        // O_CLOEXEC keeps programs started by this one from inheriting the descriptor, which would
        // hold the lock beyond our own close.
        lockFd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lockFd_ < 0) return true; // no folder to write in: opening the store reports it
        for (int tries = 0;; ++tries) {
            if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
            if (errno != EWOULDBLOCK && errno != EINTR) return true; // no locks on this file system
            // Tries at 0, 50, 100 and so on up to 2000 ms: with tries = 40, 40 * 50 reaches the
            // limit and the loop gives up. An interrupted call counts as a try too.
            if (tries * 50 >= kLockWaitMs) break;
            ::usleep(50'000);
        }
        ::close(lockFd_);
        lockFd_ = -1;
        return false;
    }

    void Unlock() {
        if (lockFd_ >= 0) ::close(lockFd_); // closing drops the lock
        lockFd_ = -1;
    }

    // Leaves opened_ set and the lock held, so the run goes on in memory. It also empties values_,
    // so Save puts its copy back after this call and not before.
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
            // The byte count is asked for after the text, as SQLite may convert the value for the
            // text call. Using it keeps keys that contain null characters whole.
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
        // The loop also ends on an error, and then a partly read table must not pass for a
        // complete one.
        return rc == SQLITE_DONE;
    }

    static constexpr int kLockWaitMs = 2000;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    // -1 means that no lock file is open.
    int lockFd_ = -1;
    // Kept apart from SQLite's own error state, which later statements overwrite.
    int lastWriteError_ = SQLITE_OK;
    bool integrityFailed_ = false;
    bool inUseElsewhere_ = false;
    bool opened_ = false;
    // The table is to be emptied before the pending changes are applied.
    bool clearAll_ = false;
    // What reads see, including changes not yet saved.
    std::map<std::string, Entry> values_;
    // Changes since the last successful save, by key; an empty optional deletes the row.
    std::map<std::string, std::optional<Entry>> pending_;
};

// Built on first use and destroyed at normal program exit, where the destructor's Close makes a
// last save.
Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) { return TheStore().Open(file); }
void PlayerPrefs::Close() { TheStore().Close(); }
std::filesystem::path PlayerPrefs::DefaultPath() { return DataPath::Get() / "prefs.db"; }
bool PlayerPrefs::InUseElsewhere() { return TheStore().InUseElsewhere(); }

// Ints and longs share one kind, so either getter can read what the other setter stored.
void PlayerPrefs::SetInt(const std::string& key, int value) { SetLong(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Entry* e = TheStore().Find(key);
    if (!e || e->kind != Kind::Integer) return defaultValue;
    // A value stored with SetLong may not fit: 3000000000 gives the default here and not a
    // truncated number, while GetLong still returns it.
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
    // Widening to double loses nothing, so GetFloat's cast gives back the same finite value.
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

// True for a key of any kind, so a typed getter may still return its default for it.
bool PlayerPrefs::HasKey(const std::string& key) { return TheStore().Find(key) != nullptr; }
void PlayerPrefs::DeleteKey(const std::string& key) { TheStore().Remove(key); }
void PlayerPrefs::DeleteAll() { TheStore().RemoveAll(); }
bool PlayerPrefs::Save() {
    // Store::Save reports success for a store that was never opened, so opening first makes the
    // result tell whether saving really works.
    TheStore().EnsureOpen();
    return TheStore().Save();
}

} // namespace engine
