// One frame of the stage screen during a cascade, logic and software drawing at 540 x 960:
// the board mid-move, the top bar and boosters, floating scores and goal pictures in flight.
#include "board/Board.h"
#include "board/MatchManager.h"
#include "shell/ThreematchScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/Label.h"
#include "engine/render/RenderSystem.h"
#include "pieces/items/Item.h"
#include "stages/DataManager.h"
#include "stages/Stage.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include "EndlessStage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
namespace fs = std::filesystem;

using bench::DragHint;
using bench::Resting;
using bench::StartEndless;

// More on screen than a cascade usually shows: a score over every other cell of a row and a
// flight into each goal, on top of what the move itself makes.
void Crowd(MatchManager& m, UI_ThreeMatch& ui, int row) {
    for (int x = 0; x < 9; x += 2)
        if (Board* b = m.GetBoard(x, row)) ui.ScoreText(60, b->GetBoardPos(), ColorType::RED, false);
    for (int goal = 0; goal < 2; ++goal)
        if (Board* b = m.GetBoard(4, row))
            ui.StartRoutine(ui.GetMissionItemAnim(&b->gameObject(), 0, MissionKind::Red, goal, true, nullptr));
}

void BM_StageScreenFrame(benchmark::State& state) {
    engine::SetLogQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "m3-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    engine::DataPath::Override(dir);
    engine::PlayerPrefs::Open(dir / "prefs.db");
    int64_t frames = 0;
    double labels = 0, restored = 0, drawn = 0;
    {
        engine::Engine engine;
        engine.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
        engine::HeadlessBackend backend(540, 960);
        if (state.range(0)) engine.System<engine::RenderSystem>().SetBackend(&backend);
        engine::Random::Seed(42);
        ThreematchScene::Build();
        StartEndless();
        MatchManager& m = *MatchManager::Instance();
        UI_ThreeMatch& ui = *UI_ThreeMatch::Instance();
        engine.StepUntil([&] { return Resting(m); }, 5000);
        int row = 0;
        for (auto _ : state) {
            if (Resting(m)) {
                if (!DragHint(m)) {
                    state.PauseTiming();
                    StartEndless();
                    engine.StepUntil([&] { return Resting(m); }, 5000);
                    state.ResumeTiming();
                    continue;
                }
                Crowd(m, ui, row);
                row = (row + 1) % 9;
            }
            engine.Step();
            ++frames;
            restored += engine.System<engine::RenderSystem>().stats().restored;
            drawn += engine.System<engine::RenderSystem>().stats().renderables;
            if (frames % 60 == 0) {
                std::vector<engine::Label*> shown;
                ui.ThreeMatch_Obj->GetComponentsInChildren<engine::Label>(shown);
                labels += static_cast<double>(shown.size());
            }
        }
    }
    engine::PlayerPrefs::Close();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
    state.counters["labels_on_screen"] = frames >= 60 ? labels / static_cast<double>(frames / 60) : 0;
    // Renderables a frame, and how many of them were put back from the kept picture.
    state.counters["renderables"] = frames > 0 ? drawn / static_cast<double>(frames) : 0;
    state.counters["put_back"] = frames > 0 ? restored / static_cast<double>(frames) : 0;
}
// Argument 1 draws every frame; 0 is the logic alone.
BENCHMARK(BM_StageScreenFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3);
// A fixed number of frames, for counting instructions (callgrind) on a busy machine.
BENCHMARK(BM_StageScreenFrame)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace
