/*
 * Runs the match3 binary headless and checks the JSON report it prints, its exit status and the
 * record it leaves in prefs.db. The base fixture gives each test a data folder and a loopback time
 * server. Runs within a test share that folder, so a later run goes on from what an earlier one
 * stored unless the test empties the folder in between. Some tests write a record before a run or
 * read it back afterwards, with the store open only while no run is using it. Derived fixtures
 * point the binary at a copy of the resources that a test may edit.
 */
#include "engine/PlayerPrefs.h"
#include "shell/GameData.h"
#include "shell/SecurityPlayerPrefs.h"
#include "support/MainTestScene.h"
#include "support/Match3Process.h"
#include "support/SntpTestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::Match3;
using testsupport::UtcTime;

// A data folder for one run of the whole game, with network time from a loopback server
// at a quiet hour (no hot-time window, so no daily reward popup).
class GameRun : public ::testing::Test {
protected:
    fs::path dir;
    testsupport::SntpTestServer server;
    // The first-play test expects this moment as HotTimeDay 20300601 and as the network_time
    // string, so a change here has to be made there too.
    const std::chrono::system_clock::time_point serverTime = UtcTime(2030, 6, 1, 7, 15, 42);

    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("m3-game-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        server.SetTime(serverTime);
    }
    void TearDown() override { fs::remove_all(dir); }

    testsupport::BinaryRun Run(const std::string& args) {
        return Match3("--headless --data-dir \"" + dir.string() + "\" --time-server " + server.address() + " " + args);
    }
    // The status check is an EXPECT, so a run that ends otherwise still hands back its report. A
    // run that printed nothing gives a null json instead of a parse exception.
    json Report(const std::string& args, int expectStatus = 0) {
        const auto r = Run(args + " --report");
        EXPECT_EQ(r.status, expectStatus) << args << "\n" << r.err;
        return r.out.empty() ? json() : json::parse(r.out);
    }
    // A record whose first play is over, stored the way the game stores it.
    void StoreRecord(int clearedStages, int language = -1) {
        // The store is closed again before this returns, because the run started next opens the
        // same prefs.db itself.
        engine::PlayerPrefs::Open(dir / "prefs.db");
        // With this flag false the next run lands on the map; a fresh folder leads straight into
        // stage 1.
        SecurityPlayerPrefs::SetBool("GamePalyFirst", false);
        SecurityPlayerPrefs::SetInt("CurrentStage", clearedStages);
        if (language >= 0) SecurityPlayerPrefs::SetInt("CurrenLanguage", language);
        engine::PlayerPrefs::Close();
    }
    // The result points into the report passed in, so that report has to outlive it: keep it in a
    // variable rather than passing a temporary. A name that is not on screen gives nullptr.
    static const json* Button(const json& report, const std::string& name) {
        for (const json& b : report["buttons"])
            if (b["name"] == name) return &b;
        return nullptr;
    }
};

TEST_F(GameRun, AFreshDataFolderLandsInStageOneWithTheStartingBoosters) {
    const json r = Report("--frames 400");
    EXPECT_EQ(r["frames"], 400);
    EXPECT_EQ(r["state"], "ThreeMatch");
    EXPECT_EQ(r["stage"], 1);
    // Null means that no loading bar is showing; during loading this is a string containing "/6",
    // as the next test checks.
    EXPECT_TRUE(r["progress"].is_null());
    EXPECT_EQ(r["language"], "EN");
    EXPECT_EQ(r["popups"], json::array({"MissionPop"})) << "the goals come first";
    for (const char* key : {"MyItem0", "MyItem1", "MyItem2"}) EXPECT_EQ(r["record"][key], 2) << key;
    EXPECT_EQ(r["record"]["GamePalyFirst"], true);
    EXPECT_EQ(r["record"]["HotTimeDay"], 20300601);
    EXPECT_EQ(r["network_time"], "2030-06-01T07:15:42Z");
    EXPECT_EQ(r["time_source"], "server");
    ASSERT_TRUE(r.contains("match"));
    EXPECT_EQ(r["match"]["stage"], 1);
    EXPECT_EQ(r["match"]["state"], "PrepareGame");
    // One entry for each cell of the 9 by 9 board.
    EXPECT_EQ(r["match"]["board"].size(), 81u);
    EXPECT_EQ(r["match"]["invariants_ok"], true);
}

