#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

std::vector<std::string> g_log;

struct Named : engine::Component {
    std::string tag;
    explicit Named(std::string t) : tag(std::move(t)) {}
    void Awake() override { g_log.push_back(tag + ".awake"); }
    void OnEnable() override { g_log.push_back(tag + ".enable"); }
    void OnDisable() override { g_log.push_back(tag + ".disable"); }
    void OnDestroy() override { g_log.push_back(tag + ".destroy"); }
};

struct Counter : engine::Component {
    int calls = 0;
    Counter() { RegisterMethod("Tick", [this] { ++calls; }); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Engine engine;
};

TEST_F(SceneTest, ActivationRaisesEnableAndDisableInHierarchyOrder) {
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    GameObject* child = GameObject::Create("child", &root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
    GameObject* off = GameObject::Create("off", &root->transform());
    off->SetActive(false);
    root->AddComponent<Named>("root");
    child->AddComponent<Named>("child");
    grandchild->AddComponent<Named>("grand");
    off->AddComponent<Named>("off");
    EXPECT_TRUE(g_log.empty()); // nothing wakes under an inactive parent

    root->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.awake", "root.enable", "child.awake", "child.enable",
                                               "grand.awake", "grand.enable"}));
    g_log.clear();
    child->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.disable", "grand.disable"}));
    EXPECT_TRUE(grandchild->activeSelf());
    EXPECT_FALSE(grandchild->activeInHierarchy());
}

TEST_F(SceneTest, DestroyedObjectsReadAsEmptyAndAreFoundNoMore) {
    GameObject* go = GameObject::Create("piece");
    auto* named = go->AddComponent<Named>("p");
    engine::Ref<GameObject> ref(go);
    engine::Ref<Named> cref(named);
    EXPECT_EQ(GameObject::Find("piece"), go);
    GameObject::Destroy(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(GameObject::Find("piece"), nullptr);
    EXPECT_EQ(g_log.back(), "p.destroy");
    engine.Step();
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPosition) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({1, 2, 0});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({3, 3, -1});
    b->transform().SetParent(&a->transform());
    EXPECT_FLOAT_EQ(b->transform().position().x, 3);
    EXPECT_FLOAT_EQ(b->transform().position().y, 3);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 1);
    EXPECT_FLOAT_EQ(b->transform().localPosition().z, -1);
}

TEST_F(SceneTest, DelayedCallsRunOnceAtTheirTimeAndCancel) {
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    c->Invoke("Tick", 0.1f);
    c->Invoke("Tick", 0.5f);
    engine.StepFrames(7); // 0.1167 s
    EXPECT_EQ(c->calls, 1);
    EXPECT_TRUE(c->IsInvoking("Tick"));
    c->CancelInvoke("Tick");
    engine.StepFrames(60);
    EXPECT_EQ(c->calls, 1);
    c->Invoke("Tick", 0.1f);
    GameObject::Destroy(&c->gameObject());
    engine.StepFrames(10); // a dead target's calls are dropped
}

TEST(RandomTest, SeededAndBounded) {
    engine::RandomSource a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int v = a.Range(3, 9);
        EXPECT_EQ(v, b.Range(3, 9));
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 9);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    engine::RandomSource c(7);
    EXPECT_EQ(c.NextU32(), engine::RandomSource(7).NextU32());
}

} // namespace
