#include "board/Board.h"
#include "board/BoardInvariants.h"
#include "board/CallSink.h"
#include "board/MatchManager.h"
#include "board/ObjectPool.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/Random.h"
#include "pieces/items/Item.h"
#include "pieces/items/JellyMon.h"
#include "stages/DataManager.h"
#include "stages/Stage.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {
using testsupport::BoardTestScene;

// Seeds per stage: a move costs a few milliseconds of engine frames, so the plain build plays
// some 750 moves and the sanitizer builds a few hundred; M3_SOAK_SEEDS=30 plays
// several thousand.
int SoakSeeds() {
    if (const char* env = std::getenv("M3_SOAK_SEEDS")) return std::max(1, std::atoi(env));
#if defined(__SANITIZE_ADDRESS__)
    return 2;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
    return 2;
#endif
#endif
    return 4;
}

using Move = std::pair<Board*, Board*>;

// Every swap that makes a match or a combination; now and then a swap that slides back.
Move PickMove(MatchManager& m) {
    std::vector<Move> legal, any;
    for (auto& ref : m.m_ListBoard) {
        Board* b = ref.Get();
        if (!b || !b->IsNowItemSwitch()) continue;
        for (Board* n : m.GetCanSwitching(b)) legal.emplace_back(b, n);
        for (Board* n : {b->Right(), b->Bottom()})
            if (n && n->IsNowItemSwitch()) any.emplace_back(b, n);
    }
    if (!any.empty() && (legal.empty() || engine::Random::Range(0, 10) == 0))
        return any[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(any.size())))];
    if (legal.empty()) return {nullptr, nullptr};
    return legal[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(legal.size())))];
}

std::string Where(int stage, int seed, int move) {
    return "stage " + std::to_string(stage) + " seed " + std::to_string(seed) + " move " + std::to_string(move);
}

// Random moves over the shipped stages first to last, `seeds` games each, long games.
void SoakStages(int first, int last, int seeds, int& played) {
    for (int stage = first; stage <= last; ++stage) {
        auto record = DataManager::LoadStage(stage, 0);
        ASSERT_TRUE(record) << "stage " << stage;
        for (int seed = 1; seed <= seeds; ++seed) {
            BoardTestScene scene(static_cast<uint64_t>(seed * 7919 + stage));
            // Long games: more moves per stage set-up, and the later, busier boards.
            Stage game = *record;
            game.limit_Move = std::max(game.limit_Move, 60);
            scene.Start(game, stage);
            ASSERT_TRUE(scene.RunUntilSettled(3000)) << Where(stage, seed, 0);
            ASSERT_EQ(BoardInvariants::Check(scene.mgr()), std::vector<std::string>{}) << Where(stage, seed, 0);
            MatchManager& m = scene.mgr();
            for (int move = 1; move <= 60 && m.m_MatchState == MatchState::Playing; ++move) {
                auto [a, b] = PickMove(m);
                if (!a) break;
                scene.Drag(a->X(), a->Y(), b->X(), b->Y());
                ASSERT_TRUE(scene.RunUntilSettled(3000)) << Where(stage, seed, move) << " never came to rest";
                ASSERT_EQ(BoardInvariants::Check(m), std::vector<std::string>{}) << Where(stage, seed, move);
                ++played;
            }
        }
    }
}

TEST(BoardSoak, RandomMovesOverTheShippedStagesAlwaysComeToASoundRest) {
    const int seeds = SoakSeeds();
    int played = 0;
    SoakStages(1, 10, seeds, played);
    RecordProperty("moves", played);
    std::printf("[ soak     ] %d moves\n", played);
    EXPECT_GT(played, 10 * seeds * 5);
}

// The stages built around the obstacles: cages, bread, crackers, wafers, jam, ice cream,
// cakes, steles (and bears climbing past wafers) take their hits and spread or grow, and every turn still comes to rest.
TEST(BoardSoak, RandomMovesOverTheObstacleStagesAlwaysComeToASoundRest) {
    const int seeds = std::max(1, SoakSeeds() / 2);
    int played = 0;
    SoakStages(41, 55, seeds, played);
    RecordProperty("moves", played);
    EXPECT_GT(played, 15 * seeds * 5);
}

// A full jelly monster, now and then dropped on a random cell by two taps, as a player would.
bool MaybeDropAMonster(BoardTestScene& scene) {
    MatchManager& m = scene.mgr();
    for (auto& ref : m.m_ListBoard) {
        auto* mon = ref ? dynamic_cast<JellyMon*>(ref->m_Item.Get()) : nullptr;
        if (!mon || !mon->m_IsFull() || engine::Random::Range(0, 2) == 0) continue;
        Board* target = m.m_ListBoard[static_cast<size_t>(engine::Random::Range(0, 81))].Get();
        if (!target || !target->m_Item) return false;
        mon->OnMouseDown();
        mon->OnMouseUp();
        target->m_Item->OnMouseDown();
        target->m_Item->OnMouseUp();
        return true;
    }
    return false;
}

