/*
 * Checks that saved preferences outlast closing, sudden process death, file damage and rival users
 * of the store. Changes live in memory until Save or Close writes them to an SQLite file, so most
 * tests set values, end the session in some way, reopen the file and read back. The store is one
 * static state for the whole process: the fixture opens it in a folder of its own before each test
 * and closes it after. Log lines are captured where a failure has to be reported, and the clock is
 * fixed where a file name depends on it.
 */
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/WallClock.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <chrono>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs and tests that go on side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("m3_prefs_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would bring old values into
        // this test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
        ASSERT_TRUE(PlayerPrefs::Open(file_));
    }
    void TearDown() override {
        // Several tests have closed the store by now, so a second Close must do nothing. Closing
        // comes before the removal because it may still write to the file.
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

    // Runs `body` in a child process that then dies without any clean-up.
    static void InChildThenKill(const std::function<void()>& body, bool sigkill) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            body();
            // Neither way out runs destructors or exit handlers, so no closing save can hide a
            // missing one. _exit also keeps the child from going on with the parent's remaining
            // tests.
            if (sigkill) ::raise(SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        // Waiting until the child is dead means its locks on the store are gone before the parent
        // opens the file.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PlayerPrefsTest, ValuesOfEveryKindSurviveReopening) {
    PlayerPrefs::SetInt("int", -7);
    PlayerPrefs::SetLong("long", 9'000'000'000'123LL);
    PlayerPrefs::SetFloat("float", 2.5f);
    // The length is given because the text holds a zero byte, where a plain C string would end: 5
    // bytes for the accented word, then space, zero, space and "end" make 11.
    PlayerPrefs::SetString("string", std::string("caf\xC3\xA9 \0 end", 11));
    // Quotes and SQL in a key or value must be stored as plain text.
    PlayerPrefs::SetString("'; DROP TABLE prefs; --", "quote's");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("int"), -7);
    EXPECT_EQ(PlayerPrefs::GetLong("long"), 9'000'000'000'123LL);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("float"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("string"), std::string("caf\xC3\xA9 \0 end", 11));
    EXPECT_EQ(PlayerPrefs::GetString("'; DROP TABLE prefs; --"), "quote's");
    EXPECT_TRUE(PlayerPrefs::HasKey("int"));
}

