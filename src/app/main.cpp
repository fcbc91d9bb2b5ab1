#include "app/StageCommand.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

struct GameOptions {
    std::string screenshot = "screenshot.png";
    bool screenshotGiven = false;
    int headlessFrames = 10;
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
        }
    }
    return o;
}

// Until the board stands, a 9 x 9 grid of coloured pieces shows that drawing works.
void BuildPlaceholderScene() {
    const engine::Color colours[] = {
        engine::Color::FromBytes(230, 70, 70),  engine::Color::FromBytes(240, 210, 60),
        engine::Color::FromBytes(80, 200, 90),  engine::Color::FromBytes(70, 120, 230),
        engine::Color::FromBytes(160, 90, 210), engine::Color::FromBytes(245, 150, 50),
    };
    auto& sprites = engine::SpriteLibrary::Instance();
    sprites.Register("placeholder_piece", 64, 64, {0.64f, 0.64f}, [](engine::SpritePainter& p) {
        p.Fill(engine::SpritePainter::Shape::Circle({32, 32}, 28), engine::Color::white());
    });
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            engine::GameObject* go = engine::GameObject::Create("piece");
            go->transform().SetPosition({(x - 4) * 0.72f, (4 - y) * 0.72f, 0});
            auto* r = go->AddComponent<engine::SpriteRenderer>("placeholder_piece");
            r->SetColor(colours[(x * 7 + y * 3 + x * y) % 6]);
        }
    }
}

int RunGame(int argc, char** argv) {
    const GameOptions options = ReadOptions(argc, argv);
    engine::Engine engine;
    engine::Application app(engine, engine::ApplicationOptions::FromArgs(argc, argv));
    app.SetInputSink(&engine.System<engine::Input>());
    if (!app.headless()) engine.System<engine::AudioSystem>().UseDeviceOutput();
    BuildPlaceholderScene();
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
    return RunGame(argc, argv);
}
