/*
 * Turns parsed options into one run of the game and its exit code. Arguments are checked before
 * anything is opened; then the player record is opened, settings, language and time server are put
 * in place, and only then are the engine and application built. Control passes to GameDriver when
 * the application came up offscreen, else to the application's own loop. The option table and the
 * action objects both draw on GameDriver::ActionOptions(), so parser and driver share one list.
 */
#include "app/GameCommand.h"

#include "app/GameDriver.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/cli/CommandLine.h"
#include "engine/input/Input.h"
#include "services/Native_Brige.h"
#include "shell/GameManager.h"
#include "shell/MainScene.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using engine::cli::ArgKind;

namespace {
namespace fs = std::filesystem;

// At 1/60 s a frame this is 60 s of game time.
constexpr int kDefaultFrames = 3600;
// A window that could not open runs this many frames and leaves a picture of them.
constexpr int kFallbackFrames = 10;

// Splits at the last colon: "host" passes without a port and "host:123" with port 123, while
// ":123" has no host and "host:" has no digits, so both fail.
bool ValidTimeServer(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (text.empty() || colon == 0) return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view digits = text.substr(colon + 1);
    int port = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // from_chars reports an empty or overflowing number in ec, but stops quietly at the first
    // other character, so p must have reached the end: "12x" parses as 12 and is still refused. It
    // also accepts a minus sign, which the lower bound turns away.
    return ec == std::errc() && p == digits.data() + digits.size() && port >= 1 && port <= 65535;
}

int BadArgument(const std::string& message) {
    std::fprintf(stderr, "match3: %s\n%s", message.c_str(),
                 engine::cli::CommandLine::Usage(GameCommandSyntax(), "match3").c_str());
    return 1;
}

} // namespace

const engine::cli::CommandSyntax& GameCommandSyntax() {
    static const engine::cli::CommandSyntax syntax = [] {
        engine::cli::CommandSyntax s{
            .name = "",
            .summary = "plays the whole game from start-up in a window (offscreen with --headless)",
            .options = {
                {.name = "--headless", .help = "draw offscreen, with no window, at 1/60 s a frame"},
                {.name = "--window", .help = "open a window even when no display is found"},
                {.name = "--size", .kind = ArgKind::Numbers, .value = "WxH",
                 .help = "the screen's size in pixels (default 540x960)", .min = 1, .max = 8192, .count = 2,
                 .separator = 'x'},
                {.name = "--data-dir", .kind = ArgKind::Text, .value = "DIR",
                 .help = "where the player record lives (headless default: in memory, nothing written)"},
                {.name = "--lang", .kind = ArgKind::Text, .value = "CODE",
                 .help = "the device language the phone reports (default en)"},
                {.name = "--time-server", .kind = ArgKind::Text, .value = "HOST[:PORT]",
                 .help = "the network time (SNTP) server (default: the setting time/server)"},
                {.name = "--frames", .kind = ArgKind::Number, .value = "N",
                 .help = "headless: the frame limit (default 3600)", .min = 1},
                {.name = "--screenshot", .kind = ArgKind::OutputFile, .value = "FILE",
                 .help = "a PNG of the last frame; its folder must exist"},
                {.name = "--report", .help = "headless: one JSON object of what the screen shows, at the end"},
                {.name = "--kill-at", .kind = ArgKind::Number, .value = "N",
                 .help = "headless: the process kills itself after frame N, saving nothing (crash tests)", .min = 1},
                {.name = "--ads", .kind = ArgKind::Choice, .value = "ready|none",
                 .help = "whether an ad is ready to be shown (default: the setting ads/ready)"},
                {.name = "--store", .kind = ArgKind::Choice, .value = "granted|cancelled|failed|off",
                 .help = "what the store stand-in answers a purchase (default: the setting store/sandbox, off)"},
                {.name = "--seed", .kind = ArgKind::Unsigned, .value = "S",
                 .help = "the random seed (headless default 1; the window's default: from the clock)"},
            }};
        // The driver's rows are copied in after the fixed ones, so an action added to that table
        // needs no change here.
        for (const DriverActionOption& a : GameDriver::ActionOptions()) s.options.push_back(a.syntax);
        return s;
    }();
    return syntax;
}

