/*
 * Checks how ObjectPool hands out, takes back and forgets instances, with two smaller tests for a
 * timed return and a singleton. The fixture gives each test its own engine, one pool and an
 * "Effect" template. The tests take with GetObject, put back with Restore, SetActive(false), a
 * bulk return or a timer, then read activeSelf, the parent and the lists in objectPools, which are
 * keyed by object name. An inactive instance counts as idle, so the order of calls matters: later
 * expectations rest on which instances the earlier lines left active.
 */
#include "board/BaseRestore.h"
#include "board/Board.h"
#include "board/ObjectPool.h"
#include "board/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "pieces/items/NormalItem.h"
#include "pieces/panels/DefaultPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;

// Marks the template, so a test can see that an instance carries the components added by the
// template's set-up function.
struct EffectTag : engine::Component {};
struct SoundLike : Singleton<SoundLike> {};

class ObjectPoolTest : public ::testing::Test {
protected:
    // Members initialise in the order they are declared, so the engine has to stay ahead of the
    // pool and the template, whose initialisers already create objects.
    engine::Engine engine;
    ObjectPool* pool = GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    GameObject* effect = GameObject::CreateTemplate("Effect", [](GameObject& g) { g.AddComponent<EffectTag>(); });

    int ActiveCount(const std::string& name) {
        int n = 0;
        // A reference can be empty once its object is destroyed, so it is tested before activeSelf
        // is asked; such an entry adds nothing to the count.
        for (auto& ref : pool->objectPools[name])
            if (ref && ref->activeSelf()) ++n;
        return n;
    }
};

TEST_F(ObjectPoolTest, GetObjectMakesAPoolOfOneThenGrowsOnlyWhenAllAreInUse) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = pool->GetObject(effect, &parent->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->name(), "Effect");
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_EQ(pool->objectPools["Effect"].size(), 1u);
    // The first instance is still active, so nothing is idle and the list grows from one to two.
    GameObject* b = pool->GetObject(effect, &parent->transform());
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->objectPools["Effect"].size(), 2u);
    EXPECT_NE(b->GetComponent<EffectTag>(), nullptr);

    // An instance serves as the key as well as its template; the first free one comes back.
    pool->Restore(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &pool->transform());
    EXPECT_EQ(pool->GetObject(b, nullptr), a);
    EXPECT_EQ(pool->objectPools["Effect"].size(), 2u);
    EXPECT_FALSE(pool->CreatePool(effect, 3)); // the pool exists already
    EXPECT_FALSE(pool->CreatePool(nullptr, 3));
}

// Taking and returning keep where an object is in the world, under parents that move, scale
// and turn; a position read before the new parent moves follows it.
TEST_F(ObjectPoolTest, ATakeAndAReturnKeepTheWorldPosition) {
    // The pool stands away from the origin so that a position lost in a take or a return shows up
    // as a wrong number instead of passing as zero.
    pool->transform().SetLocalPosition({5, 0, 0});
    GameObject* root = GameObject::Create("root");
    root->transform().SetLocalPosition({1, 2, 0});
    root->transform().SetLocalScale({2, 2, 1});
    root->transform().SetLocalRotationZ(90);
    GameObject* parent = GameObject::Create("parent", &root->transform());
    parent->transform().SetLocalPosition({0, 1, 0});
    auto near = [](engine::Vec3 a, engine::Vec3 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
    };
    GameObject* a = pool->GetObject(effect, &parent->transform());
    pool->Restore(a);
    const engine::Vec3 idle = a->transform().position();
    EXPECT_TRUE(near(idle, {5, 0, 0}));
    ASSERT_EQ(pool->GetObject(effect, &parent->transform()), a);
    // Reading the position before the root moves is part of the test: a world position remembered
    // here would be stale after the move.
    EXPECT_TRUE(near(a->transform().position(), idle));
    // The root's own position is not subject to its scale or rotation, so moving it from x = 1 to
    // x = 2 shifts the object by exactly one: 5 becomes 6.
    root->transform().SetLocalPosition({2, 2, 0});
    EXPECT_TRUE(near(a->transform().position(), {6, 0, 0}));
    // The object is in use under another parent, so moving the pool must not carry it along; the
    // return then keeps x = 6 although the pool is now at 0.
    pool->transform().SetLocalPosition({0, 0, 0});
    pool->Restore(a);
    EXPECT_TRUE(near(a->transform().position(), {6, 0, 0}));
    EXPECT_EQ(a->transform().parent(), &pool->transform());
}

// Switches an instance off as it is enabled, once.
struct PutsBack : engine::Component {
    GameObject* other = nullptr;
    void OnEnable() override {
        // The pointer is cleared before SetActive runs, so the next enabling finds null and does
        // nothing. That also makes the component harmless while instances are first made.
        if (GameObject* go = std::exchange(other, nullptr)) go->SetActive(false);
    }
};

