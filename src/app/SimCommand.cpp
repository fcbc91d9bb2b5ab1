#include "app/SimCommand.h"

#include "app/GameScene.h"
#include "board/Board.h"
#include "board/BoardInvariants.h"
#include "board/MatchManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "pieces/items/Item.h"
#include "pieces/panels/Panel.h"
#include "shell/GameManager.h"
#include "stages/DataManager.h"
#include "stages/JFileMgr.h"
#include "stages/MissionManager.h"
#include "stages/Stage.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
namespace fs = std::filesystem;

// One drag: the piece at (x1, y1) pressed and dragged onto (x2, y2).
struct MoveArg {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct SimOptions {
    std::optional<int> stage;
    std::string stageFile;
    uint64_t seed = 1;
    std::optional<int> failCount;
    std::string dataDir;
    std::string screenshot;
    int maxFrames = 3600;
    std::vector<MoveArg> moves;
};

bool ParseInt(std::string_view text, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// "X1,Y1,X2,Y2", each a cell coordinate 0..8.
bool ParseMove(std::string_view text, MoveArg& m) {
    int* fields[] = {&m.x1, &m.y1, &m.x2, &m.y2};
    for (size_t i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return false;
        long long n = 0;
        if (!ParseInt(text.substr(0, comma), n) || n < 0 || n > 8) return false;
        *fields[i] = static_cast<int>(n);
        text = i < 3 ? text.substr(comma + 1) : std::string_view();
    }
    return true;
}

void Usage() {
    std::cerr << "usage: match3 sim (--stage N | --stage-file PATH) [--seed S] [--fail-count F]\n"
                 "                  [--data-dir DIR] [--screenshot FILE] [--max-frames N]\n"
                 "                  [--move X1,Y1,X2,Y2 ...]\n";
}

// Returns false (after a message) on a bad argument.
bool Parse(int argc, char** argv, SimOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                std::cerr << "match3 sim: " << arg << " needs a value\n";
                return false;
            }
            v = argv[++i];
            return true;
        };
        auto number = [&](long long& n, long long min) {
            std::string_view v;
            if (!value(v)) return false;
            if (!ParseInt(v, n) || n < min) {
                std::cerr << "match3 sim: " << arg << " expects a number, got '" << v << "'\n";
                return false;
            }
            return true;
        };
        std::string_view v;
        long long n = 0;
        if (arg == "--stage") {
            if (!number(n, 0)) return false;
            o.stage = static_cast<int>(n);
        } else if (arg == "--stage-file") {
            if (!value(v)) return false;
            o.stageFile = v;
        } else if (arg == "--seed") {
            if (!number(n, 0)) return false;
            o.seed = static_cast<uint64_t>(n);
        } else if (arg == "--fail-count") {
            if (!number(n, 0)) return false;
            o.failCount = static_cast<int>(n);
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (arg == "--move") {
            if (!value(v)) return false;
            MoveArg m;
            if (!ParseMove(v, m)) {
                std::cerr << "match3 sim: --move expects X1,Y1,X2,Y2 (cells 0..8), got '" << v << "'\n";
                return false;
            }
            o.moves.push_back(m);
        } else if (arg == "--max-frames") {
            if (!number(n, 1)) return false;
            o.maxFrames = static_cast<int>(n);
        } else {
            std::cerr << "match3 sim: unknown argument '" << arg << "'\n";
            return false;
        }
    }
    if (!o.stage && o.stageFile.empty()) {
        std::cerr << "match3 sim: give --stage N or --stage-file PATH\n";
        return false;
    }
    return true;
}

// A fresh folder for the player record of this run, removed at the end.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "match3-sim-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

nlohmann::ordered_json PanelJson(const Panel& p) {
    return {{"type", ToString(p.m_PanelType)}, {"defence", p.Defence}, {"value", p.Value}};
}

struct MoveOutcome {
    MoveArg move;
    std::string result;
};

