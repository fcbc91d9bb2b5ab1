/*
 * Loads Data first from the shipped resources and then from a temporary root where the file is
 * missing, broken and finally valid. Each step calls Data::Instance again, so the test also shows
 * that neither a failure nor an earlier success is remembered.
 */
#include "engine/Log.h"
#include "engine/Resources.h"
#include "stages/StageFixtures.h"
#include "stages/models/Data.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(DataTest, LoadsFromTheResourcesEveryTimeAndIsNoneWhenMissingOrBroken) {
    EXPECT_TRUE(Data::Instance().has_value()); // the shipped Data/Data

    // The resource root is shared by the whole process, so it is kept here and put back at the
    // end.
    const auto shipped = engine::Resources::Root();
    stage_fixtures::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Data");
    engine::Resources::SetRoot(dir.path());
    engine::LogCapture log;
    EXPECT_FALSE(Data::Instance().has_value());
    EXPECT_TRUE(log.Contains("Data: no resource Data/Data"));
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next load.
    std::ofstream(dir.path() / "Data" / "Data.txt") << "[1, 2";
    EXPECT_FALSE(Data::Instance().has_value());
    EXPECT_TRUE(log.Contains("LoadFromResource Path: Data/Data"));
    std::ofstream(dir.path() / "Data" / "Data.txt") << "{}";
    EXPECT_TRUE(Data::Instance().has_value()); // read again, not kept from before
    engine::Resources::SetRoot(shipped);
}

} // namespace