TEST_F(PlayerPrefsTest, ReadingAsAnotherKindGivesTheDefault) {
    PlayerPrefs::SetString("s", "5");
    // This is 1,099,511,627,776, above the int limit of 2,147,483,647. Cutting it to 32 bits would
    // give 0, so the default of 3 shows that the range is checked.
    PlayerPrefs::SetLong("big", 1LL << 40);
    PlayerPrefs::SetFloat("f", 1.0f);
    // Text that looks like a number is not converted: the answer is the default 3, not 5.
    EXPECT_EQ(PlayerPrefs::GetInt("s", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("big", 3), 3); // does not fit an int
    EXPECT_EQ(PlayerPrefs::GetLong("big"), 1LL << 40);
    EXPECT_EQ(PlayerPrefs::GetString("f", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 11), 11);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFileAtSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // The wipe and the later write are both pending when the store closes, so the save has to keep
    // their order: b goes from the file and c stays.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 3); // written after the wipe, so it stays
    PlayerPrefs::Close();        // closing saves
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsTest, AKillRightAfterSaveLosesNothing) {
    PlayerPrefs::SetInt("gold", 100);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close(); // a connection must not cross fork()

    for (bool sigkill : {true, false}) {
        InChildThenKill(
            [&] {
                PlayerPrefs::Open(file_);
                // Each pass writes its own amount, so the second cannot succeed on what the first
                // one left in the file.
                PlayerPrefs::SetInt("gold", sigkill ? 250 : 300);
                PlayerPrefs::SetString("record", "complete");
                PlayerPrefs::Save();
            },
            sigkill);
        ASSERT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_EQ(PlayerPrefs::GetInt("gold"), sigkill ? 250 : 300);
        EXPECT_EQ(PlayerPrefs::GetString("record"), "complete");
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, AKillBeforeSaveKeepsTheOldValues) {
    PlayerPrefs::SetInt("gold", 100);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    for (bool sigkill : {true, false}) {
        InChildThenKill(
            [&] {
                PlayerPrefs::Open(file_);
                PlayerPrefs::SetInt("gold", 999);
                PlayerPrefs::SetInt("stars", 3);
                // The wipe is pending too. Had it reached the file before a save, the old gold of
                // 100 would be lost.
                PlayerPrefs::DeleteAll();
            },
            sigkill);
        ASSERT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_EQ(PlayerPrefs::GetInt("gold"), 100);
        EXPECT_FALSE(PlayerPrefs::HasKey("stars"));
        PlayerPrefs::Close();
    }
}

std::string Bytes(const fs::path& file) {
    // Binary mode and a whole-buffer copy keep every byte, zeros included, for the exact
    // comparison with the file moved aside.
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so the bytes are in
    // the file before the caller goes on.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that is no readable store is kept aside under its time and a fresh store takes
// its place, so this run's save lands and so does every later run's.
TEST_F(PlayerPrefsTest, ADamagedStoreIsMovedAsideAndAFreshOneStarted) {
    // The values alone come to 360,000 bytes, so cutting the file in half later removes real
    // content and not just a tail.
    for (int i = 0; i < 3000; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(120, 'x'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    const std::string full = Bytes(file_);
    ASSERT_GT(full.size(), 100'000u);

    sqlite3* other = nullptr;
    const fs::path foreign = dir_ / "foreign.db";
    ASSERT_EQ(sqlite3_open(foreign.string().c_str(), &other), SQLITE_OK);
    // A valid database whose prefs table has other columns: SQLite opens it without complaint, so
    // only a look at the table can tell that it is not a usable store.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE prefs (a, b)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    const std::pair<const char*, std::string> cases[] = {
        {"garbage", "this is not an sqlite database, but the player's file all the same"},
        {"truncated", full.substr(0, full.size() / 2)},
        {"another table", Bytes(foreign)},
    };
    // A fixed clock makes the time in the damaged file's new name known beforehand; the name
    // expected below is this instant in UTC.
    engine::WallClock::Override([] { return std::chrono::system_clock::from_time_t(1'798'389'605); });
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        WriteBytes(file_, bytes);
        const fs::path aside = dir_ / "prefs.db.damaged-20261227-164005";
        // The clock stands still, so all cases use this same name and the file left by the case
        // before has to go first.
        fs::remove(aside);
        {
            engine::LogCapture log;
            ASSERT_TRUE(PlayerPrefs::Open(file_));
            EXPECT_TRUE(log.Contains("is damaged")) << what;
            EXPECT_TRUE(log.Contains("moved aside to " + aside.string())) << what;
        }
        // The player's old file must be kept byte for byte, not repaired or cut.
        EXPECT_EQ(Bytes(aside), bytes);
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        PlayerPrefs::SetInt("gold", 5);
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        // Opening again shows that the fresh store is sound on disk, not only in this session's
        // memory.
        ASSERT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_EQ(PlayerPrefs::GetInt("gold"), 5);
        PlayerPrefs::Close();
    }
    // The override outlives the test, so later ones would see the frozen time without this.
    engine::WallClock::Override(nullptr);
}

// Damaged while open: the save moves the file aside and writes everything the run knows.
TEST_F(PlayerPrefsTest, AStoreDamagedWhileOpenIsStartedAfreshByTheSave) {
    PlayerPrefs::SetInt("stars", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Overwrites the file in place, under the connection that is still open, so the damage is
    // first met by the next save.
    WriteBytes(file_, std::string(8192, 'Z'));
    PlayerPrefs::SetInt("gold", 9);
    engine::WallClock::Override([] { return std::chrono::system_clock::from_time_t(1'798'389'605); });
    {
        engine::LogCapture log;
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("damaged while saving"));
        EXPECT_TRUE(log.Contains("moved the damaged store aside to " + (dir_ / "prefs.db.damaged-20261227-164005").string()));
    }
    engine::WallClock::Override(nullptr);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 9);
    // stars was already saved and was no longer a pending change. It is here only because the save
    // wrote all known values to the new file, not just gold.
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 3);
}

// No folder to write in: every failure says so, and the run goes on in memory.
TEST_F(PlayerPrefsTest, AStoreThatCannotBeCreatedLogsEachFailure) {
    PlayerPrefs::Close();
    // A plain file where a folder is needed makes the path below it impossible to create, whatever
    // the user's permissions.
    WriteBytes(dir_ / "plain-file", "x");
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(dir_ / "plain-file" / "prefs.db"));
    EXPECT_TRUE(log.Contains("cannot open"));
    // Failing to open must not be mistaken for another run holding the store.
    EXPECT_FALSE(PlayerPrefs::InUseElsewhere());
    PlayerPrefs::SetInt("k", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("1 changes not saved"));
}

// Another program holding the file's lock: the save fails with a line, the changes wait,
// and the next save after the lock is gone lands.
TEST_F(PlayerPrefsTest, ALockedStoreKeepsItsChangesForTheNextSave) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.string().c_str(), &other), SQLITE_OK);
    // An exclusive transaction shuts out other connections until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("gold", 70);
    {
        engine::LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("save failed"));
        EXPECT_TRUE(log.Contains("1 changes wait for the next save"));
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again before this save, so gold can only come from the change that was kept
    // waiting.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 70);
}

// A second run on the same folder waits, then is refused; it never writes over the first.
TEST_F(PlayerPrefsTest, ASecondRunOnTheFolderIsRefused) {
    PlayerPrefs::SetInt("gold", 100);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    // Another process's hold on the lock, taken through a descriptor of our own.
    const int held = ::open((file_.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file, not the process, so this one conflicts with another
    // open of the lock file even from here. Taking it without waiting works only because Close
    // above gave up the store's own lock.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    {
        engine::LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(file_));
        EXPECT_TRUE(PlayerPrefs::InUseElsewhere());
        EXPECT_TRUE(log.Contains(dir_.string() + " is in use by another run of the game"));
        // A refused session may set values but cannot save them, and its Close must not write
        // either: the last check still finds 100, not 1.
        PlayerPrefs::SetInt("gold", 1);
        EXPECT_FALSE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
    ::close(held);
    // With the descriptor closed the lock is free, and the earlier refusal must not linger.
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_FALSE(PlayerPrefs::InUseElsewhere());
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 100);
}

} // namespace
