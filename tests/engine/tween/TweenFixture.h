#pragma once
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A running engine with a scene object to tween, stepped at a fixed 60 frames a second.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Frames until the given seconds of play have passed.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    int64_t frame() const { return engine::Time::frameCount; }
    engine::Transform& t() { return obj->transform(); }

    engine::Engine engine;
    engine::GameObject* obj = engine::GameObject::Create("obj");
};

// Callbacks that note what happened and in which frame, counted from `since`.
struct EventLog {
    std::vector<std::string> events;
    int64_t since = engine::Time::frameCount;
    auto At(const char* what) {
        return [this, what] { events.push_back(std::string(what) + "@" + std::to_string(engine::Time::frameCount - since)); };
    }
};

inline void ExpectVec(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
