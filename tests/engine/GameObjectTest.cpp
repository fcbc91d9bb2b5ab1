#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

namespace {

using engine::Engine;
using engine::GameObject;

struct Shape : engine::Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Other : engine::Component {};

// GetComponent answers the first live component of the kind, asked again and again, between
// questions of other kinds, as components join, die and are dropped at the frame's end.
TEST(GameObjectTest, GetComponentFindsTheFirstLiveOneOfItsKindAsComponentsComeAndGo) {
    Engine engine;
    GameObject* go = GameObject::Create("go");
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
    go->AddComponent<Other>();
    auto* round = go->AddComponent<Round>();
    EXPECT_EQ(go->GetComponent<Shape>(), round);
    auto* square = go->AddComponent<Square>();
    EXPECT_EQ(go->GetComponent<Shape>(), round);
    EXPECT_EQ(go->GetComponent<Square>(), square);
    EXPECT_EQ(go->GetComponent<Shape>(), round);
    EXPECT_EQ(go->GetComponent<Round>(), round);

    GameObject::Destroy(round);
    EXPECT_EQ(go->GetComponent<Shape>(), square);
    EXPECT_EQ(go->GetComponent<Round>(), nullptr);
    engine.Step(); // the destroyed one is dropped
    EXPECT_EQ(go->GetComponent<Shape>(), square);
    auto* later = go->AddComponent<Round>();
    EXPECT_EQ(go->GetComponent<Round>(), later);
    EXPECT_EQ(go->GetComponent<Shape>(), square);

    GameObject::Destroy(square);
    engine.Step();
    EXPECT_EQ(go->GetComponent<Shape>(), later);
    EXPECT_NE(go->GetComponent<Other>(), nullptr);
    GameObject::Destroy(go);
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
}

} // namespace