// The stages built round the stage pieces (time bombs, collectables, ghosts, jelly monsters,
// bears): every turn of random moves, and every monster dropped, comes to a sound rest.
TEST(BoardSoak, RandomMovesOverTheStagePieceStagesAlwaysComeToASoundRest) {
    const int seeds = std::max(1, SoakSeeds() / 2);
    int played = 0;
    for (int stage = 26; stage <= 40; ++stage) {
        auto record = DataManager::LoadStage(stage, 0);
        ASSERT_TRUE(record) << "stage " << stage;
        for (int seed = 1; seed <= seeds; ++seed) {
            BoardTestScene scene(static_cast<uint64_t>(seed * 104729 + stage));
            scene.Start(*record, stage);
            ASSERT_TRUE(scene.RunUntilSettled(3000)) << Where(stage, seed, 0);
            MatchManager& m = scene.mgr();
            for (int move = 1; move <= 40 && m.m_MatchState == MatchState::Playing; ++move) {
                if (!MaybeDropAMonster(scene)) {
                    auto [a, b] = PickMove(m);
                    if (!a) break;
                    scene.Drag(a->X(), a->Y(), b->X(), b->Y());
                }
                // A drop is no swap: its turn starts once the monster has landed and blasted.
                scene.engine().StepUntil([&] { return !JellyMon::JellyMon_Fly && !m.SpecialEffect; }, 600);
                ASSERT_TRUE(scene.RunUntilSettled(3000)) << Where(stage, seed, move) << " never came to rest";
                if (m.m_MatchState == MatchState::Playing)
                    ASSERT_EQ(BoardInvariants::Check(m), std::vector<std::string>{}) << Where(stage, seed, move);
                ++played;
            }
        }
    }
    std::printf("[ soak     ] %d moves on the stage-piece stages\n", played);
    EXPECT_GT(played, 15 * seeds * 3);
}

// Fixture boards dense with special pieces, side by side so that random moves keep swapping
// them into combinations: every kind with every other, rainbows among them, on an open board
// and on one with holes that pieces slide past.
std::vector<Stage> DenseSpecialStages() {
    const ItemType kinds[] = {ItemType::Line_X, ItemType::Line_Y, ItemType::Line_C,
                              ItemType::Bomb,   ItemType::Butterfly, ItemType::Rainbow};
    const ColorType colours[] = {ColorType::RED, ColorType::YELLOW, ColorType::GREEN, ColorType::BLUE};
    auto sprinkle = [&](Stage& s, int every, int shift) {
        for (int i = 0; i < Stage::CellCount; ++i) {
            const int x = i % Stage::Width, y = i / Stage::Width;
            if (s.items[static_cast<size_t>(i)] != ItemType::Normal || (x + 2 * y + shift) % every != 0) continue;
            const ItemType t = kinds[static_cast<size_t>((x + y * 5) % 6)];
            s.items[static_cast<size_t>(i)] = t;
            // Diagonal colour stripes make no run of three among the special pieces.
            s.colors[static_cast<size_t>(i)] =
                t == ItemType::Rainbow ? ColorType::None : colours[static_cast<size_t>((x + 2 * y) % 4)];
        }
    };
    std::vector<Stage> out;
    Stage open = testsupport::MakeStage();
    sprinkle(open, 2, 0);
    out.push_back(open);
    Stage holes = testsupport::MakeStage({
        ".........",
        "..#...#..",
        ".........",
        "#...#...#",
        ".........",
        "..#...#..",
        ".........",
        ".........",
        ".........",
    });
    sprinkle(holes, 3, 1);
    out.push_back(holes);
    return out;
}