// At 60 frames a second the intro and logos take 180 frames, so frame 184 falls just after the bar
// appears. The window is a few frames wide, and a change to either length moves it.
TEST_F(GameRun, WhileLoadingTheReportShowsTheBar) {
    // The intro (2 s) and the logos (1 s) run first; the loading bar then moves once a frame.
    const json r = Report("--frames 184");
    EXPECT_EQ(r["state"], "Main");
    ASSERT_TRUE(r["progress"].is_string()) << r.dump();
    EXPECT_NE(r["progress"].get<std::string>().find("/6"), std::string::npos);
    EXPECT_FALSE(r.contains("match"));
}

TEST_F(GameRun, AReturningRecordLandsOnTheMapAndItsButtonsStartStages) {
    // Three cleared stages leave 4 as the newest open stage and 5 as the first locked one.
    StoreRecord(3);
    const json map = Report("--frames 300");
    EXPECT_EQ(map["state"], "WorldMap");
    EXPECT_EQ(map["stage"], 0);
    for (int stage = 1; stage <= 4; ++stage) EXPECT_NE(Button(map, "Stage_" + std::to_string(stage)), nullptr) << stage;
    EXPECT_NE(Button(map, "Stage_5"), nullptr) << "locked stages are on the map too";
    // Report expects status 0 here as well: pressing a locked stage's button is a press that was
    // carried out, unlike naming a button that is not on screen, which ends with 4.
    EXPECT_EQ(Report("--press Stage_5")["state"], "WorldMap") << "a locked stage does not start";
    EXPECT_EQ(map["record"]["MyItem0"], 0) << "boosters come with the first play only";

    const json pressed = Report("--press Stage_2");
    EXPECT_EQ(pressed["state"], "ThreeMatch");
    EXPECT_EQ(pressed["stage"], 2);
    EXPECT_LT(pressed["frames"].get<int>(), 3600) << "the run ends once the stage waits for a move";

    const json* third = Button(map, "Stage_3");
    ASSERT_NE(third, nullptr);
    // Half the size added to the corner gives the centre: x 40 with w 101 gives 90. The position
    // comes from an earlier run, so the tap depends on the map opening with the same layout both
    // times.
    const int x = (*third)["x"].get<int>() + (*third)["w"].get<int>() / 2;
    const int y = (*third)["y"].get<int>() + (*third)["h"].get<int>() / 2;
    const json tapped = Report("--tap " + std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(tapped["stage"], 3) << "a tap on a button's reported centre presses it";
}

// A copy of the shipped resources the run reads instead (MATCH3_RESOURCES), for a test to
// change.
class OwnResources : public GameRun {
protected:
    fs::path resources;
    void SetUp() override {
        GameRun::SetUp();
        // The copy lies beside the data folder, not inside it, so a test that empties dir between
        // runs keeps its edited stages.
        resources = dir.string() + "-res";
        fs::remove_all(resources);
        // The source is found from the working folder, so the tests have to be started where
        // resources lies.
        fs::copy(fs::current_path() / "resources", resources, fs::copy_options::recursive);
        ::setenv("MATCH3_RESOURCES", resources.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("MATCH3_RESOURCES");
        fs::remove_all(resources);
        GameRun::TearDown();
    }
};

TEST_F(GameRun, TheStagesAfterSeventyStartFromTheMap) {
    StoreRecord(70);
    const json pressed = Report("--press Stage_71");
    EXPECT_EQ(pressed["state"], "ThreeMatch");
    EXPECT_EQ(pressed["stage"], 71);
}

class MissingStage : public OwnResources {};

TEST_F(MissingStage, AStageWithoutItsFileKeepsThePlayerOnTheMap) {
    // remove returns false when there was nothing to delete, so a moved or renamed stage file
    // stops the test here.
    ASSERT_TRUE(fs::remove(resources / "Data" / "Stage" / "71.txt"));
    StoreRecord(70);
    const json pressed = Report("--press Stage_71");
    EXPECT_EQ(pressed["state"], "WorldMap") << "stage 71 has no stage file";
    EXPECT_EQ(pressed["stage"], 0);
    EXPECT_EQ(Report("--press Stage_70")["stage"], 70) << "the stages before it still start";
}

TEST_F(GameRun, AutoPlaysAFreshStageOneFromItsGoalPopupToItsEnd) {
    // The options act in the order given: the goal popup has to be closed before the automatic
    // moves can start.
    const json played = Report("--press Click_MissionPop --auto");
    EXPECT_EQ(played["stage"], 1);
    const std::string state = played["match"]["state"];
    EXPECT_TRUE(state == "GameClear" || state == "GameFail") << state;
    EXPECT_EQ(played["popups"].size(), 1u) << "the stage's end opens its popup: " << played["popups"].dump();

    // This run reuses the folder and still lands in a stage with its goal popup up, so the back
    // key has that popup to close.
    const json backed = Report("--back");
    EXPECT_EQ(backed["popups"], json::array()) << "the back key closes the goal popup as its close button does";
    EXPECT_EQ(backed["match"]["state"], "Playing");
}

TEST_F(GameRun, AdsReadyGiveTheGoalPopupsExtraMoves) {
    const json before = Report("--frames 400");
    // Read from a report instead of being written as a number, so the check on the extra moves
    // follows the stage file.
    const int moves = before["match"]["moves_left"];
    const json withAd = Report("--ads ready --press Click_MoveAdd_AD");
    EXPECT_EQ(withAd["match"]["moves_left"], moves + 3);
    EXPECT_EQ(withAd["popups"], json::array());
    // Without an ad the goal popup stays open and a notice joins it; comparing whole arrays also
    // fixes their order.
    const json noAd = Report("--ads none --press Click_MoveAdd_AD");
    EXPECT_EQ(noAd["popups"], json::array({"MissionPop", "NoticePop"}));
}

TEST_F(GameRun, ExitStatusOfScriptedRuns) {
    // One cleared stage opens stage 2, which the last case starts from the map.
    StoreRecord(1);
    struct Case {
        const char* args;
        int status;
    };
    const Case cases[] = {
        {"--press Stage_99", 4},              // no such button on screen
        {"--frames 5 --press Stage_1", 3},    // the limit comes before the screen settles
        {"--back --back --press Stage_2 --back", 0}, // in order: quit popup, its close, press, goals' close
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.args).status, c.status) << c.args;
}

TEST_F(GameRun, TheLanguageFollowsTheDeviceOnTheFirstPlayAndTheStoreAfter) {
    struct Case {
        const char* lang;
        int stored; // -1: a fresh record
        const char* shown;
    };
    // Stored 5 shows DE and stored 10 shows HI although the device says fr, so the store decides
    // once it holds a language. On a first play the device decides, and xx and ZH_TW end at EN.
    const Case cases[] = {
        {"de", -1, "DE"}, {"ar", -1, "AR"}, {"xx", -1, "EN"}, {"ZH_TW", -1, "EN"}, {"fr", 5, "DE"}, {"fr", 10, "HI"},
    };
    for (const Case& c : cases) {
        // Without this a case with -1 would find the record of the case before it and no longer be
        // a first play.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.stored >= 0) StoreRecord(2, c.stored);
        const json r = Report(std::string("--frames 300 --lang ") + c.lang);
        EXPECT_EQ(r["language"], c.shown) << c.lang << " stored " << c.stored;
    }
}

// ---- the end of a stage ---------------------------------------------------------------------------

// Stage 1 to its clear, the result, and on to stage 2.
constexpr const char* kClearToNext = "--press Click_MissionPop --auto --press nextlevelclick";

TEST_F(GameRun, StageOneClearedShowsItsResultAndNextStartsStageTwo) {
    const json result = Report("--press Click_MissionPop --auto");
    EXPECT_EQ(result["popups"], json::array({"GameResultPop"}));
    EXPECT_NE(Button(result, "nextlevelclick"), nullptr);
    EXPECT_NE(Button(result, "restartclick"), nullptr);
    EXPECT_NE(Button(result, "PlayExit"), nullptr);
    const auto& labels = result["labels"];
    // Three stars on this seed (the ad balloon's draws at the stage start come before the pieces').
    EXPECT_NE(std::find(labels.begin(), labels.end(), "+60"), labels.end()) << labels.dump();
    // The record shows the settlement before any button is pressed.
    EXPECT_EQ(result["record"]["MyGold"], 60);
    EXPECT_EQ(result["record"]["MyStar"], 3);
    EXPECT_EQ(result["record"]["MyRewardStar"], 3);

    // The script plays stage 1 from its goal popup again, so it needs a first play and not the
    // record just settled.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const json next = Report(kClearToNext);
    EXPECT_EQ(next["stage"], 2);
    EXPECT_EQ(next["popups"], json::array({"MissionPop"}));
    // CurrentStage counts cleared stages, so it reads 1 while stage 2 is on screen.
    EXPECT_EQ(next["record"]["CurrentStage"], 1);
    EXPECT_EQ(next["record"]["GamePalyFirst"], false);
}

// A copy of the shipped resources whose stage 1 has two moves and a goal out of reach.
class FewMoves : public OwnResources {
protected:
    void SetUp() override {
        // The copy has to exist before its stage file can be edited.
        OwnResources::SetUp();
        const fs::path stage = resources / "Data" / "Stage" / "1.txt";
        std::stringstream text;
        text << std::ifstream(stage).rdbuf();
        std::string s = text.str();
        for (auto [from, to] : {std::pair<std::string, std::string>{"\"lm\": 25", "\"lm\": 2"},
                                {"\"count\": 10", "\"count\": 60"}}) {
            // Only the first occurrence is replaced, and the text has to match to the space. If
            // stage 1 no longer holds it, the failed ASSERT in SetUp keeps the test body from
            // running on an unchanged stage.
            const size_t at = s.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            s.replace(at, from.size(), to);
        }
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before the binary reads it.
        std::ofstream(stage, std::ios::trunc) << s;
    }
};

TEST_F(FewMoves, AContinueAddsMovesThenGameOverLeavesToTheMapWithoutProgress) {
    const json offer = Report("--press Click_MissionPop --auto");
    EXPECT_EQ(offer["popups"], json::array({"GameContinuePop"}));
    EXPECT_NE(Button(offer, "Click_Continue_Free"), nullptr) << "stage 1 continues for free";
    EXPECT_EQ(offer["match"]["moves_left"], 0);

    // Each longer script starts over in an empty folder, so it begins with a first play of stage 1
    // and not with what the shorter one left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const json taken = Report("--press Click_MissionPop --auto --press Click_Continue_Free");
    EXPECT_EQ(taken["popups"], json::array());
    EXPECT_EQ(taken["match"]["state"], "Playing");
    // The offer came with 0 moves left and the continue gives five: 0 + 5 = 5.
    EXPECT_EQ(taken["match"]["moves_left"], 5);

    fs::remove_all(dir);
    fs::create_directories(dir);
    // The second --auto spends the five added moves without reaching the goal, and Click_EndGame
    // then leads to the game-over popup.
    const json over = Report("--press Click_MissionPop --auto --press Click_Continue_Free --auto --press Click_EndGame");
    EXPECT_EQ(over["popups"], json::array({"GameOverPop"}));

    fs::remove_all(dir);
    fs::create_directories(dir);
    const json map = Report("--press Click_MissionPop --auto --press Click_Continue_Free --auto --press Click_EndGame "
                            "--press GameoverExit");
    EXPECT_EQ(map["state"], "WorldMap");
    EXPECT_EQ(map["popups"], json::array());
    EXPECT_EQ(map["record"]["CurrentStage"], 0) << "a failed first stage opens nothing";
    EXPECT_EQ(map["record"]["MyStar"], 0);
    EXPECT_NE(Button(map, "Stage_1"), nullptr);
    // The folder is kept from the run before, so this one opens on the map with nothing cleared.
    EXPECT_EQ(Report("--press Stage_2")["state"], "WorldMap") << "stage 2 stays locked";
}

// What a restarted game finds of the settlement in its data folder.
struct Settled {
    // The order matters: ReadRecord and the expected values in the kill test fill these fields by
    // position.
    int gold, star, rewardStar, bestStars, currentStage;
    bool operator==(const Settled&) const = default;
};

// Keys that were never written read as 0, so a folder killed before any save compares equal to a
// fresh record. The store is closed again because the next run opens the same file.
Settled ReadRecord(const fs::path& dir) {
    engine::PlayerPrefs::Open(dir / "prefs.db");
    GameData data;
    const Settled s{SecurityPlayerPrefs::GetInt("MyGold", 0), SecurityPlayerPrefs::GetInt("MyStar", 0),
                    SecurityPlayerPrefs::GetInt("MyRewardStar", 0), data.SSD_GetData(1).BestStartCnt,
                    SecurityPlayerPrefs::GetInt("CurrentStage", 0)};
    engine::PlayerPrefs::Close();
    return s;
}

TEST_F(GameRun, AKillAnywhereBetweenTheClearAndTheResultsCloseKeepsTheOldRecordOrTheWholeNewOne) {
    // Both frame counts come from undisturbed runs, so the kill window follows the game's own
    // pace. This relies on the same script taking the same number of frames on each fresh folder.
    // With 1000 and 1100, the kills fall at 740, 760 and so on to 1100, 19 runs in all.
    const int cleared = Report("--press Click_MissionPop --auto")["frames"];
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int closed = Report(kClearToNext)["frames"];
    const Settled old{0, 0, 0, 0, 0};
    const Settled whole{60, 3, 3, 3, 1};
    // Both counts have to end above zero: a window that missed the settlement would see one
    // outcome throughout and prove nothing about the moment of saving.
    int sawOld = 0, sawNew = 0;
    // From the last moves of the stage through its bonus time, the clear, the result, to the close.
    for (int frame = cleared - 260; frame <= closed; frame += 20) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto r = Run(std::string(kClearToNext) + " --kill-at " + std::to_string(frame));
        // A run that reached the end of its script would exit 0, so another status shows that the
        // kill took place.
        EXPECT_NE(r.status, 0) << frame;
        const Settled found = ReadRecord(dir);
        // A mixture matches neither side: 60 gold with CurrentStage still 0 would mean that the
        // settlement was saved in pieces.
        EXPECT_TRUE(found == old || found == whole)
            << "kill at " << frame << ": gold " << found.gold << " stars " << found.star << " reward stars "
            << found.rewardStar << " best " << found.bestStars << " stage " << found.currentStage;
        sawOld += found == old;
        sawNew += found == whole;
    }
    EXPECT_GT(sawOld, 0) << "kills before the result find the old record";
    EXPECT_GT(sawNew, 0) << "kills after the result's set-up find the new one";
}

TEST_F(GameRun, QuittingFromThePauseSavesSoAKillAfterItKeepsTheSwitches) {
    const std::string switched = "--press Click_MissionPop --back --press EffectSoundSetting";
    // The script without the quit ends at frame q, so a kill there finds the switch pressed and
    // the quit still to come. Three frames later QuitClick has done its saving.
    const int q = Report(switched)["frames"];
    struct Case {
        int frame;
        bool effectOn; // "isEffect" found after the kill
    };
    // Killed with the switch pressed but before the quit: not on the disk yet. After the quit: kept.
    for (const Case& c : {Case{q, true}, Case{q + 3, false}}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto r = Run(switched + " --press QuitClick --kill-at " + std::to_string(c.frame));
        EXPECT_NE(r.status, 0) << "killed at " << c.frame;
        engine::PlayerPrefs::Open(dir / "prefs.db");
        // The default is true, so the first case also holds when the key was never written, while
        // the second passes only if false reached the disk.
        EXPECT_EQ(SecurityPlayerPrefs::GetBool("isEffect", true), c.effectOn) << c.frame;
        engine::PlayerPrefs::Close();
    }
}

} // namespace
