#include "app/GameScene.h"
#include "app/SimCommand.h"
#include "app/StageCommand.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

struct GameOptions {
    std::string screenshot = "screenshot.png";
    bool screenshotGiven = false;
    int headlessFrames = 10;
    int stage = 1;
};

GameOptions ReadOptions(int argc, char** argv) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = argv[++i];
            o.screenshotGiven = true;
        } else if (a == "--frames" && i + 1 < argc) {
            o.headlessFrames = std::atoi(argv[++i]);
        } else if (a == "--stage" && i + 1 < argc) {
            o.stage = std::atoi(argv[++i]);
        }
    }
    return o;
}

int RunGame(int argc, char** argv) {
    const GameOptions options = ReadOptions(argc, argv);
    engine::Engine engine;
    engine::Application app(engine, engine::ApplicationOptions::FromArgs(argc, argv));
    app.SetInputSink(&engine.System<engine::Input>());
    if (!app.headless()) engine.System<engine::AudioSystem>().UseDeviceOutput();
    BuildThreematchScene();
    if (!StartThreematchStage(options.stage)) {
        std::fprintf(stderr, "match3: stage %d cannot be loaded\n", options.stage);
        return 2;
    }
    int rc = 0;
    if (app.headless()) {
        app.RunFrames(options.headlessFrames);
        if (!app.Screenshot(options.screenshot)) {
            std::fprintf(stderr, "match3: could not write %s\n", options.screenshot.c_str());
            rc = 1;
        }
    } else {
        rc = app.Run();
        if (options.screenshotGiven) app.Screenshot(options.screenshot);
    }
    engine::PlayerPrefs::Close();
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "stage") return StageCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "sim") return SimCommand(argc - 1, argv + 1);
    return RunGame(argc, argv);
}
