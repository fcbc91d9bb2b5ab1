#pragma once
#include "stages/Stage.h"

#include <string>
#include <string_view>

// What a stage record must hold to be played: a loaded stage must never freeze a turn,
// cascade for ever or overflow a counter. The loader and `match3 stage pack` refuse a
// record that breaks a rule, naming the cause; fields a file leaves out keep their
// defaults and are judged like any other value.
class StageRules {
public:
    StageRules() = delete;

    // Bounds of what a stage may ask.
    static constexpr int MaxMoves = 9999;
    static constexpr int MaxGoalCount = 10'000'000;
    static constexpr int64_t MaxStarScore = 1'000'000'000;
    static constexpr size_t MaxPanelsPerCell = 16;
    // Fewer colours and every refill matches again: the board would cascade for ever.
    static constexpr int MinAppearColors = 3;

    // Campaign stages (the world map's, 1 to 10000) need moves and a goal; special-mission
    // and versus stages are numbered above. 0 stands for a stage file of unknown number,
    // judged as a campaign stage.
    static bool IsCampaignStage(int stageNumber) { return stageNumber <= 10000; }
    // The number a stage name or file path stands for ("12", "tools/stages/12.json"), or 0.
    static int StageNumberOf(std::string_view name);

    // Why the record cannot be played, or "" when it can.
    static std::string Problem(const Stage& stage, int stageNumber);
    // The first playable cell that no drop chain can ever fill (no spawn, creator or side
    // drop reaches it through the drop directions), or -1.
    static int UnfillableCell(const Stage& stage);
};
