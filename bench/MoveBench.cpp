// Whole moves headless: a swap that matches, run frame by frame until the board waits again.
#include "board/Board.h"
#include "board/MatchManager.h"
#include "board/ThreematchScene.h"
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

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

bool Resting(const MatchManager& m) {
    return m.m_MatchState == MatchState::Playing && m.m_Step && m.m_StepType == StepType::Wait && !m.IsSwitching();
}

// Stage 1 with moves and goals that never run out, so every iteration is one more move.
void StartEndless() {
    auto record = DataManager::LoadStage(1, 0);
    if (!record) return;
    record->limit_Move = 1000000;
    for (auto& goal : record->missionInfo) goal.count = 1000000;
    ThreematchScene::StartStage(std::make_shared<Stage>(std::move(*record)), 1);
    // The goal popup opens first; close it as the player's tap would.
    if (MissionPop* goal = Popup_Manager::INSTANCE()->GetPopup<MissionPop>(6)) goal->Click_MissionPop();
}

// The hint's move, dragged through the pieces' touch handlers.
bool DragHint(MatchManager& m) {
    auto cells = m.GetHintBoard();
    if (cells.empty()) return false;
    Board* from = cells.back();
    auto targets = m.GetCanSwitching(from);
    if (targets.empty()) return false;
    Item* a = from->m_Item.Get();
    Item* b = targets.front()->m_Item.Get();
    a->OnTouchDown();
    b->OnTouchEnter();
    a->OnTouchUp();
    return true;
}

void BM_MoveToRest(benchmark::State& state) {
    engine::SetLogQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "m3-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    engine::DataPath::Override(dir);
    engine::PlayerPrefs::Open(dir / "prefs.db");
    double gameSeconds = 0;
    int64_t frames = 0, moves = 0;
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
            do {
                engine.Step();
                ++n;
            } while (!Resting(m) && n < 5000);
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
}
BENCHMARK(BM_MoveToRest)->Unit(benchmark::kMillisecond);

} // namespace
