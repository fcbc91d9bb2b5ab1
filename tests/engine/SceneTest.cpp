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

// Logs its LateUpdate, and runs a hook from it.
struct Later : engine::Component {
    std::string tag;
    std::function<void()> onLateUpdate;
    explicit Later(std::string t) : tag(std::move(t)) {}
    void LateUpdate() override {
        g_log.push_back(tag + ".late");
        if (auto hook = std::exchange(onLateUpdate, nullptr)) hook();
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

// Destroys another component of its object and loads a scene as it is enabled.
struct Loader : Named {
    engine::Component* victim = nullptr;
    Loader() : Named("loader") {}
    void OnEnable() override {
        Named::OnEnable();
        GameObject::Destroy(victim);
        Engine::Current().LoadScene("next");
    }
};

// Outside a frame the load drops the old objects at once; the object being woken (kept over
// the load) still wakes the rest of its components, and the destroyed one not.
TEST_F(SceneTest, ActivationGoesOnThroughASceneLoadedByOneOfItsCallbacks) {
    engine.RegisterScene("next", [] { GameObject::Create("fresh"); });
    GameObject::Create("old");
    GameObject* keep = GameObject::Create("keep");
    keep->DontDestroyOnLoad();
    keep->SetActive(false);
    auto* loader = keep->AddComponent<Loader>();
    loader->victim = keep->AddComponent<Named>("victim");
    keep->AddComponent<Named>("last");
    keep->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"loader.awake", "loader.enable", "last.awake", "last.enable"}));
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    engine.Step();
    EXPECT_EQ(engine.scene().objectCount(), 2u);
    EXPECT_EQ(keep->components().size(), 2u);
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

// The LateUpdate pass keeps the same order: a component switched off for a while (its object
// or itself, or before its first LateUpdate) comes back in its place; one woken by a
// LateUpdate further down runs in the same pass, one further up from the next frame on.
TEST_F(SceneTest, LateUpdatePassKeepsItsOrderAcrossActivationChanges) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    GameObject* d = GameObject::Create("d");
    auto* la = a->AddComponent<Later>("A");
    b->AddComponent<Later>("B");
    auto* lc = c->AddComponent<Later>("C");
    d->AddComponent<Later>("D");
    GameObject* x = GameObject::Create("x");
    // Started in the same pass as D, and puts D away before its first LateUpdate.
    x->AddComponent<Ticker>("X")->onUpdate = [d, x] {
        d->SetActive(false);
        x->SetActive(false);
    };
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"X.start", "X", "A.late", "B.late", "C.late"}));

    b->SetActive(false);
    lc->SetEnabled(false);
    g_log.clear();
    engine.Step();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.late", "A.late"}));

    la->onLateUpdate = [lc] { lc->SetEnabled(true); };
    lc->onLateUpdate = [b] { b->SetActive(true); };
    g_log.clear();
    engine.Step();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.late", "C.late", "A.late", "B.late", "C.late"}));

    d->SetActive(true);
    g_log.clear();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.late", "B.late", "C.late", "D.late"}));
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
