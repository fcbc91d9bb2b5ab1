// Whole games replayed frame by frame against recorded hashes of the board's state, so a
// change meant only to make the board faster shows at the first frame it changes anything.
// Each run plays the hint's move whenever the board waits, on every shipped stage and on
// small stages with holes, warps, creators, gravity every way and cells of several
// directions, under two seeds.
//
// A frame's hash folds the step, the score, the combo, the random source's next draw and,
// cell by cell, the piece (kind, colour, its flags, position and scale), the cell's turn
// flags and its panels. The data file keeps 16 bits of it a frame.
//
// After a change that is meant to change play (a new piece, a fixed rule), record again:
//   MATCH3_RECORD_STATE_HASHES=1 build/game_tests --gtest_filter='StateHash*'
// and say in the commit which runs changed.
#include "board/Board.h"
#include "board/HintMove.h"
#include "board/MatchDefine.h"
#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "pieces/items/Item.h"
#include "pieces/panels/Panel.h"
#include "pieces/panels/PanelManager.h"
#include "stages/DataManager.h"
#include "support/BoardTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
using testsupport::BoardTestScene;

// A relative path: the tests must run from the directory that holds tests/, or the file is neither
// found nor written.
constexpr const char* kDataFile = "tests/board/data/StateHashes.txt";
// An upper limit: a game that ends or has no move left stops earlier. At four digits a frame, a
// full run is 3600 characters.
constexpr int kFrames = 900;
// The seed is part of the key in the data file, so a seed added here counts as not recorded and is
// skipped until the next recording.
constexpr uint64_t kSeeds[] = {1, 2};

// A running byte hash whose result depends on the order of what is added. The start value, the
// multiplier and the order of the Add calls are all part of the recorded format: changing one of
// them changes the hashes though the game plays the same.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the object's raw bytes, so pass plain numbers, flags and enums cast to int. A struct
    // with padding would bring in bytes of no fixed value, and a change of a field's width changes
    // the hash even when its value stays the same.
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

// Reads the board after a step and must not alter it, or hashing would itself change the game
// being compared.
uint64_t FrameHash(MatchManager& m) {
    Hasher h;
    h.Add(static_cast<int>(m.m_StepType));
    h.Add(static_cast<int>(m.m_MatchState));
    h.Add(m.GameScore);
    h.Add(m.ComboCnt);
    // The draw is made on a local copy, so the game's own sequence does not advance. It shows an
    // extra or missing draw on the frame it happens, even before that draw has any effect on the
    // pieces.
    engine::RandomSource next = engine::Random::Source();
    h.Add(next.NextU32());
    for (int y = 0; y < MatchDefine::MaxY; ++y)
        for (int x = 0; x < MatchDefine::MaxX; ++x) {
            const Board* b = m.GetBoard(x, y);
            if (!b) {
                // A missing cell adds -1 and a cell without a piece adds -2 further down, so a gap
                // leaves its own mark in the sequence instead of adding nothing.
                h.Add(-1);
                continue;
            }
            h.Add(static_cast<int>(b->m_NextItemType));
            for (bool f : {b->m_isMatchBrust, b->m_ItemBrusting, b->m_PanelBrusting, b->m_DropAnim, b->m_SideDrop,
                           b->m_MatchingCheck, b->m_MatchingContinue})
                h.Add(f);
            h.Add(b->m_PanelBrusting_Ctn);
            // Panels are folded in list order, so the same panels in another order give another
            // hash. Empty references add nothing.
            for (const auto& ref : b->m_ListPanel)
                if (const Panel* p = ref.Get()) {
                    h.Add(static_cast<int>(p->m_PanelType));
                    h.Add(p->Defence);
                    h.Add(p->Value);
                }
            if (const Item* it = b->m_Item.Get()) {
                h.Add(static_cast<int>(it->m_ItemType));
                h.Add(static_cast<int>(it->m_Color));
                h.Add(it->m_Value);
                for (bool f : {it->Match, it->Switch, it->Drop, it->m_Brust, it->m_CreateAnim}) h.Add(f);
                // Positions and scales go in as exact floating-point bits. A movement computed in
                // another order of operations can differ in the last bit and fail the comparison,
                // though it looks the same on screen.
                const engine::Vec3 p = it->transform().position();
                const engine::Vec3 s = it->transform().localScale();
                h.Add(p.x), h.Add(p.y), h.Add(p.z), h.Add(s.x), h.Add(s.y);
            } else {
                h.Add(-2);
            }
        }
    return h.h;
}

