/*
 * Saves a Theme record through the encrypted preferences and reads it back with a second object,
 * then checks that a Chapter with unreadable stored text starts from a default record. The key has
 * to be set before the first m_SD call, which loads the record.
 */
#include "engine/PlayerPrefs.h"
#include "shell/SecurityPlayerPrefs.h"
#include "stages/StageFixtures.h"
#include "stages/models/Chapter.h"
#include "stages/models/Theme.h"

#include <gtest/gtest.h>

namespace {

TEST(ThemeTest, RecordLoadsLazilyAndSavesUnderItsKey) {
    stage_fixtures::TempDir dir;
    engine::PlayerPrefs::Open(dir.path() / "prefs.db");
    Theme theme;
    theme.sd_Key = "Theme_1";
    EXPECT_EQ(theme.m_SD().imsi, 0);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("Theme_1", "none"), "none"); // making one stores nothing
    // Changes the record in memory, and SaveData then writes it.
    theme.m_SD().imsi = 5;
    theme.SaveData();

    // A separate object holds no loaded record, so the 5 can only come from the store.
    Theme again;
    again.sd_Key = "Theme_1";
    EXPECT_EQ(again.m_SD().imsi, 5);

    Chapter chapter;
    chapter.sd_Key = "Chapter_1";
    SecurityPlayerPrefs::SetString("Chapter_1", "{broken");
    EXPECT_EQ(chapter.m_SD().imsi, 0);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Close();
}

} // namespace
