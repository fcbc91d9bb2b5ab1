// One engine frame, headless: 200 active sprites and 300 running tweens, drawn offscreen.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// range(0): 1 draws every frame into the offscreen surface, 0 runs the logic alone.
void BM_EngineFrame200Sprites300Tweens(benchmark::State& state) {
    engine::Engine engine;
    engine::HeadlessBackend backend(540, 960);
    if (state.range(0)) engine.System<engine::RenderSystem>().SetBackend(&backend);
    engine::SpriteLibrary::Instance().Register("bench_piece", 64, 64, {0.64f, 0.64f}, [](engine::SpritePainter& p) {
        p.Fill(engine::SpritePainter::Shape::Circle({32, 32}, 28), engine::Color::white());
    });
    engine::Tweens::SetTweensCapacity(3000, 1000);
    engine::GameObject::Create("camera")->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* go = engine::GameObject::Create("sprite");
        // The grid is 9 columns by 12 rows, 108 cells, so sprites 108 to 199 land on cells already
        // taken. The pair always differs in z: sprite 0 has z 0, sprite 108 has 108 % 5 = 3.
        go->transform().SetPosition({(i % 9 - 4) * 0.72f, (i / 9 % 12 - 6) * 0.72f, static_cast<float>(i % 5)});
        go->AddComponent<engine::SpriteRenderer>("bench_piece");
        objects.push_back(go);
    }
    // Tweens 0 to 199 move one sprite each; 200 to 299 wrap round to scale sprites 0 to 99 (250
    // scales sprite 50). No two tweens drive the same property of one sprite.
    for (int i = 0; i < 300; ++i) {
        engine::Transform& t = objects[static_cast<size_t>(i % 200)]->transform();
        // Endless loops keep the load constant however many iterations the library picks.
        if (i < 200)
            engine::DOLocalMoveY(t, t.localPosition().y + 0.72f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        else
            engine::DOScale(t, 1.2f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // One untimed step keeps first-frame work out of the measurement.
    engine.Step();
    for (auto _ : state) engine.Step();
    state.counters["tweens"] = engine::Tweens::TotalActiveTweens();
}
// The gap between the two results is the cost of drawing.
BENCHMARK(BM_EngineFrame200Sprites300Tweens)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
