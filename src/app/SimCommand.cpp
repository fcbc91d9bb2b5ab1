/*
 * Plays one stage without a window and prints a single JSON report of the run. SimCommand turns
 * the parsed arguments into SimOptions, opens the player record, loads the stage, builds the scene
 * under an Engine with a fixed clock and then steps frames until the board rests. The given drags
 * run first, then the boosters, then the hinted moves, and none of them is tried once a turn has
 * timed out or the stage has ended. Outcomes, frame count and invariant violations are gathered on
 * the way and go to Report while the Engine still exists. The record is closed only after the
 * Engine is gone.
 */
#include "app/SimCommand.h"

#include "app/MatchReport.h"
#include "shell/ThreematchScene.h"
#include "board/Board.h"
#include "board/BoardInvariants.h"
#include "board/HintMove.h"
#include "board/MatchDefine.h"
#include "board/MatchManager.h"
#include "board/PointerDrag.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/cli/CommandLine.h"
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
#include "ui/ingame/CashItem.h"
#include "ui/ingame/MissionPop.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

// One booster used on the cell (x, y) when the board waits.
struct BoosterArg {
    // Kept as typed, because the report and the names of the board checks use this text rather
    // than the enum.
    std::string name;
    // None doubles as the mark for a name that was not recognised.
    CashItem item = CashItem::None;
    int x = 0, y = 0;
};

// Starts out refused with a reason. Using the booster clears the reason, and Report leaves an
// empty reason out.
struct BoosterOutcome {
    BoosterArg booster;
    std::string result; // "used" or "refused"
    std::string reason; // why it was refused
};

