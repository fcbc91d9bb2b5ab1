// Start-up of the whole game, headless, as the driver runs it: from a fresh engine through
// the intro (2 s of white), the logos (1 s) and the loading sequence to the first frame of
// stage 1 (a fresh record) or of the world map (a returning record). Frames are stepped at
// 1/60 s as fast as they run, without drawing; network time comes from a loopback server.
// Target: under 300 ms.
#include "board/MatchManager.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "services/Native_Brige.h"
#include "shell/GameManager.h"
#include "shell/MainScene.h"
#include "shell/SecurityPlayerPrefs.h"
#include "support/SntpTestServer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {
namespace fs = std::filesystem;

bool OnFirstScreen(bool returning) {
    const GameManager* gm = GameManager::Instance();
    if (!gm || gm->isStarting()) return false;
    if (returning) return gm->GetGameState() == GAMESTATE::WorldMap;
    return gm->GetGameState() == GAMESTATE::ThreeMatch && MatchManager::Instance() && MatchManager::Instance()->m_CSD;
}

void StartUp(benchmark::State& state, bool returning) {
    testsupport::SntpTestServer server;
    // A fixed afternoon, outside the hot-time hours, so that no gift popup joins the start.
    using namespace std::chrono;
    server.SetTime(sys_days{year{2026} / December / 27} + hours{15});
    GameManager::SetTimeServer(server.address());
    Native_Brige::SetDeviceLanguage("en");
    const fs::path dir = fs::temp_directory_path() / ("m3-startup-bench-" + std::to_string(::getpid()));
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::DataPath::Override(dir);
        engine::PlayerPrefs::Open(dir / "prefs.db");
        if (returning) {
            SecurityPlayerPrefs::SetBool("GamePalyFirst", false);
            SecurityPlayerPrefs::SetInt("CurrentStage", 5);
        }
        state.ResumeTiming();
        {
            engine::Engine engine;
            engine.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
            engine::Random::Seed(1);
            MainScene::Register();
            MainScene::LoadIntro();
            frames = 0;
            while (!OnFirstScreen(returning) && frames < 1000) {
                engine.Step();
                ++frames;
            }
            state.PauseTiming();
        }
        engine::PlayerPrefs::Close();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    fs::remove_all(dir);
    GameManager::SetTimeServer("");
}

void BM_StartUpFreshRecordToStageOne(benchmark::State& state) { StartUp(state, false); }
void BM_StartUpReturningRecordToWorldMap(benchmark::State& state) { StartUp(state, true); }

BENCHMARK(BM_StartUpFreshRecordToStageOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpReturningRecordToWorldMap)->Unit(benchmark::kMillisecond);

} // namespace
