/*
 * Sets up and clears the process-wide state a main-scene test runs on: data path, preferences,
 * engine, random seed, time server and clocks. The constructor stops short of the scene, so that a
 * test can still write a player record before Build(). The destructor withdraws the overrides,
 * closes the store and deletes the folder.
 */
#include "support/MainTestScene.h"

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "services/Native_Brige.h"
#include "shell/GameManager.h"
#include "shell/MainScene.h"
#include "shell/SecurityPlayerPrefs.h"
#include "shell/TimeManager.h"

#include <cstdio>
#include <string>

namespace testsupport {

std::chrono::system_clock::time_point UtcTime(int year, int month, int day, int hour, int minute, int second) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return TimeManager::ParseDate(text, true).value();
}

MainTestScene::MainTestScene(std::chrono::system_clock::time_point now) {
    std::string pattern = (std::filesystem::temp_directory_path() / "m3-main-XXXXXX").string();
    // mkdtemp fills in the six X's and creates the folder; if it fails, dir_ stays empty and the
    // destructor deletes nothing.
    if (mkdtemp(pattern.data())) dir_ = pattern;
    engine::DataPath::Override(dir_);
    engine::PlayerPrefs::Open(dir_ / "prefs.db");
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
    engine::Random::Seed(1);
    GameManager::SetTimeServer(server_.address());
    Native_Brige::SetDeviceLanguage("en");
    SetClock(now);
}

MainTestScene::~MainTestScene() {
    // The engine goes while the store, clock override and server are still there for its objects.
    engine_.reset();
    engine::PlayerPrefs::Close();
    engine::WallClock::Override({});
    GameManager::SetTimeServer("");
    Native_Brige::ResetOnline();
    Native_Brige::SetDeviceLanguage("");
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

void MainTestScene::SetClock(std::chrono::system_clock::time_point now) {
    now_ = now;
    server_.SetTime(now);
    // The override reads now_ through `this`, so the destructor has to withdraw it.
    engine::WallClock::Override([this] { return now_; });
}

void MainTestScene::Build() { MainScene::BuildMain(); }

GameManager& MainTestScene::gm() const { return *GameManager::Instance(); }

void MainTestScene::StoreReturningRecord(int clearedStages) {
    SecurityPlayerPrefs::SetBool("GamePalyFirst", false);
    SecurityPlayerPrefs::SetInt("CurrentStage", clearedStages);
    SecurityPlayerPrefs::Save();
}

} // namespace testsupport
