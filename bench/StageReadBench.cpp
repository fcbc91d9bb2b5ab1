// Reading stage files from outside: a shipped stage, and the hostile shapes the reader must
// refuse in time linear in their size (a cell of 100,000 panels, a file past the size bound).
#include "engine/Log.h"
#include "engine/Resources.h"
#include "stages/DataManager.h"
#include "stages/Stage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_ReadShippedStage(benchmark::State& state) {
    engine::SetLogQuiet(true);
    const std::string text = engine::Resources::LoadText("Data/Stage/10").value_or("");
    for (auto _ : state) benchmark::DoNotOptimize(DataManager::ReadStageText(text, "10"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadShippedStage);

// One cell stacked with `range(0)` plain entries: unpacked, parsed and refused at the bound.
void BM_RefuseCrowdedCell(benchmark::State& state) {
    engine::SetLogQuiet(true);
    Stage crowded;
    for (auto& p : crowded.panels) p.listinfo = {PanelData{PanelType::Default_Full, -1, 0, ""}};
    crowded.panels[40].listinfo.assign(static_cast<size_t>(state.range(0)), PanelData{PanelType::Default_Full, -1, 0, ""});
    DataManager::ShuffleStage(crowded);
    const std::string text = DataManager::WriteStageText(crowded);
    for (auto _ : state) benchmark::DoNotOptimize(DataManager::ReadStageText(text, "5"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RefuseCrowdedCell)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// 64 MB of junk: refused by its size before any pass runs.
void BM_RefuseOversizedFile(benchmark::State& state) {
    engine::SetLogQuiet(true);
    const std::string text(64u << 20, '>');
    for (auto _ : state) benchmark::DoNotOptimize(DataManager::ReadStageText(text, "5"));
}
BENCHMARK(BM_RefuseOversizedFile);

} // namespace