// Kinds without a class of their own yet stand as plain panels: the drop paths only need
// the cells' flags.
void AddPlainPanelTemplates(const std::vector<PanelType>& kinds) {
    // Needs the scene to exist already, since it adds to the panel list that the scene's game will
    // use. A kind that has a template keeps it, so a real class takes over from the plain panel as
    // soon as one is registered.
    for (PanelType t : kinds) {
        if (PanelManager::Instance()->GetPanelInfo(t)) continue;
        engine::GameObject* tmpl = engine::GameObject::CreateTemplate(
            ToString(t), [](engine::GameObject& go) { go.AddComponent<Panel>(); });
        PanelManager::Instance()->List_Panel.push_back({t, engine::Ref<engine::GameObject>(tmpl)});
    }
}

// Appends to the cell's list, so panels the stage already put there stay. Cells are stored row by
// row: with nine columns, (0, 7) is entry 63.
void AddPanel(Stage& s, int x, int y, PanelType type, int value = 0) {
    PanelData d;
    d.paneltype = type;
    d.value = value;
    s.panels[static_cast<size_t>(x + MatchDefine::MaxX * y)].listinfo.push_back(d);
}

// One game to replay. The name becomes the first part of the key in the data file, which is read
// word by word, so it must hold no spaces and be unique. The stage is a function so that each seed
// starts from a freshly built one.
struct GameRun {
    std::string name;
    std::function<Stage()> stage;
    int number = 1;
    std::vector<PanelType> plainPanels;
};

std::vector<GameRun> Runs() {
    std::vector<GameRun> runs;
    // Stages are counted up from 1 until one fails to load, so a gap in the numbering would leave
    // out every stage after it.
    for (int n = 1;; ++n) {
        if (!DataManager::LoadStage(n, 0)) break;
        // Captures n by value, as the function is called after the loop has moved on. It loads the
        // stage again and relies on the load just tested succeeding a second time.
        runs.push_back({"stage" + std::to_string(n), [n] { return *DataManager::LoadStage(n, 0); }, n});
    }
    runs.push_back({"holes", [] {
                        return testsupport::MakeStage({".........", "..#...#..", ".........", "#...#...#", "....#....",
                                                       ".........", ".##...##.", "...._....", "........."});
                    }});
    runs.push_back({"warps",
                    [] {
                        Stage s = testsupport::MakeStage({".........", ".........", ".........", ".........", ".........",
                                                          ".........", ".........", ".........", "#.......#"});
                        // Each entry sits right above a blocked bottom corner and shares its value
                        // with one exit in the top row: 1 ties (0, 7) to (1, 0), and 2 ties (8, 7)
                        // to (7, 0).
                        AddPanel(s, 0, 7, PanelType::Warp_In, 1);
                        AddPanel(s, 1, 0, PanelType::Warp_Out, 1);
                        AddPanel(s, 8, 7, PanelType::Warp_In, 2);
                        AddPanel(s, 7, 0, PanelType::Warp_Out, 2);
                        return s;
                    },
                    1, {PanelType::Warp_In, PanelType::Warp_Out}});
    runs.push_back({"creators", [] {
                        Stage s = testsupport::MakeStage({".........", ".........", "...#.#...", ".........", ".........",
                                                          ".........", ".........", ".........", "........."});
                        // With the default spawn line off, the creators are what is left to supply
                        // pieces: five on the even columns of the top row, and two at (3, 3) and
                        // (5, 3), right under the blocked cells of row 2.
                        s.defaultSpawnLine.fill(false);
                        for (int x : {0, 2, 4, 6, 8}) AddPanel(s, x, 0, PanelType::Creator_Empty);
                        AddPanel(s, 3, 3, PanelType::Creator_Empty);
                        AddPanel(s, 5, 3, PanelType::Creator_Empty);
                        return s;
                    },
                    1, {PanelType::Creator_Empty}});
    for (const char* way : {"D", "L", "R"}) {
        // The pointer captured here is to a string literal, so it is still valid when the stage is
        // built after the loop.
        runs.push_back({std::string("gravity") + way, [way] {
                            Stage s = testsupport::MakeStage();
                            testsupport::SetDirs(s, std::vector<std::string>(MatchDefine::MaxY, std::string(MatchDefine::MaxX, way[0])));
                            return s;
                        }});
    }
    runs.push_back({"gravityQuarters", [] {
                        Stage s = testsupport::MakeStage();
                        // Four blocks with different directions meet around the centre, where (4,
                        // 4) alone in its row is U. This exercises the borders at which
                        // neighbouring cells disagree on where pieces come from.
                        testsupport::SetDirs(s, {"UUUURRRRR", "UUUURRRRR", "UUUURRRRR", "UUUURRRRR", "LLLLUDDDD",
                                                 "LLLLLDDDD", "LLLLLDDDD", "LLLLLDDDD", "LLLLLDDDD"});
                        return s;
                    }});
    runs.push_back({"multiDirection", [] {
                        Stage s = testsupport::MakeStage({".........", ".........", ".........", "...#.....", ".........",
                                                          ".....#...", ".........", ".........", "........."});
                        // The cells at (3, 4) and (5, 6) each lie just below a blocked cell, so
                        // their first direction, U, points at it and the later ones in the list
                        // come into play.
                        testsupport::SetCellDirs(s, 3, 4, {DROP_DIR::U, DROP_DIR::L, DROP_DIR::R});
                        testsupport::SetCellDirs(s, 5, 6, {DROP_DIR::U, DROP_DIR::R});
                        testsupport::SetCellDirs(s, 2, 2, {DROP_DIR::L, DROP_DIR::U});
                        testsupport::SetCellDirs(s, 6, 1, {DROP_DIR::R, DROP_DIR::U});
                        testsupport::SetCellDirs(s, 4, 8, {DROP_DIR::List, DROP_DIR::U});
                        return s;
                    }});
    return runs;
}

