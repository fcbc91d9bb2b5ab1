#pragma once
#include "engine/Engine.h"
#include "engine/WallClock.h"
#include "support/SntpTestServer.h"

#include <chrono>
#include <filesystem>
#include <memory>

class GameManager;

namespace testsupport {

// The game's main scene in a fresh engine at 1/60 s a frame, past the logos: the player
// record in a temporary folder, network time from a loopback SNTP server and a fixed wall
// clock (both at `now`). Build() makes the scene; the start-up runs on the first Step.
class MainTestScene {
public:
    explicit MainTestScene(std::chrono::system_clock::time_point now);
    ~MainTestScene();
    MainTestScene(const MainTestScene&) = delete;
    MainTestScene& operator=(const MainTestScene&) = delete;

    void Build();
    engine::Engine& engine() { return *engine_; }
    SntpTestServer& server() { return server_; }
    GameManager& gm() const;
    const std::filesystem::path& dir() const { return dir_; }
    void SetClock(std::chrono::system_clock::time_point now);
    // A record whose first play is over, at `clearedStages` stages.
    static void StoreReturningRecord(int clearedStages);

private:
    std::filesystem::path dir_;
    SntpTestServer server_;
    std::chrono::system_clock::time_point now_;
    std::unique_ptr<engine::Engine> engine_;
};

// A moment in UTC.
std::chrono::system_clock::time_point UtcTime(int year, int month, int day, int hour, int minute = 0, int second = 0);

} // namespace testsupport
