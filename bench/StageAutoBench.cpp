// A whole stage played headless the way `match3 sim --auto` plays it: from the start, each
// time the board waits the hint's move is dragged through the pointer input, until the stage
// is cleared (bonus time included) or failed.
#include "board/Board.h"
#include "board/HintMove.h"
#include "board/MatchManager.h"
#include "board/PointerDrag.h"
#include "shell/ThreematchScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "stages/DataManager.h"
#include "stages/Stage.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTurnFrames = 3600;

bool Ended(const MatchManager& m) {
    return m.m_MatchState == MatchState::GameClear || m.m_MatchState == MatchState::GameFail;
}

bool Resting(const MatchManager& m) {
    return Ended(m) ||
           (m.m_MatchState == MatchState::Playing && m.m_Step && m.m_StepType == StepType::Wait && !m.IsSwitching());
}

void BM_StageByHints(benchmark::State& state) {
    const int stageNumber = static_cast<int>(state.range(0));
    engine::SetLogQuiet(true);
    const std::optional<Stage> record = DataManager::LoadStage(stageNumber, 0);
    int64_t frames = 0, moves = 0, stages = 0;
    for (auto _ : state) {
        if (!record) {
            state.SkipWithError("the stage cannot be loaded");
            break;
        }
        // A fresh record every time, so no saved fail count changes the stage.
        engine::PlayerPrefs::Open(":memory:");
        engine::Engine engine;
        engine.SetClock(std::make_unique<engine::FixedClock>(kFrame));
        engine::Random::Seed(42);
        ThreematchScene::Build();
        ThreematchScene::StartStage(std::make_shared<Stage>(*record), stageNumber);
        // The goal popup opens first; close it as the player's tap would.
        if (MissionPop* goal = Popup_Manager::INSTANCE()->GetPopup<MissionPop>(6)) goal->Click_MissionPop();
        MatchManager& m = *MatchManager::Instance();
        auto step = [&] {
            engine.Step();
            ++frames;
        };
        auto rest = [&] {
            for (int n = 0; !Resting(m) && n < kTurnFrames; ++n) step();
            return Resting(m);
        };
        bool ok = rest();
        while (ok && !Ended(m)) {
            const std::optional<HintMove> move = HintMove::Find(m);
            if (!move) break;
            PointerDrag(*move->from, *move->to, step);
            ++moves;
            ok = rest();
        }
        if (!Ended(m)) state.SkipWithError("the stage did not end");
        ++stages;
    }
    engine::PlayerPrefs::Close();
    state.counters["frames_per_stage"] = stages ? static_cast<double>(frames) / stages : 0;
    state.counters["moves_per_stage"] = stages ? static_cast<double>(moves) / stages : 0;
    // Game seconds per wall second.
    state.counters["x_realtime"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StageByHints)->Arg(1)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

} // namespace
