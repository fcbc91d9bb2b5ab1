#include "engine/PlayerPrefs.h"
#include "shell/SSD.h"
#include "shell/SecurityPlayerPrefs.h"
#include "support/MainTestScene.h"
#include "support/Match3Process.h"
#include "support/SntpTestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The whole game headless on a data folder, with the map's record written the way the game
// writes it. MATCH3_MAP_SHOTS names a folder that keeps the screenshots.
class WorldMapRun : public ::testing::Test {
protected:
    fs::path dir;
    testsupport::SntpTestServer server;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("m3-map-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        server.SetTime(testsupport::UtcTime(2030, 6, 1, 7, 15, 42));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Stages 1 .. cleared cleared with `stars` stars each; the next one is the newest.
    void StoreRecord(int cleared, int stars = 3) {
        engine::PlayerPrefs::Open(dir / "prefs.db");
        SecurityPlayerPrefs::SetBool("GamePalyFirst", false);
        SecurityPlayerPrefs::SetInt("CurrentStage", cleared);
        std::string digits;
        for (int s = 1; s <= cleared; ++s) digits += static_cast<char>('0' + stars);
        SecurityPlayerPrefs::SetString("BestStartData", digits);
        SecurityPlayerPrefs::SetInt("MyStar", cleared * stars);
        SecurityPlayerPrefs::SetInt("CurrenLanguage", 1); // English
        engine::PlayerPrefs::Close();
    }
    json Report(const std::string& args, int expectStatus = 0) {
        const auto r = testsupport::Match3("--headless --data-dir \"" + dir.string() + "\" --time-server " +
                                           server.address() + " " + args + " --report");
        EXPECT_EQ(r.status, expectStatus) << args << "\n" << r.err;
        return r.out.empty() ? json() : json::parse(r.out);
    }
    static const json* Button(const json& report, const std::string& name) {
        for (const json& b : report["buttons"])
            if (b["name"] == name) return &b;
        return nullptr;
    }
    // A screenshot of the map; kept when MATCH3_MAP_SHOTS names a folder.
    json Shot(const std::string& name, const std::string& args) {
        const fs::path file = dir / (name + ".png");
        json r = Report(args + " --screenshot \"" + file.string() + "\"");
        EXPECT_TRUE(fs::exists(file)) << name;
        if (const char* keep = std::getenv("MATCH3_MAP_SHOTS"))
            fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
        return r;
    }
};

TEST_F(WorldMapRun, TheMapOpensOnTheNewestStageAtStageOneOneHundredFiftyAndTheLast) {
    struct Case {
        const char* shot;
        int cleared;
        const char* newest;   // its button is on screen
        const char* lockedNext; // on screen and locked (none past the last stage)
    };
    const Case cases[] = {
        {"map_stage1", 0, "Stage_1", "Stage_5"},
        {"map_stage150", 149, "Stage_150", "Stage_153"},
        {"map_last", 291, "Stage_292", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        fs::remove_all(dir);
        fs::create_directories(dir);
        StoreRecord(c.cleared);
        const json r = Shot(c.shot, "--frames 300");
        EXPECT_EQ(r["state"], "WorldMap");
        EXPECT_NE(Button(r, c.newest), nullptr) << r["buttons"].dump();
        if (c.lockedNext) {
            EXPECT_NE(Button(r, c.lockedNext), nullptr) << "the row below the fog";
            EXPECT_EQ(Report(std::string("--press ") + c.lockedNext)["state"], "WorldMap") << "a locked stage stays shut";
        }
        const json pressed = Report(std::string("--press ") + c.newest);
        EXPECT_EQ(pressed["state"], "ThreeMatch");
    }
}

// The main road: a fresh data folder plays stage 1, its result leads to the map with stage 2
// the newest stage; a restart on the same folder opens on the map; a tap starts stage 2.
TEST_F(WorldMapRun, FromAFreshFolderThroughStageOneToTheMapAndOnToStageTwo) {
    const json cleared = Report("--press Click_MissionPop --auto --press PlayExit");
    EXPECT_EQ(cleared["state"], "WorldMap");
    EXPECT_EQ(cleared["popups"], json::array());
    EXPECT_EQ(cleared["record"]["CurrentStage"], 1);
    EXPECT_NE(Button(cleared, "Stage_2"), nullptr);

    const json restarted = Report("--frames 300");
    EXPECT_EQ(restarted["state"], "WorldMap") << "no tap, no first-play stage";
    const json* second = Button(restarted, "Stage_2");
    ASSERT_NE(second, nullptr);
    EXPECT_GT((*second)["y"].get<int>(), 80) << "below the HUD";
    EXPECT_LT((*second)["y"].get<int>(), 480) << "in the upper half: the map stops at its first row";
    EXPECT_EQ(Report("--press Stage_3")["state"], "WorldMap") << "stage 3 is still locked";

    const json started = Report("--press Stage_2");
    EXPECT_EQ(started["state"], "ThreeMatch");
    EXPECT_EQ(started["stage"], 2);
}

// The shop from the map's gold button: a pack bought through the store stand-in pays only
// when the store grants it, and the report's record shows the gold.
TEST_F(WorldMapRun, TheShopSellsGoldOnlyWhenTheStoreGrantsIt) {
    struct Case {
        const char* store;
        int paid;
    };
    for (const Case c : {Case{"granted", 1200}, Case{"off", 0}, Case{"failed", 0}}) {
        SCOPED_TRACE(c.store);
        fs::remove_all(dir);
        fs::create_directories(dir);
        StoreRecord(3);
        const json before = Report("--frames 200");
        const json r = Report(std::string("--frames 400 --store ") + c.store + " --press goldplus --press Buy_gold_pack_1200");
        EXPECT_EQ(r["popups"].front(), "ShopPop");
        EXPECT_EQ(r["record"]["MyGold"].get<int>(), before["record"]["MyGold"].get<int>() + c.paid);
        EXPECT_EQ(Report("--frames 200")["record"]["MyGold"], r["record"]["MyGold"]) << "kept in the player's record";
    }
}

// The options popup after a pick in the language popup, one screenshot a language (kept when
// MATCH3_MAP_SHOTS names a folder): the report's language and the options' title follow it.
TEST_F(WorldMapRun, TheOptionsInEveryLanguage) {
    // The options' title (text 19) by the language popup's order, read from the shipped table.
    std::ifstream table(fs::path(MATCH3_SOURCE_DIR) / "resources/Table/Text.txt");
    std::string line, title;
    while (std::getline(table, line))
        if (line.rfind("19|", 0) == 0) title = line;
    ASSERT_FALSE(title.empty());
    std::vector<std::string> columns;
    for (size_t at = 0, bar; at <= title.size(); at = bar + 1) {
        bar = title.find('|', at);
        if (bar == std::string::npos) bar = title.size();
        columns.push_back(title.substr(at, bar - at));
    }
    struct Case {
        const char* button;
        const char* language;
    };
    const Case cases[] = {{"ko_Click", "KO"},     {"en_Click", "EN"},     {"ja_Click", "JA"},
                          {"ch_tw_Click", "ZH_TW"}, {"ch_cn_Click", "ZH_CN"}, {"de_Click", "DE"},
                          {"fr_Click", "FR"},     {"Russia_Click", "RU"}, {"Spain_Click", "SP"},
                          {"Arab_Click", "AR"}};
    StoreRecord(3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.language);
        const json r = Shot(std::string("options_") + c.language,
                            std::string("--frames 600 --press Menu_Option --press LanguageClick --press ") + c.button + " --back");
        EXPECT_EQ(r["language"], c.language);
        EXPECT_EQ(r["popups"], json::array({"OptionPop"}));
        ASSERT_GT(columns.size(), i + 1);
        const auto& labels = r["labels"];
        EXPECT_NE(std::find(labels.begin(), labels.end(), columns[i + 1]), labels.end()) << columns[i + 1];
    }
}

// A gold box paid by the stage result waits on its cell; pressed, it opens into the gift
// without paying again, and the next start of the game shows it no more.
TEST_F(WorldMapRun, APaidGoldBoxOpensFromTheMapOnceAcrossARestart) {
    StoreRecord(4);
    engine::PlayerPrefs::Open(dir / "prefs.db");
    SecurityPlayerPrefs::SetInt("MapGoldBoxStage", 3);
    SecurityPlayerPrefs::SetInt("MyGold", 500);
    engine::PlayerPrefs::Close();

    const json waiting = Shot("map_goldbox", "--frames 300");
    ASSERT_NE(Button(waiting, "GoldBox_4"), nullptr) << waiting["buttons"].dump();
    const json opened = Report("--press GoldBox_4");
    EXPECT_EQ(opened["popups"], json::array({"Special_Gift"}));
    EXPECT_EQ(opened["record"]["MyGold"], 500);

    const json restarted = Report("--frames 300");
    EXPECT_EQ(Button(restarted, "GoldBox_4"), nullptr);
    EXPECT_EQ(restarted["record"]["MyGold"], 500);
    EXPECT_EQ(restarted["state"], "WorldMap");
}

} // namespace