// A take hands out the first idle instance in the order they were made, whoever put it back:
// a return, a plain SetActive(false), the callbacks of a take (of another instance or of the
// one taken), a bulk return after a destroyed instance was dropped.
TEST_F(ObjectPoolTest, ATakeHandsOutTheFirstIdleInstanceWhoeverPutItBack) {
    GameObject* putter = GameObject::CreateTemplate("Putter", [](GameObject& g) { g.AddComponent<PutsBack>(); });
    GameObject* parent = GameObject::Create("parent");
    std::vector<GameObject*> made;
    // Nothing is put back in between, so four takes make four instances, and their index here is
    // the order they were made in.
    for (int i = 0; i < 4; ++i) made.push_back(pool->GetObject(putter, &parent->transform()));
    made[2]->SetActive(false);
    pool->Restore(made[3]);
    // Instances 2 and 3 are both idle, one switched off directly and one restored; the earlier
    // made wins, not the way it was put back.
    EXPECT_EQ(pool->GetObject(putter, nullptr), made[2]);
    made[0]->SetActive(false);
    EXPECT_EQ(pool->GetObject(putter, nullptr), made[0]);
    EXPECT_EQ(pool->GetObject(putter, nullptr), made[3]);

    pool->Restore(made[3]);
    // Enabling 3 switches 1 off in the middle of the take. The take still returns 3, and the next
    // one must notice that 1 has become idle.
    made[3]->GetComponent<PutsBack>()->other = made[1];
    EXPECT_EQ(pool->GetObject(putter, nullptr), made[3]);
    EXPECT_EQ(pool->GetObject(putter, nullptr), made[1]);
    pool->Restore(made[2]);
    // Here the instance switches itself off while being taken. The caller still receives it,
    // inactive, and it counts as idle, so the following take returns it again, this time staying
    // on.
    made[2]->GetComponent<PutsBack>()->other = made[2];
    EXPECT_EQ(pool->GetObject(putter, nullptr), made[2]);
    EXPECT_FALSE(made[2]->activeSelf());
    EXPECT_EQ(pool->GetObject(putter, nullptr), made[2]);
    EXPECT_EQ(pool->objectPools["Putter"].size(), 4u);

    GameObject::Destroy(made[1]);
    // The list goes from 0, 1, 2, 3 to 0, 2, 3 with its order kept. Three takes use these up, and
    // the fourth has to make a new instance.
    pool->Restore_All();
    EXPECT_EQ(pool->objectPools["Putter"].size(), 3u);
    EXPECT_EQ(pool->GetObject(putter, nullptr), made[0]);
    EXPECT_EQ(pool->GetObject(putter, nullptr), made[2]);
    EXPECT_EQ(pool->GetObject(putter, nullptr), made[3]);
    GameObject* grown = pool->GetObject(putter, nullptr);
    EXPECT_EQ(std::count(made.begin(), made.end(), grown), 0);

    // Instances in use outlive their pool's lists.
    pool->ObjectPoolClear();
    // The lists are gone by now, so switching an instance off must not depend on them.
    grown->SetActive(false);
    made[0]->SetActive(false);
    EXPECT_FALSE(made[0]->activeSelf());
}

TEST_F(ObjectPoolTest, BulkRestoresSpareCellsAndOnlyEffectRestoreSparesPlainPiecesAndFloors) {
    GameObject* cell = GameObject::CreateTemplate("Cell", [](GameObject& g) { g.AddComponent<Board>(); });
    GameObject* piece = GameObject::CreateTemplate("NormalItem", [](GameObject& g) { g.AddComponent<NormalItem>(); });
    GameObject* floor = GameObject::CreateTemplate("DefaultPanel", [](GameObject& g) { g.AddComponent<DefaultPanel>(); });
    GameObject* field = GameObject::Create("field");
    for (int i = 0; i < 81; ++i) pool->GetObject(cell, &field->transform());
    for (int i = 0; i < 5; ++i) {
        pool->GetObject(piece, &field->transform());
        pool->GetObject(floor, &field->transform());
        pool->GetObject(effect, &field->transform());
    }
    pool->Effect_Restore_All();
    EXPECT_EQ(ActiveCount("Cell"), 81);
    EXPECT_EQ(ActiveCount("NormalItem"), 5);
    EXPECT_EQ(ActiveCount("DefaultPanel"), 5);
    EXPECT_EQ(ActiveCount("Effect"), 0);

    // Five effects are idle, so this take reuses one. Destroying it leaves four entries after the
    // next bulk return.
    GameObject* dead = pool->GetObject(effect, &field->transform());
    GameObject::Destroy(dead);
    pool->Restore_All();
    EXPECT_EQ(ActiveCount("Cell"), 81);
    EXPECT_EQ(ActiveCount("NormalItem"), 0);
    EXPECT_EQ(ActiveCount("DefaultPanel"), 0);
    EXPECT_EQ(pool->objectPools["Effect"].size(), 4u); // the destroyed entry is dropped
    // A bulk return switches pieces off but leaves them under the field, unlike Restore, which
    // moves an object under the pool.
    for (auto& ref : pool->objectPools["NormalItem"]) EXPECT_EQ(ref->transform().parent(), &field->transform());
}

