// Whole moves headless: a swap that matches, run frame by frame until the board waits again.
#include "board/Board.h"
#include "board/MatchManager.h"
#include "shell/ThreematchScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "pieces/items/Item.h"
#include "stages/DataManager.h"
#include "stages/Stage.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"

#include "AllocationCount.h"
#include "EndlessStage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

using bench::DragHint;
using bench::Resting;
using bench::StartEndless;

void BM_MoveToRest(benchmark::State& state) {
    engine::SetLogQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "m3-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    engine::DataPath::Override(dir);
    engine::PlayerPrefs::Open(dir / "prefs.db");
    double gameSeconds = 0;
    int64_t frames = 0, moves = 0, allocations = 0, restAllocations = 0, restFrames = 0;
    size_t objects = 0;
    {
        engine::Engine engine;
        engine.SetClock(std::make_unique<engine::FixedClock>(kFrame));
        engine::Random::Seed(42);
        ThreematchScene::Build();
        StartEndless();
        MatchManager& m = *MatchManager::Instance();
        engine.StepUntil([&] { return Resting(m); }, 5000);
        for (auto _ : state) {
            if (!Resting(m) || !DragHint(m)) {
                state.PauseTiming();
                StartEndless();
                engine.StepUntil([&] { return Resting(m); }, 5000);
                state.ResumeTiming();
                continue;
            }
            int n = 0;
            const int64_t before = bench::AllocationCount();
            do {
                engine.Step();
                ++n;
            } while (!Resting(m) && n < 5000);
            allocations += bench::AllocationCount() - before;
            // A frame at rest, between moves.
            state.PauseTiming();
            const int64_t still = bench::AllocationCount();
            engine.Step();
            restAllocations += bench::AllocationCount() - still;
            ++restFrames;
            state.ResumeTiming();
            frames += n;
            gameSeconds += n * kFrame;
            ++moves;
        }
        objects = engine.scene().objectCount();
    }
    engine::PlayerPrefs::Close();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
    // Game seconds per wall second: how much faster than real time a move resolves.
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames_per_move"] = moves ? static_cast<double>(frames) / moves : 0;
    state.counters["scene_objects"] = static_cast<double>(objects);
    // Heap allocations a frame while the move resolves, and in a frame at rest.
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    state.counters["allocs_at_rest"] = restFrames ? static_cast<double>(restAllocations) / restFrames : 0;
}
BENCHMARK(BM_MoveToRest)->Unit(benchmark::kMillisecond);
// The same moves every run, for instruction counts (callgrind) that compare across changes.
BENCHMARK(BM_MoveToRest)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