// Splits the text at its commas: "Bomb,3,4" gives Bomb on (3, 4), while "Bomb,3" and "Bomb,3,4,5"
// give nullopt. The range of x and y is not looked at here; the booster loop asks the manager for
// the cell and handles a null one.
std::optional<BoosterArg> ParseBooster(const std::string& text) {
    BoosterArg b;
    std::stringstream in(text);
    std::string x, y, rest;
    // The fourth read has to fail: it succeeds only when more text follows the third comma.
    if (!std::getline(in, b.name, ',') || !std::getline(in, x, ',') || !std::getline(in, y, ',') ||
        std::getline(in, rest))
        return std::nullopt;
    const std::pair<const char*, CashItem> names[] = {
        {"Hammer", CashItem::Hammer}, {"Bomb", CashItem::Bomb}, {"Lightning", CashItem::Lightning}};
    for (const auto& [n, c] : names)
        if (b.name == n) b.item = c;
    if (b.item == CashItem::None) return std::nullopt;
    try {
        // stoi stops at the first character it cannot use, so the end positions are compared with
        // the lengths. "3x" converts to 3, but ex is 1 against a length of 2 and the text is
        // refused. Text without digits, or a number beyond int, throws and ends in the same
        // refusal.
        size_t ex = 0, ey = 0;
        b.x = std::stoi(x, &ex);
        b.y = std::stoi(y, &ey);
        if (ex != x.size() || ey != y.size()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return b;
}

// The command line as plain values. The stage and the fail count are optional so that a given 0
// differs from an option left out: without --fail-count the saved count is not touched.
struct SimOptions {
    std::optional<int> stage;
    std::string stageFile;
    uint64_t seed = 1;
    std::optional<int> failCount;
    std::string dataDir;
    std::string screenshot;
    int maxFrames = 3600;
    std::vector<MoveArg> moves;
    int autoMoves = 0;
    std::vector<BoosterArg> boosters;
    // The first --booster text that did not parse, kept for the error message.
    std::string badBooster;
};

// Reads the values without printing or stopping. A booster that does not parse is carried along in
// badBooster, so that SimCommand alone prints errors and chooses exit codes.
SimOptions ReadOptions(const engine::cli::ParsedArgs& args) {
    SimOptions o;
    if (args.Has("--stage")) o.stage = static_cast<int>(args.Number("--stage", 0));
    o.stageFile = args.Text("--stage-file");
    o.seed = args.Unsigned("--seed", 1);
    if (args.Has("--fail-count")) o.failCount = static_cast<int>(args.Number("--fail-count", 0));
    o.dataDir = args.Text("--data-dir");
    o.screenshot = args.Text("--screenshot");
    o.maxFrames = static_cast<int>(args.Number("--max-frames", o.maxFrames));
    // The syntax table asks for four numbers per --move, which is what makes the indexes 0 to 3
    // valid here. The drags keep the order of the command line.
    for (const engine::cli::OptionValue* v : args.All("--move"))
        o.moves.push_back({static_cast<int>(v->number(0)), static_cast<int>(v->number(1)),
                           static_cast<int>(v->number(2)), static_cast<int>(v->number(3))});
    o.autoMoves = static_cast<int>(args.Number("--auto", 0));
    for (const engine::cli::OptionValue* v : args.All("--booster")) {
        if (std::optional<BoosterArg> b = ParseBooster(v->text)) o.boosters.push_back(*b);
        else if (o.badBooster.empty()) o.badBooster = v->text;
    }
    return o;
}

// The result stays "refused" unless the drag reached the switch code and that gave an answer.
struct MoveOutcome {
    MoveArg move;
    std::string result;
};

// None and unlisted values read as "refused", the same word a drag that was never tried carries.
const char* ResultName(MatchManager::SwitchResult r) {
    switch (r) {
    case MatchManager::SwitchResult::Stood: return "stood";
    case MatchManager::SwitchResult::Back: return "back";
    case MatchManager::SwitchResult::Combined: return "combined";
    default: return "refused";
    }
}

// Builds the JSON in a fixed key order, which ordered_json keeps. It reads the live MatchManager
// for the board, so it has to be called before the Engine's block ends.
nlohmann::ordered_json Report(const SimOptions& o, int stageNumber, int frames, bool timeout, int comboMax,
                              const std::vector<MoveOutcome>& moves, const std::vector<BoosterOutcome>& boosters,
                              const std::vector<std::string>& violations) {
    MatchManager* m = MatchManager::Instance();
    nlohmann::ordered_json j;
    j["stage"] = stageNumber;
    j["seed"] = o.seed;
    j["frames"] = frames;
    j["timeout"] = timeout;
    const nlohmann::ordered_json stage = MatchReport(*m, comboMax);
    // Copied key by key, so that the stage's fields stand beside seed and frames instead of under
    // a key of their own.
    for (const auto& [key, value] : stage.items()) j[key] = value;
    auto list = nlohmann::ordered_json::array();
    // Inside this loop m is an outcome and hides the manager pointer of the same name. A brace
    // list made up of pairs that start with a string becomes a JSON object, while the two numbers
    // of a cell become an array, as in "from": [3, 4].
    for (const MoveOutcome& m : moves)
        list.push_back({{"from", {m.move.x1, m.move.y1}}, {"to", {m.move.x2, m.move.y2}}, {"result", m.result}});
    j["moves"] = list;
    // Asks the options rather than the outcomes, so the key is present exactly when boosters were
    // given.
    if (!o.boosters.empty()) {
        auto used = nlohmann::ordered_json::array();
        for (const BoosterOutcome& b : boosters) {
            nlohmann::ordered_json e{{"name", b.booster.name}, {"at", {b.booster.x, b.booster.y}}, {"result", b.result}};
            if (!b.reason.empty()) e["reason"] = b.reason;
            used.push_back(e);
        }
        j["boosters"] = used;
    }
    // Boards are checked only at rest. After a timeout these two fields speak of the earlier turns
    // and not of the board as it was left.
    j["invariants_ok"] = violations.empty();
    j["invariant_violations"] = violations;
    return j;
}

// Reads the bytes as they are, without newline translation, and gives nullopt when the file does
// not open or ReadStageText gives no stage.
std::optional<Stage> LoadStageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return DataManager::ReadStageText(text.str(), path);
}
} // namespace

