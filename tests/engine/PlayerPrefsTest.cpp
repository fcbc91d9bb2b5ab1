#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("m3_prefs_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
        ASSERT_TRUE(PlayerPrefs::Open(file_));
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

    // Runs `body` in a child process that then dies without any clean-up.
    static void InChildThenKill(const std::function<void()>& body, bool sigkill) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            body();
            if (sigkill) ::raise(SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PlayerPrefsTest, ValuesOfEveryKindSurviveReopening) {
    PlayerPrefs::SetInt("int", -7);
    PlayerPrefs::SetLong("long", 9'000'000'000'123LL);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("string", std::string("caf\xC3\xA9 \0 end", 11));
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
    PlayerPrefs::SetLong("big", 1LL << 40);
    PlayerPrefs::SetFloat("f", 1.0f);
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
                PlayerPrefs::DeleteAll();
            },
            sigkill);
        ASSERT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_EQ(PlayerPrefs::GetInt("gold"), 100);
        EXPECT_FALSE(PlayerPrefs::HasKey("stars"));
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, AFileThatIsNoStoreIsLeftUntouched) {
    PlayerPrefs::Close();
    const fs::path junk = dir_ / "junk.db";
    const std::string bytes = "this is not an sqlite database, but the player's file all the same";
    std::ofstream(junk, std::ios::binary) << bytes;

    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(junk));
    EXPECT_TRUE(log.Contains("PlayerPrefs"));
    PlayerPrefs::SetInt("k", 1); // kept in memory
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    std::ifstream in(junk, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), bytes);
}

} // namespace