TEST_F(ObjectPoolTest, ObjectPoolClearRegistersTheFieldFromItsSecondChild) {
    GameObject* field = GameObject::Create("Field");
    pool->_FieldObj = engine::Ref<GameObject>(field);
    GameObject::Create("Background", &field->transform());
    pool->ObjectPoolClear();
    EXPECT_TRUE(pool->objectPools.empty()); // one child only: nothing is registered

    GameObject* board = GameObject::Create("Board", &field->transform());
    GameObject::Create("Outline", &board->transform());
    GameObject::Create("Cell", &board->transform());
    GameObject::Create("Cell", &board->transform());
    GameObject::Create("Effect", &field->transform());
    // The first take stays in use, so the second makes another instance, which is restored. The
    // clear therefore meets one active and one idle object.
    pool->GetObject(effect, nullptr);
    pool->Restore(pool->GetObject(effect, nullptr));
    pool->ObjectPoolClear();
    EXPECT_EQ(pool->transform().childCount(), 0);
    EXPECT_EQ(pool->objectPools.count("Board"), 0u);
    EXPECT_EQ(pool->objectPools.count("Outline"), 0u);
    EXPECT_EQ(pool->objectPools["Cell"].size(), 2u);
    // Two pooled instances existed before the clear, so a count of one shows that the old list was
    // replaced by the field's own "Effect" object.
    EXPECT_EQ(pool->objectPools["Effect"].size(), 1u);
}

// A take goes to the pool named as the template is named now, to a fresh pool once the pools
// were cleared, and to the taking pool's own when two pools take from one template.
TEST_F(ObjectPoolTest, ATakeFollowsTheTemplatesNameAndAClearedPool) {
    GameObject* first = pool->GetObject(effect, nullptr);
    pool->Restore(first);
    EXPECT_EQ(pool->GetObject(effect, nullptr), first);
    pool->Restore(first);
    effect->SetName("Spark");
    GameObject* spark = pool->GetObject(effect, nullptr);
    EXPECT_NE(spark, first);
    EXPECT_EQ(spark->name(), "Spark");
    EXPECT_EQ(pool->objectPools["Spark"].size(), 1u);
    EXPECT_EQ(pool->objectPools["Effect"].size(), 1u);
    // The first instance stayed idle in the "Effect" list while the template was called "Spark",
    // so restoring the name finds it again.
    effect->SetName("Effect");
    EXPECT_EQ(pool->GetObject(effect, nullptr), first);

    pool->ObjectPoolClear();
    EXPECT_TRUE(pool->objectPools.empty());
    GameObject* fresh = pool->GetObject(effect, nullptr);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(pool->objectPools["Effect"].size(), 1u);

    // Another pool taking from the same template fills its own pool, and this one's still
    // hands out its own instance.
    pool->Restore(fresh);
    // The instance just restored is idle in the first pool, so the second pool would return it if
    // idle instances were tracked by template alone.
    ObjectPool* other = GameObject::Create("OtherPool")->AddComponent<ObjectPool>();
    GameObject* elsewhere = other->GetObject(effect, nullptr);
    EXPECT_NE(elsewhere, fresh);
    EXPECT_EQ(other->objectPools["Effect"].size(), 1u);
    EXPECT_EQ(pool->GetObject(effect, nullptr), fresh);
    EXPECT_EQ(pool->objectPools["Effect"].size(), 1u);
}

TEST_F(ObjectPoolTest, BaseRestoreHandsItsObjectBackAfterTheLastRequestedTime) {
    GameObject* fx = GameObject::CreateTemplate("Fx", [](GameObject& g) { g.AddComponent<BaseRestore>(); });
    GameObject* go = pool->GetObject(fx, nullptr);
    auto* restore = go->GetComponent<BaseRestore>();
    restore->SetRestoreTime(0.1f);
    restore->SetRestoreTime(0.5f); // replaces the first
    // Taking sixty frames to a second, 12 frames are 0.2 s, past the replaced 0.1 s but short of
    // 0.5 s. The 20 more make about 0.53 s, past the time that counts.
    engine.StepFrames(12);
    EXPECT_TRUE(go->activeSelf());
    engine.StepFrames(20);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform().parent(), &pool->transform());
}

TEST_F(ObjectPoolTest, SingletonMakesExactlyOneObjectNamedAfterItsType) {
    SoundLike* first = SoundLike::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SoundLike::Instance(), first);
    int named = 0;
    // Comparing pointers cannot reveal a second object left in the scene, so the roots are
    // searched and counted. The name need only contain the type's name.
    for (GameObject* root : engine.scene().RootObjects())
        if (root->GetComponent<SoundLike>()) {
            ++named;
            EXPECT_NE(root->name().find("SoundLike"), std::string::npos);
        }
    EXPECT_EQ(named, 1);
}

} // namespace