const engine::cli::CommandSyntax& SimCommandSyntax() {
    using engine::cli::ArgKind;
    // A single static table: the reference stays valid for the whole run, and main tells the
    // commands apart by its address.
    static const engine::cli::CommandSyntax syntax{
        .name = "sim",
        .summary = "plays one stage headless and prints the board as JSON; give --stage or --stage-file",
        .options = {
            {.name = "--stage", .kind = ArgKind::Number, .value = "N", .help = "the stage file resources/Data/Stage/N"},
            {.name = "--stage-file", .kind = ArgKind::Text, .value = "PATH",
             .help = "a packed stage file, played as stage --stage (or 0)"},
            {.name = "--seed", .kind = ArgKind::Unsigned, .value = "S", .help = "the random seed (default 1)"},
            {.name = "--fail-count", .kind = ArgKind::Number, .value = "F",
             .help = "the stage's saved fail count before the start"},
            {.name = "--data-dir", .kind = ArgKind::Text, .value = "DIR",
             .help = "where the player record is kept (default: in memory, nothing written)"},
            {.name = "--screenshot", .kind = ArgKind::OutputFile, .value = "FILE",
             .help = "a PNG of the last frame; its folder must exist"},
            {.name = "--max-frames", .kind = ArgKind::Number, .value = "N",
             .help = "the frame limit for the start and for each turn (default 3600)", .min = 1},
            {.name = "--move", .kind = ArgKind::Numbers, .value = "X1,Y1,X2,Y2",
             .help = "drag the piece at (X1, Y1) onto its neighbour (X2, Y2)", .min = 0,
             .max = MatchDefine::MaxX - 1, .count = 4, .action = true},
            {.name = "--auto", .kind = ArgKind::Number, .value = "N",
             .help = "after the given moves, N more, each the move the hint would show", .min = 0},
            {.name = "--booster", .kind = ArgKind::Text, .value = "NAME,X,Y",
             .help = "after the moves, use the booster Hammer, Bomb or Lightning on the cell (X, Y)", .action = true},
            {.name = "--quiet", .help = "no log lines on standard error"},
        }};
    return syntax;
}

