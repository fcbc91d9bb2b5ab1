// The possible-move test on a full settled board: with no move anywhere (the case that asks
// every cell), and with one move the test can stop at.
#include "board/Board.h"
#include "board/MatchDefine.h"
#include "board/MatchManager.h"
#include "shell/ThreematchScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "pieces/items/Item.h"

#include "EndlessStage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
namespace fs = std::filesystem;

// Colour (x + 2y) mod 5: no colour repeats within five cells of a row or column, so no swap
// lines anything up.
void PaintNoMove(MatchManager& m) {
    for (int y = 0; y < MatchDefine::MaxY; ++y)
        for (int x = 0; x < MatchDefine::MaxX; ++x)
            if (Board* b = m.GetBoard(x, y); b && b->m_Item)
                b->m_Item->SetColor(static_cast<ColorType>((x + 2 * y) % 5 + 1));
}

void RunShufflingCheck(benchmark::State& state, bool withMove) {
    engine::SetLogQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "m3-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    engine::DataPath::Override(dir);
    engine::PlayerPrefs::Open(dir / "prefs.db");
    {
        engine::Engine engine;
        engine.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
        engine::Random::Seed(42);
        ThreematchScene::Build();
        bench::StartEndless();
        MatchManager& m = *MatchManager::Instance();
        engine.StepUntil([&] { return bench::Resting(m); }, 5000);
        PaintNoMove(m);
        // The move sits at the far corner, so the test still reads the whole board.
        const int x = MatchDefine::MaxX - 1, y = MatchDefine::MaxY - 1;
        if (withMove) {
            const ColorType c = m.GetBoard(x - 1, y)->m_Item->m_Color;
            m.GetBoard(x - 2, y - 1)->m_Item->SetColor(c);
            m.GetBoard(x, y)->m_Item->SetColor(c);
        }
        int pieces = 0;
        for (int i = 0; i < MatchDefine::MaxX * MatchDefine::MaxY; ++i)
            if (Board* b = m.GetBoard(i % MatchDefine::MaxX, i / MatchDefine::MaxX); b && b->IsNowItemSwitch()) ++pieces;
        bool noMove = false;
        for (auto _ : state) {
            noMove = m.ShufflingCheck();
            benchmark::DoNotOptimize(noMove);
        }
        if (noMove == withMove) state.SkipWithError("the board is not the one meant");
        state.counters["pieces"] = pieces;
    }
    engine::PlayerPrefs::Close();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}

void BM_ShufflingCheckNoMove(benchmark::State& state) { RunShufflingCheck(state, false); }
void BM_ShufflingCheckOneMove(benchmark::State& state) { RunShufflingCheck(state, true); }
BENCHMARK(BM_ShufflingCheckNoMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShufflingCheckOneMove)->Unit(benchmark::kMicrosecond);

} // namespace