const char* ResultName(MatchManager::SwitchResult r) {
    switch (r) {
    case MatchManager::SwitchResult::Stood: return "stood";
    case MatchManager::SwitchResult::Back: return "back";
    case MatchManager::SwitchResult::Combined: return "combined";
    default: return "refused";
    }
}

nlohmann::ordered_json Report(const SimOptions& o, int stageNumber, int frames, bool timeout,
                              const std::vector<MoveOutcome>& moves, const std::vector<std::string>& violations) {
    MatchManager* m = MatchManager::Instance;
    nlohmann::ordered_json j;
    j["stage"] = stageNumber;
    j["seed"] = o.seed;
    j["frames"] = frames;
    j["timeout"] = timeout;
    j["state"] = ToString(m->m_MatchState);
    j["step"] = m->m_Step ? ToString(m->m_StepType) : "None";
    j["moves_left"] = m->m_CSD ? m->m_CSD->limit_Move : 0;
    j["score"] = m->GameScore;
    auto goals = nlohmann::ordered_json::array();
    if (MissionManager* mm = MissionManager::Instance)
        for (const MissionInfo& g : mm->List_MsInfo_PC)
            goals.push_back({{"type", ToString(g.type)}, {"kind", ToString(g.kind)}, {"count", g.count}});
    j["goals"] = goals;
    auto board = nlohmann::ordered_json::array();
    for (int i = 0; i < 81; ++i) {
        Board* b = m->GetBoard(i % 9, i / 9);
        nlohmann::ordered_json cell;
        cell["x"] = i % 9;
        cell["y"] = i / 9;
        Item* it = b ? b->m_Item.Get() : nullptr;
        const bool present = b && b->IsItemExist();
        cell["item"] = present ? ToString(it->m_ItemType) : "None";
        cell["color"] = present ? ToString(it->m_Color) : "None";
        auto panels = nlohmann::ordered_json::array();
        if (b) {
            if (Panel* floor = b->m_DefaultPanel.Get()) panels.push_back(PanelJson(*floor));
            for (const auto& ref : b->m_ListPanel)
                if (Panel* p = ref.Get()) panels.push_back(PanelJson(*p));
        }
        cell["panels"] = panels;
        board.push_back(cell);
    }
    j["board"] = board;
    auto list = nlohmann::ordered_json::array();
    for (const MoveOutcome& m : moves)
        list.push_back({{"from", {m.move.x1, m.move.y1}}, {"to", {m.move.x2, m.move.y2}}, {"result", m.result}});
    j["moves"] = list;
    j["invariants_ok"] = violations.empty();
    j["invariant_violations"] = violations;
    return j;
}

std::optional<Stage> LoadStageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return DataManager::ReadStageText(text.str(), path);
}
} // namespace