int GameCommand(const engine::cli::ParsedArgs& args) {
    // This is what was asked for. app.headless() below is what was obtained: it can also be true
    // when a window was wanted but could not open, so the two are not interchangeable.
    const bool headless = args.Has("--headless");
    const std::vector<const engine::cli::OptionValue*> actionArgs = args.Actions();
    if (!headless)
        for (std::string_view name : {"--frames", "--report", "--kill-at"})
            if (args.Has(name)) return BadArgument(std::string(name) + " needs --headless");
    if (!headless && !actionArgs.empty()) return BadArgument(std::string(actionArgs[0]->name()) + " needs --headless");
    const std::string timeServer = args.Text("--time-server");
    // Has comes first because an absent option gives an empty text, which ValidTimeServer refuses.
    if (args.Has("--time-server") && !ValidTimeServer(timeServer))
        return BadArgument("--time-server expects HOST[:PORT], got '" + timeServer + "'");

    // One object for each option given, in command-line order, so a repeated --press becomes
    // separate steps. Without --headless the list is empty, as the check above has already
    // returned.
    std::vector<std::unique_ptr<DriverAction>> actions;
    for (const engine::cli::OptionValue* v : actionArgs)
        for (const DriverActionOption& a : GameDriver::ActionOptions())
            if (a.syntax.name == v->name()) actions.push_back(a.make(*v));

    if (headless) engine::SetLogQuiet(true);
    // Headless without a data folder, the run's record lives in memory: nothing is left
    // behind, even when the run is killed.
    if (headless && !args.Has("--data-dir")) {
        engine::PlayerPrefs::Open(":memory:");
    } else {
        if (args.Has("--data-dir")) {
            const fs::path dataDir(args.Text("--data-dir"));
            std::error_code ec;
            fs::create_directories(dataDir, ec);
            engine::DataPath::Override(dataDir);
        }
        // One run of the game a data folder: a second one would write over the first's record.
        const fs::path store = engine::PlayerPrefs::DefaultPath();
        if (!engine::PlayerPrefs::Open(store) && engine::PlayerPrefs::InUseElsewhere()) {
            std::fprintf(stderr, "match3: the data folder %s is in use by another run of the game\n",
                         store.parent_path().string().c_str());
            // 4 is a press that found no button; a folder that cannot be used is a bad argument.
            return 1;
        }
    }
    if (args.Has("--ads")) {
        // The whole settings tree is read, one key changed and the tree set again, so the other
        // settings keep their values.
        nlohmann::json settings = engine::Settings::All();
        settings["ads"]["ready"] = args.Text("--ads") == "ready";
        engine::Settings::Set(settings);
    }
    if (args.Has("--store")) {
        nlohmann::json settings = engine::Settings::All();
        const std::string answer = args.Text("--store");
        // "failed" sets sandbox to true and sandboxAnswer to "failed"; "off" sets sandbox to false
        // and leaves the stored answer as it was.
        settings["store"]["sandbox"] = answer != "off";
        if (answer != "off") settings["store"]["sandboxAnswer"] = answer;
        engine::Settings::Set(settings);
    }
    Native_Brige::SetDeviceLanguage(args.Text("--lang", "en"));
    if (!timeServer.empty()) GameManager::SetTimeServer(timeServer);

    engine::ApplicationOptions options;
    options.headless = headless;
    options.forceWindow = args.Has("--window");
    options.drawHeadless = false;
    if (const auto* size = args.Find("--size")) {
        options.width = static_cast<int>(size->number(0));
        options.height = static_cast<int>(size->number(1));
    }

    // Declared outside the block because the engine and application are destroyed at its end,
    // before the record is closed; anything they write on the way out still finds it open.
    int rc = 0;
    {
        engine::Engine engine;
        engine::Application app(engine, options);
        app.SetInputSink(&engine.System<engine::Input>());
        // Seeding comes before the scene is loaded so that draws made during start-up follow the
        // seed too. --seed wins in both modes; offscreen without it the seed is 1, which keeps
        // scripted runs repeatable.
        if (args.Has("--seed")) {
            const uint64_t seed = args.Unsigned("--seed", 1);
            engine::Random::Seed(seed);
            engine::Log("match3: seed " + std::to_string(seed));
        } else if (app.headless()) {
            engine::Random::Seed(1);
        } else {
            // Every play in the window is a new board; the logged seed plays it again.
            engine::Log("match3: seed " + std::to_string(engine::Random::SeedFromClock()));
        }
        if (!app.headless()) engine.System<engine::AudioSystem>().UseDeviceOutput();
        MainScene::Register();
        MainScene::LoadIntro();

        std::string screenshot = args.Text("--screenshot");
        // Also taken when a window could not open. No actions exist then, since they need
        // --headless, so the driver just steps its frames.
        if (app.headless()) {
            GameDriver driver(app);
            for (auto& action : actions) driver.AddAction(std::move(action));
            if (args.Has("--kill-at")) driver.SetKillFrame(static_cast<int>(args.Number("--kill-at", 0)));
            if (!headless && screenshot.empty()) screenshot = "screenshot.png";
            // With --headless the default limit is 3600 frames; a window that fell back to
            // offscreen gets 10, as --frames was refused for it earlier.
            rc = driver.Run(static_cast<int>(args.Number("--frames", headless ? kDefaultFrames : kFallbackFrames)));
            if (args.Has("--report")) std::cout << driver.Report().dump() << std::endl;
        } else {
            rc = app.Run();
        }
        // Taken while the application still exists. A failed write gives 1 only over a 0, so a 3
        // or 4 from the driver is kept.
        if (!screenshot.empty() && !app.Screenshot(screenshot)) {
            std::fprintf(stderr, "match3: could not write %s\n", screenshot.c_str());
            if (rc == 0) rc = 1;
        }
    }
    engine::PlayerPrefs::Close();
    return rc;
}
