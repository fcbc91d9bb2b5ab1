#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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

// Logs its Start and Update, and runs a hook from its Update.
struct Ticker : engine::Component {
    std::string tag;
    std::function<void()> onUpdate;
    explicit Ticker(std::string t) : tag(std::move(t)) {}
    void Start() override { g_log.push_back(tag + ".start"); }
    void Update() override {
        g_log.push_back(tag);
        if (auto hook = std::exchange(onUpdate, nullptr)) hook();
    }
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

// The update pass runs components in the order they were added. One woken during the pass
// further down runs in the same frame, one further up from the next frame on, one added
// during the pass from the next frame; a component switched off and on again (its object
// or itself) comes back in its place.
TEST_F(SceneTest, UpdatePassKeepsItsOrderAcrossActivationChanges) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    auto* ta = a->AddComponent<Ticker>("A");
    auto* tb = b->AddComponent<Ticker>("B");
    auto* tc = c->AddComponent<Ticker>("C");
    b->SetActive(false);
    c->SetActive(false);
    ta->onUpdate = [c] { c->SetActive(true); };
    tc->onUpdate = [b, a] {
        b->SetActive(true);
        a->AddComponent<Ticker>("D");
    };
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.start", "A", "C.start", "C"}));

    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A", "B.start", "B", "C", "D.start", "D"}));

    // Off for a frame (so the pass forgets them), then back on.
    tb->SetEnabled(false);
    a->SetActive(false);
    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"C"}));
    tc->onUpdate = [tb, a] {
        tb->SetEnabled(true);
        a->SetActive(true);
    };
    g_log.clear();
    engine.Step();
    engine.Step();
    // D (on a, added after C) runs in the frame a comes back; A and B from the next.
    EXPECT_EQ(g_log, (std::vector<std::string>{"C", "D", "A", "B", "C", "D"}));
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