int SimCommand(int argc, char** argv) {
    SimOptions o;
    if (!Parse(argc, argv, o)) {
        Usage();
        return 1;
    }
    engine::SetLogQuiet(true);

    TempDir temp;
    const fs::path dataDir = o.dataDir.empty() ? temp.path : fs::path(o.dataDir);
    if (dataDir.empty()) {
        std::cerr << "match3 sim: could not make a data folder\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    engine::DataPath::Override(dataDir);
    engine::PlayerPrefs::Open(dataDir / "prefs.db");

    std::optional<Stage> record;
    if (!o.stageFile.empty()) {
        record = LoadStageFile(o.stageFile);
        if (!record) {
            std::cerr << "match3 sim: stage file '" << o.stageFile << "' cannot be loaded\n";
            engine::PlayerPrefs::Close();
            return 2;
        }
    } else {
        record = DataManager::LoadStage(*o.stage, 0);
        if (!record) {
            std::cerr << "match3 sim: stage " << *o.stage << " cannot be loaded (resource \"Data/Stage/" << *o.stage
                      << "\")\n";
            engine::PlayerPrefs::Close();
            return 2;
        }
    }
    const int stageNumber = o.stage.value_or(0);

    int exitCode = 0;
    {
        engine::Engine engine;
        engine.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
        engine::Random::Seed(o.seed);
        std::unique_ptr<engine::HeadlessBackend> backend;
        if (!o.screenshot.empty()) {
            backend = std::make_unique<engine::HeadlessBackend>();
            auto& render = engine.System<engine::RenderSystem>();
            render.SetBackend(backend.get());
            render.drawEveryFrame = false;
        }
        BuildThreematchScene();
        if (o.failCount)
            if (GameManager* gm = GameManager::Instance) {
                SSD sd = gm->m_GameData.SSD_GetData(stageNumber);
                sd.FailCount = *o.failCount;
                gm->m_GameData.SSD_Save(stageNumber, sd);
            }
        StartThreematchStage(std::make_shared<Stage>(std::move(*record)), stageNumber);

        MatchManager* m = MatchManager::Instance;
        auto ended = [m] {
            return m->m_MatchState == MatchState::GameClear || m->m_MatchState == MatchState::GameFail;
        };
        auto settled = [m, &ended] {
            if (ended()) return true;
            return m->m_MatchState == MatchState::Playing && m->m_Step && m->m_StepType == StepType::Wait &&
                   !m->IsSwitching();
        };
        int frames = 0;
        // Frames until the board rests, at most --max-frames for this turn.
        auto runTurn = [&] {
            for (int n = 0; !settled() && n < o.maxFrames; ++n) {
                engine.Step();
                ++frames;
            }
            return settled();
        };
        std::vector<std::string> violations;
        auto checkBoard = [&](const std::string& when) {
            for (const std::string& v : BoardInvariants::Check(*m)) violations.push_back(when + ": " + v);
        };
        bool timeout = !runTurn();
        if (!timeout) checkBoard("start");
        std::vector<MoveOutcome> outcomes;
        for (size_t i = 0; i < o.moves.size(); ++i) {
            const MoveArg& mv = o.moves[i];
            MoveOutcome out{mv, "refused"};
            Board* from = m->GetBoard(mv.x1, mv.y1);
            Board* to = m->GetBoard(mv.x2, mv.y2);
            if (timeout || ended() || !from || !to) {
                outcomes.push_back(out);
                continue;
            }
            // The drag as a finger makes it: press on the piece, move onto the neighbour, lift.
            const engine::Vec3 a = from->GetBoardPos(), b = to->GetBoardPos();
            const int calls = m->m_SwitchCalls;
            m->m_SwitchResult = MatchManager::SwitchResult::None;
            engine::Input::InjectPointerDown({a.x, a.y});
            engine.Step();
            engine::Input::InjectPointerMove({b.x, b.y});
            engine.Step();
            engine::Input::InjectPointerUp({b.x, b.y});
            engine.Step();
            frames += 3;
            const bool called = m->m_SwitchCalls != calls;
            timeout = !runTurn();
            // A turn cut short by the frame limit still reports how its swap ended.
            if (called && m->m_SwitchResult != MatchManager::SwitchResult::None)
                out.result = ResultName(m->m_SwitchResult);
            outcomes.push_back(out);
            if (!timeout) checkBoard("move " + std::to_string(i + 1));
        }
        if (backend) {
            auto& render = engine.System<engine::RenderSystem>();
            render.DrawFrame();
            if (!render.SaveScreenshot(o.screenshot))
                std::cerr << "match3 sim: screenshot '" << o.screenshot << "' could not be written\n";
        }
        std::cout << Report(o, stageNumber, frames, timeout, outcomes, violations).dump() << std::endl;
        if (timeout) exitCode = 3;
        if (backend) engine.System<engine::RenderSystem>().SetBackend(nullptr);
    }
    engine::PlayerPrefs::Close();
    return exitCode;
}
