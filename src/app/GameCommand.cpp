#include "app/GameCommand.h"

#include "app/GameScene.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"

#include <cstdio>
#include <string>

using engine::cli::ArgKind;

const engine::cli::CommandSpec& GameCommandSpec() {
    static const engine::cli::CommandSpec spec{
        .name = "",
        .summary = "plays a stage in a window (offscreen with --headless)",
        .options = {
            {.name = "--stage", .kind = ArgKind::Number, .value = "N", .help = "the stage to play (default 1)", .min = 1},
            {.name = "--headless", .help = "draw offscreen, with no window: run --frames frames, then write the screenshot"},
            {.name = "--window", .help = "open a window even when no display is found"},
            {.name = "--size", .kind = ArgKind::Numbers, .value = "WxH",
             .help = "the screen's size in pixels (default 540x960)", .min = 1, .max = 8192, .count = 2, .separator = 'x'},
            {.name = "--frames", .kind = ArgKind::Number, .value = "N",
             .help = "headless: the frames to run before the screenshot (default 10)", .min = 1},
            {.name = "--screenshot", .kind = ArgKind::OutputFile, .value = "FILE",
             .help = "the PNG of the last frame (headless: default screenshot.png; in a window only when given); "
                     "its folder must exist"},
        }};
    return spec;
}

int GameCommand(const engine::cli::ParsedArgs& args) {
    engine::ApplicationOptions options;
    options.headless = args.Has("--headless");
    options.forceWindow = args.Has("--window");
    if (const auto* size = args.Find("--size")) {
        options.width = static_cast<int>(size->number(0));
        options.height = static_cast<int>(size->number(1));
    }
    const int stage = static_cast<int>(args.Number("--stage", 1));
    const int frames = static_cast<int>(args.Number("--frames", 10));
    const std::string screenshot = args.Text("--screenshot", "screenshot.png");

    engine::Engine engine;
    engine::Application app(engine, options);
    app.SetInputSink(&engine.System<engine::Input>());
    if (!app.headless()) engine.System<engine::AudioSystem>().UseDeviceOutput();
    BuildThreematchScene();
    if (!StartThreematchStage(stage)) {
        std::fprintf(stderr, "match3: stage %d cannot be loaded\n", stage);
        engine::PlayerPrefs::Close();
        return 2;
    }
    int rc = 0;
    if (app.headless()) {
        app.RunFrames(frames);
        if (!app.Screenshot(screenshot)) {
            std::fprintf(stderr, "match3: could not write %s\n", screenshot.c_str());
            rc = 1;
        }
    } else {
        rc = app.Run();
        if (args.Has("--screenshot") && !app.Screenshot(screenshot))
            std::fprintf(stderr, "match3: could not write %s\n", screenshot.c_str());
    }
    engine::PlayerPrefs::Close();
    return rc;
}