// The hint's move through the pieces' own touch handlers.
bool PlayHint(BoardTestScene& scene) {
    // True means that a drag was made, not that the swap stood; the caller sees the outcome in the
    // hashes.
    const auto move = HintMove::Find(scene.mgr());
    if (!move) return false;
    scene.Drag(move->from->X(), move->from->Y(), move->to->X(), move->to->Y());
    return true;
}

// Plays one game and returns its frames as one string, four hex digits each, so frame i starts at
// character 4 * i. The templates go in after the scene is built and before Start, which lays out
// the panels that need them.
std::string Play(const GameRun& run, uint64_t seed) {
    BoardTestScene scene(seed);
    AddPlainPanelTemplates(run.plainPanels);
    scene.Start(run.stage(), run.number);
    MatchManager& m = scene.mgr();
    std::ostringstream out;
    out << std::hex;
    for (int frame = 0; frame < kFrames; ++frame) {
        // The order inside the loop is part of the recording: test for the end, make a move if the
        // board waits, step, then hash. A move therefore shows first in the hash of the frame that
        // follows it, and a game with no hint left ends without a further hash.
        if (m.m_MatchState == MatchState::GameClear || m.m_MatchState == MatchState::GameFail) break;
        if (scene.Settled() && !PlayHint(scene)) break;
        scene.engine().Step();
        char word[8];
        // The mask and the zero padding give exactly four digits, which with the terminator fit in
        // the buffer. A hash ending in 0a3f is written as 0a3f, not a3f, which keeps the frames
        // aligned.
        std::snprintf(word, sizeof word, "%04x", static_cast<unsigned>(FrameHash(m) & 0xffff));
        out << word;
    }
    return out.str();
}

// A file that cannot be opened gives an empty map, which the test reports as having no recorded
// hashes. If a key occurs twice, the later line wins.
std::map<std::string, std::string> Recorded() {
    std::map<std::string, std::string> out;
    std::ifstream in(kDataFile);
    std::string key, hashes;
    while (in >> key >> hashes) out[key] = hashes;
    return out;
}

TEST(StateHash, EveryFrameOfRecordedGamesIsUnchanged) {
    // Being set is enough: any value, even 0, switches to recording.
    const bool record = std::getenv("MATCH3_RECORD_STATE_HASHES") != nullptr;
    const std::map<std::string, std::string> before = record ? std::map<std::string, std::string>{} : Recorded();
    if (!record) ASSERT_FALSE(before.empty()) << "no recorded hashes in " << kDataFile;
    std::map<std::string, std::string> now;
    for (const GameRun& run : Runs())
        for (uint64_t seed : kSeeds) {
            const std::string key = run.name + "/seed" + std::to_string(seed);
            auto it = before.find(key);
            if (!record && it == before.end()) {
                // A stage shipped after the recording: nothing to compare with until the next,
                // so it is not played.
                std::printf("%s: not recorded yet\n", key.c_str());
                continue;
            }
            now[key] = Play(run, seed);
            // Nothing is compared when recording; the map of old hashes is empty then, so the
            // iterator must not be read.
            if (record) continue;
            const std::string& a = it->second;
            const std::string& b = now[key];
            if (a == b) continue;
            // Finds the first differing digit and turns it into a frame: digit 10 lies in frame 2.
            // If one game is a prefix of the other, the result is the first frame the shorter one
            // lacks.
            size_t i = 0;
            while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
            ADD_FAILURE() << key << ": differs from frame " << i / 4 << " (recorded " << a.size() / 4
                          << " frames, played " << b.size() / 4 << ")";
        }
    if (record) {
        // Written after all games have been played, and the whole file is replaced. The map keeps
        // the keys sorted, so the order of the runs in the code does not affect the file.
        std::ofstream file(kDataFile);
        for (const auto& [key, hashes] : now) file << key << ' ' << hashes << '\n';
        ASSERT_TRUE(file.good()) << "cannot write " << kDataFile;
    }
}

} // namespace
