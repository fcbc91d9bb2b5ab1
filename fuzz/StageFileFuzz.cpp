// Stage files come from outside the program: the reader (unpacking, parsing, the
// permutation check and the un-shuffle) must turn any text into a stage or a refusal.
#include "engine/Log.h"
#include "shell/SSD.h"
#include "stages/DataManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto stage = DataManager::ReadStageText(text, "fuzz")) {
        // A stage that loads must pack and load again to the same board.
        const Stage board = *stage;
        DataManager::ShuffleStage(*stage);
        auto again = DataManager::ReadStageText(DataManager::WriteStageText(*stage), "fuzz");
        if (again && (again->items != board.items || again->colors != board.colors)) __builtin_trap();
    }
    // The data tables and the stored stage records share the generic reader (the stage
    // reader above names its reasons): one reading, made into each of them.
    const DataManager::ParsedText parsed = DataManager::ParseText(text, false);
    (void)DataManager::FromParsed<WorldData>(parsed, nullptr);
    (void)DataManager::FromParsed<MysteryData>(parsed, nullptr);
    (void)DataManager::FromParsed<SSD>(parsed, nullptr);
    return 0;
}