int SimCommand(const engine::cli::ParsedArgs& args) {
    const SimOptions o = ReadOptions(args);
    if (!o.stage && o.stageFile.empty()) {
        std::cerr << "match3 sim: give --stage N or --stage-file PATH\n"
                  << engine::cli::CommandLine::Usage(SimCommandSyntax(), "match3");
        return 1;
    }
    if (!o.badBooster.empty()) {
        std::cerr << "match3 sim: --booster '" << o.badBooster << "': give NAME,X,Y with NAME Hammer, Bomb or Lightning\n";
        return 1;
    }
    // The game's log goes to standard error; standard output carries only the JSON.
    engine::SetLogQuiet(args.Has("--quiet"));

    // Without a data folder the run's record lives in memory: nothing is left behind, even
    // when the run is killed.
    if (o.dataDir.empty()) {
        engine::PlayerPrefs::Open(":memory:");
    } else {
        const fs::path dataDir(o.dataDir);
        std::error_code ec;
        // The error_code form does not throw when the folder cannot be made.
        fs::create_directories(dataDir, ec);
        engine::DataPath::Override(dataDir);
        // Only a record held by another run ends the command here, with exit code 4. An open that
        // fails for another reason lets the run go on.
        if (!engine::PlayerPrefs::Open(dataDir / "prefs.db") && engine::PlayerPrefs::InUseElsewhere()) {
            std::cerr << "match3 sim: the data folder " << dataDir.string()
                      << " is in use by another run of the game\n";
            return 4;
        }
    }

    std::optional<Stage> record;
    // A stage file wins over --stage, which then gives only the number: --stage 7 with a file
    // plays that file as stage 7, and the file alone is played as stage 0.
    if (!o.stageFile.empty()) {
        record = LoadStageFile(o.stageFile);
        if (!record) {
            std::cerr << "match3 sim: stage file '" << o.stageFile << "' cannot be loaded\n";
            engine::PlayerPrefs::Close();
            return 2;
        }
    } else {
        // The check at the top returned when both options were missing, so o.stage holds a value
        // in this branch.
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
        // The engine has a block of its own, so that it is destroyed before the player record is
        // closed below.
        engine::Engine engine;
        engine.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
        // Seeded before the scene and the stage are built, because Board::Init already draws from
        // engine::Random. With the fixed 1/60 s step this ties a run to its seed and not to the
        // speed of the machine.
        engine::Random::Seed(o.seed);
        std::unique_ptr<engine::HeadlessBackend> backend;
        if (!o.screenshot.empty()) {
            backend = std::make_unique<engine::HeadlessBackend>();
            auto& render = engine.System<engine::RenderSystem>();
            render.SetBackend(backend.get());
            // Nothing is drawn while the turns run; the one picture is made by DrawFrame after the
            // last of them.
            render.drawEveryFrame = false;
        }
        ThreematchScene::Build();
        // The booster stock is the player record's; a record never played holds the first-play
        // stock.
        if (!o.boosters.empty())
            if (GameManager* gm = GameManager::Instance()) {
                gm->GameDataLoad();
                gm->GameSetting();
            }
        if (o.failCount)
            if (GameManager* gm = GameManager::Instance()) {
                // Read, changed and saved back, so the other saved fields of the stage keep their
                // values. It has to come before StartStage for the stage to begin with the new
                // count.
                SSD sd = gm->m_GameData.SSD_GetData(stageNumber);
                sd.FailCount = *o.failCount;
                gm->m_GameData.SSD_Save(stageNumber, sd);
            }
        // The stage is moved out of record here, so record must not be read after this line.
        ThreematchScene::StartStage(std::make_shared<Stage>(std::move(*record)), stageNumber);
        // The goal popup opens before play; the driver closes it as the player's tap would.
        if (MissionPop* goal = Popup_Manager::INSTANCE()->GetPopup<MissionPop>(6)) goal->Click_MissionPop();

        MatchManager* m = MatchManager::Instance();
        auto ended = [m] {
            return m->m_MatchState == MatchState::GameClear || m->m_MatchState == MatchState::GameFail;
        };
        // At rest means playing, in the waiting step and with no swap under way. An ended stage
        // counts as at rest too; otherwise runTurn would spend its whole frame limit on a finished
        // game.
        auto settled = [m, &ended] {
            if (ended()) return true;
            return m->m_MatchState == MatchState::Playing && m->m_Step && m->m_StepType == StepType::Wait &&
                   !m->IsSwitching();
        };
        int frames = 0;
        // The longest cascade so far, in match steps: the combo counter only falls back to 1
        // when a cascade closes, so its value between frames shows every step.
        int comboMax = 0;
        auto step = [&] {
            engine.Step();
            ++frames;
            // The counter runs one ahead of the steps: its resting value 1 gives 0, and a value of
            // 4 gives a combo of 3.
            comboMax = std::max(comboMax, m->ComboCnt - 1);
        };
        // Frames until the board rests, at most --max-frames for this turn.
        auto runTurn = [&] {
            // The limit is counted anew for each call, so a start and two drags may take three
            // times --max-frames, besides the frames of the drags themselves. A board already at
            // rest costs no frame, and the last test lets a board that settles on the final frame
            // count as in time.
            for (int n = 0; !settled() && n < o.maxFrames; ++n) step();
            return settled();
        };
        std::vector<std::string> violations;
        // Each violation is prefixed with the moment it was seen, such as "move 2: ", so one list
        // serves the whole run.
        auto checkBoard = [&](const std::string& when) {
            for (const std::string& v : BoardInvariants::Check(*m)) violations.push_back(when + ": " + v);
        };
        bool timeout = !runTurn();
        if (!timeout) checkBoard("start");
        std::vector<MoveOutcome> outcomes;
        // One drag as a finger makes it (press on the piece, move onto the neighbour, lift),
        // then frames until the board rests again.
        auto play = [&](Board* from, Board* to, MoveOutcome& out, size_t index) {
            // The call counter tells a drag that reached the switch code from one that did not.
            // The result is reset as well, or the answer of the previous drag could be reported
            // for this one.
            const int calls = m->m_SwitchCalls;
            m->m_SwitchResult = MatchManager::SwitchResult::None;
            // The drag receives step to run its frames, so they count in frames and comboMax but
            // not against the limit of the turn.
            PointerDrag(*from, *to, step);
            const bool called = m->m_SwitchCalls != calls;
            timeout = !runTurn();
            // A turn cut short by the frame limit still reports how its swap ended.
            if (called && m->m_SwitchResult != MatchManager::SwitchResult::None)
                out.result = ResultName(m->m_SwitchResult);
            if (!timeout) checkBoard("move " + std::to_string(index + 1));
        };
        for (size_t i = 0; i < o.moves.size(); ++i) {
            const MoveArg& mv = o.moves[i];
            MoveOutcome out{mv, "refused"};
            Board* from = m->GetBoard(mv.x1, mv.y1);
            Board* to = m->GetBoard(mv.x2, mv.y2);
            // A drag that cannot be tried is still listed, as refused, so that the outcomes line
            // up with the --move options.
            if (!timeout && !ended() && from && to) play(from, to, out, i);
            outcomes.push_back(out);
        }
        // A booster as the stage screen uses it: its button, then a touch on the cell.
        std::vector<BoosterOutcome> usedBoosters;
        for (const BoosterArg& b : o.boosters) {
            BoosterOutcome out{b, "refused", "the board is not waiting"};
            UI_ThreeMatch* ui = UI_ThreeMatch::Instance();
            GameManager* gm = GameManager::Instance();
            Board* cell = m->GetBoard(b.x, b.y);
            const Item* piece = cell ? cell->m_Item.Get() : nullptr;
            const int i = static_cast<int>(b.item);
            // Beside an empty temporary the conditional gives a value, which the reference keeps
            // alive for this pass. Without a GameManager the list is empty and the booster counts
            // as out of stock.
            const auto& stock = gm ? gm->m_GameData.MyItemCnt : std::vector<int>{};
            // The empty branch leaves the reason set above. The order of the tests matters:
            // stock[i] is read only after i is known to lie inside the list, and the piece's
            // colour only after the piece is known to exist.
            if (timeout || ended() || !settled() || !ui) {
            } else if (i >= static_cast<int>(stock.size()) || stock[i] <= 0) {
                out.reason = "out of stock";
            } else if (!cell || !piece || (b.item == CashItem::Lightning && piece->m_Color == ColorType::None)) {
                out.reason = "a cell it cannot act on";
            } else {
                ui->CashItemSelect(b.item);
                ui->CashItemUse(cell);
                // The cut-scene reaches the board first; then the turn runs to rest.
                for (int n = 0; n < 600 && m->m_StepType == StepType::Wait; ++n) step();
                timeout = !runTurn();
                out.result = "used";
                out.reason.clear();
                if (!timeout) checkBoard("booster " + b.name);
            }
            usedBoosters.push_back(out);
        }
        for (int i = 0; i < o.autoMoves && !timeout && !ended(); ++i) {
            const std::optional<HintMove> hint = HintMove::Find(*m);
            if (!hint) break;
            MoveOutcome out{{hint->from->X(), hint->from->Y(), hint->to->X(), hint->to->Y()}, "refused"};
            // The count before the push is the index of this drag: after two --move drags the
            // first hinted one is checked as "move 3".
            play(hint->from, hint->to, out, outcomes.size());
            outcomes.push_back(out);
        }
        if (backend) {
            auto& render = engine.System<engine::RenderSystem>();
            render.DrawFrame();
            // A picture that cannot be written gives a message only; the exit code stays as it is.
            if (!render.SaveScreenshot(o.screenshot))
                std::cerr << "match3 sim: screenshot '" << o.screenshot << "' could not be written\n";
        }
        std::cout << Report(o, stageNumber, frames, timeout, comboMax, outcomes, usedBoosters, violations).dump() << std::endl;
        // A run that timed out has printed its report all the same.
        if (timeout) exitCode = 3;
        // Locals die in reverse order, so backend goes before engine. The render system has to let
        // go of the pointer first.
        if (backend) engine.System<engine::RenderSystem>().SetBackend(nullptr);
    }
    engine::PlayerPrefs::Close();
    return exitCode;
}