TEST(BoardSoak, RandomMovesOnBoardsDenseWithSpecialPiecesAlwaysComeToASoundRest) {
    const int seeds = SoakSeeds();
    int played = 0, combined = 0;
    const std::vector<Stage> stages = DenseSpecialStages();
    for (size_t n = 0; n < stages.size(); ++n)
        for (int seed = 1; seed <= seeds; ++seed) {
            const int stage = 900 + static_cast<int>(n);
            BoardTestScene scene(static_cast<uint64_t>(seed * 104729 + stage));
            Stage game = stages[n];
            game.limit_Move = 40;
            // A goal the effects cannot finish early, so that the stage plays on.
            game.missionInfo = {{MissionType::OrderN, MissionKind::Red, 5000}};
            scene.Start(game, stage);
            ASSERT_TRUE(scene.RunUntilSettled(3000)) << Where(stage, seed, 0);
            MatchManager& m = scene.mgr();
            for (int move = 1; move <= 25 && m.m_MatchState == MatchState::Playing; ++move) {
                auto [a, b] = PickMove(m);
                if (!a) break;
                const bool pair = a->m_Item && b->m_Item && (a->m_Item->CheckCombine(b->m_Item->m_ItemType) ||
                                                             b->m_Item->CheckCombine(a->m_Item->m_ItemType));
                scene.Drag(a->X(), a->Y(), b->X(), b->Y());
                ASSERT_TRUE(scene.RunUntilSettled(3000)) << Where(stage, seed, move) << " never came to rest";
                ASSERT_EQ(BoardInvariants::Check(m), std::vector<std::string>{}) << Where(stage, seed, move);
                for (int i = 0; i < Stage::CellCount; ++i) {
                    const Board* c = m.m_ListBoard[static_cast<size_t>(i)].Get();
                    ASSERT_FALSE(c->m_ItemBrusting || c->m_DropAnim || c->m_PanelBrusting_Ctn > 0)
                        << Where(stage, seed, move) << " cell " << i << " still busy";
                }
                ++played;
                combined += pair;
            }
        }
    std::printf("[ soak     ] %d moves on special boards, %d combinations\n", played, combined);
    EXPECT_GT(combined, static_cast<int>(stages.size()) * seeds);
}

// One scene plays the shipped stages one after another for many moves, as a long session
// does: nothing records for tests (no call sink, a silent sound output), and a stage started
// again late in the session finds the scene and the pool about as full as the first time
// (a leak of a few objects a move would show as thousands).
TEST(BoardSoak, ALongSessionKeepsTheManagersMemoryFlat) {
    BoardTestScene scene(4242);
    ASSERT_EQ(CallSink::Current(), nullptr);
    engine::NullAudioBackend* out = engine::AudioSystem::Current().nullBackend();
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(out->recording());
    auto pooled = [] {
        size_t n = 0;
        for (const auto& [name, list] : ObjectPool::Instance()->objectPools) n += list.size();
        return n;
    };
    struct Counts {
        size_t objects = 0, pooled = 0;
    };
    std::map<int, Counts> first, last; // by stage, at its start
    constexpr int kMoves = 900;
    int played = 0;
    for (int round = 0; played < kMoves && round < 100; ++round) {
        const int stage = round % 10 + 1;
        auto record = DataManager::LoadStage(stage, 0);
        ASSERT_TRUE(record) << "stage " << stage;
        Stage game = *record;
        game.limit_Move = 30;
        scene.Start(game, stage);
        ASSERT_TRUE(scene.RunUntilSettled(3000)) << Where(stage, round, 0);
        const Counts now{scene.engine().scene().objectCount(), pooled()};
        first.emplace(stage, now);
        last[stage] = now;
        MatchManager& m = scene.mgr();
        while (played < kMoves && m.m_MatchState == MatchState::Playing) {
            auto [a, b] = PickMove(m);
            if (!a) break;
            scene.Drag(a->X(), a->Y(), b->X(), b->Y());
            ASSERT_TRUE(scene.RunUntilSettled(3000)) << Where(stage, round, played);
            ++played;
        }
    }
    ASSERT_EQ(played, kMoves);
    EXPECT_TRUE(out->Calls().empty());
    EXPECT_EQ(CallSink::Current(), nullptr);
    // The pool keeps what the busiest moment so far needed, and a stage that follows a bonus
    // time starts with its score texts and bonus pieces pooled: measure against the fullest
    // start of the first lap, so that what the previous stage happened to need does not count.
    Counts peak;
    for (const auto& [stage, f] : first) {
        peak.objects = std::max(peak.objects, f.objects);
        peak.pooled = std::max(peak.pooled, f.pooled);
    }
    for (const auto& [stage, l] : last) {
        EXPECT_LE(l.objects, peak.objects + peak.objects / 4) << "stage " << stage;
        EXPECT_LE(l.pooled, peak.pooled + peak.pooled / 4) << "stage " << stage;
    }
}

// The stages of rings, cages, magic colour, chameleons, belts and trees: every turn (with its
// belt moves, recolourings and hand-outs) comes to rest.
TEST(BoardSoak, RandomMovesOverTheBeltTreeAndCageStagesComeToRest) {
    const int seeds = std::max(1, SoakSeeds() / 2);
    int played = 0;
    SoakStages(56, 70, seeds, played);
    std::printf("[ soak     ] %d moves\n", played);
    EXPECT_GT(played, 15 * seeds * 5);
}

} // namespace
