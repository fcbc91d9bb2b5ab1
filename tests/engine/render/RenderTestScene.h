/*
 * Gives render tests a small off-screen world where they place flat-coloured sprites and check the
 * pixels that come out. Before each test the fixture attaches the backend to the render system,
 * creates the camera and registers four solid sprites. A test then adds sprites, steps one frame
 * to get an image, and samples that image at world points, comparing colours within a tolerance.
 * Sampling projects through the camera as it stands at that moment, so moving it after the frame
 * was taken shifts the lookup.
 */
#pragma once
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rendertest {

inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kGreen{0, 1, 0, 1};
inline constexpr engine::Color kBlue{0, 0, 1, 1};
inline constexpr engine::Color kBlack{0, 0, 0, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// A solid square sprite of one world unit.
inline void RegisterSolid(const std::string& name, engine::Color c) {
    engine::SpriteLibrary::Instance().Register(name, 8, 8, {1, 1}, [c](engine::SpritePainter& p) { p.Clear(c); });
}

// Alpha is not compared. The default tolerance of 0.03 allows about 7 steps of a 0 to 255 channel.
inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(engine::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// A headless screen of 90 x 160 pixels with a black world camera of size 5 at the origin:
// 16 pixels per world unit, the world's origin at pixel (45, 80).
class RenderScene : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it: the render system is given a
    // pointer to this member.
    engine::HeadlessBackend backend{90, 160};
    engine::Engine engine;
    engine::RenderSystem& render = engine.System<engine::RenderSystem>();
    engine::Camera* camera = nullptr;

    void SetUp() override {
        // A failure here ends SetUp and skips the test body, so no test runs with a null camera.
        ASSERT_TRUE(backend.ok());
        render.SetBackend(&backend);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = kBlack;
        RegisterSolid("t_red", kRed);
        RegisterSolid("t_green", kGreen);
        RegisterSolid("t_blue", kBlue);
        RegisterSolid("t_white", kWhite);
    }

    engine::SpriteRenderer* Sprite(const std::string& sprite, engine::Vec3 position, int order = 0) {
        engine::GameObject* go = engine::GameObject::Create(sprite);
        go->transform().SetPosition(position);
        auto* r = go->AddComponent<engine::SpriteRenderer>(sprite);
        r->sortingOrder = order;
        return r;
    }

    engine::Image Frame() {
        engine.Step();
        return render.ReadScreen();
    }

    // The colour on screen at a world point, as the main camera sees it.
    static engine::Color At(const engine::Image& img, const engine::Camera& cam, engine::Vec3 world) {
        // Floor, not a bare cast, which rounds toward zero: -0.3 must give pixel -1, off the
        // screen, not pixel 0.
        const engine::Vec3 s = cam.WorldToScreenPoint(world);
        return img.AtScreen(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
    }
    engine::Color At(const engine::Image& img, engine::Vec3 world) const { return At(img, *camera, world); }
};

} // namespace rendertest
