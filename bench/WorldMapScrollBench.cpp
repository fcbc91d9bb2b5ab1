// The world map's stage list scrolled from the first stage to the last, headless, one frame
// at a time with drawing: each frame moves the list by a steady step (rows are refilled as
// they come into the window) and is drawn. Reports the slowest frame; target: under 2 ms.
// Once with every sprite and stage number made beforehand, and once as a player first
// scrolls it, making them as they come into view.
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlDrawContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UIScrollView.h"
#include "services/Native_Brige.h"
#include "shell/GameManager.h"
#include "shell/MainScene.h"
#include "shell/SecurityPlayerPrefs.h"
#include "support/SntpTestServer.h"
#include "ui/meta/StageItemManager.h"


#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

constexpr float kStepPerFrame = 40; // design pixels a frame: a brisk fling

void ScrollFirstToLast(benchmark::State& state, bool madeBefore) {
    testsupport::SntpTestServer server;
    // A fixed afternoon, outside the hot-time hours: no gift popup dims the map, and every
    // run draws the same scene whatever the hour it runs at.
    using namespace std::chrono;
    server.SetTime(sys_days{year{2026} / December / 27} + hours{15});
    GameManager::SetTimeServer(server.address());
    Native_Brige::SetDeviceLanguage("en");
    const fs::path dir = fs::temp_directory_path() / ("m3-map-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::DataPath::Override(dir);
    engine::PlayerPrefs::Open(dir / "prefs.db");
    SecurityPlayerPrefs::SetBool("GamePalyFirst", false);
    SecurityPlayerPrefs::SetInt("CurrentStage", 150);
    SecurityPlayerPrefs::SetString("BestStartData", std::string(150, '3'));

    engine::Engine engine;
    engine.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
    engine::HeadlessBackend backend(540, 960);
    engine.System<engine::RenderSystem>().SetBackend(&backend);
    engine::Random::Seed(1);
    MainScene::Register();
    MainScene::LoadIntro();
    for (int i = 0; i < 1000 && !(GameManager::Instance() && !GameManager::Instance()->isStarting() &&
                                  GameManager::Instance()->GetGameState() == GAMESTATE::WorldMap);
         ++i)
        engine.Step();
    StageItemManager& list = *StageItemManager::Instance();
    engine::UIScrollView& scroll = *list.m_Scroll;
    // Every sprite painted and every stage number rendered once before timing.
    for (float p = list.minPosition(); madeBefore && p <= list.maxPosition(); p += 100) {
        scroll.MoveTo(p);
        engine.Step();
    }

    // MATCH3_FRAME_LOG=file: a line a frame of the first pass, its time and what it made on
    // first use (sheets painted, texts rendered, scaled copies made, sprites SDL scaled).
    FILE* log = nullptr;
    if (const char* path = std::getenv("MATCH3_FRAME_LOG")) log = std::fopen(path, "w");
    if (log) std::fprintf(log, "frame ms sheets texts copies sdl_scaled renderables restored\n");
    const engine::SdlDrawContext& context = backend.context();
    double slowest = 0;
    int frames = 0;
    std::vector<double> times;
    for (auto _ : state) {
        scroll.MoveTo(list.minPosition());
        engine.Step();
        int index = 0;
        for (float p = list.minPosition(); p <= list.maxPosition(); p += kStepPerFrame) {
            const int sheets = engine::SpriteLibrary::Instance().paintedCount();
            const engine::SdlDrawContext::Made made = context.made();
            const auto start = std::chrono::steady_clock::now();
            scroll.MoveTo(p);
            engine.Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            times.push_back(ms);
            ++frames;
            if (log)
                std::fprintf(log, "%d %.3f %d %d %d %d %d %d\n", index, ms,
                             engine::SpriteLibrary::Instance().paintedCount() - sheets, context.made().texts - made.texts,
                             context.made().scaledCopies - made.scaledCopies, context.made().sdlScaled - made.sdlScaled,
                             engine.System<engine::RenderSystem>().stats().renderables,
                             engine.System<engine::RenderSystem>().stats().restored);
            ++index;
        }
        if (log) {
            std::fclose(log);
            log = nullptr;
        }
    }
    state.counters["slowest_frame_ms"] = slowest;
    // On a busy machine the slowest frame is often one the system took the processor from;
    // the median and the 99th percentile show what drawing itself costs.
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_frame_ms"] = times[times.size() / 2];
        state.counters["p99_frame_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }
    state.counters["frames"] = frames;
    const auto& stats = engine.System<engine::RenderSystem>().stats();
    state.counters["cameras"] = stats.cameras;
    state.counters["renderables"] = stats.renderables;
    state.counters["draw_calls"] = stats.drawCalls;
    engine::PlayerPrefs::Close();
    fs::remove_all(dir);
    GameManager::SetTimeServer("");
}

void BM_WorldMapScrollFirstToLast(benchmark::State& state) { ScrollFirstToLast(state, true); }
void BM_WorldMapFirstScroll(benchmark::State& state) { ScrollFirstToLast(state, false); }

// One pass: the first. The sprite and font libraries stay warm for the rest of the process,
// so this runs before the warm passes, and is a first scroll only when no other screen ran
// before it (--benchmark_filter=WorldMapFirstScroll).
BENCHMARK(BM_WorldMapFirstScroll)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WorldMapScrollFirstToLast)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
