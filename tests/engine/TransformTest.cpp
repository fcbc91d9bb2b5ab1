/*
 * Checks that the world position a transform hands back agrees exactly with one worked out afresh
 * from its parent, whatever changed at or above it. The tests build small hierarchies, read
 * positions so that there is something kept to go stale, make a change, and read again through
 * ExpectSameBits and Walked; without that first read a change would have nothing old to expose.
 * Two tests drive twin hierarchies through the same steps, one with SetPosition followed by
 * position(), the other with SetPositionRead, and take the first as the expected answer for the
 * second. The reparenting test compares world values from before and after a move within a
 * tolerance.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// The world position walked up the parents, without anything kept.
Vec3 Walked(const Transform& t) { return t.parent() ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition(); }

// Compares with ==, without tolerance, so a result one rounding step away fails. It follows from
// == that 0 and -0 pass as equal and that a NaN fails even against another NaN. A mismatch does
// not end the test, so the text in what has to tell which case and object it came from.
void ExpectSameBits(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

struct Chain {
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
    GameObject* other; // another root to move things under
};

Chain MakeChain() {
    Chain c{};
    c.root = GameObject::Create("root");
    c.root->transform().SetLocalPosition({0.3f, -1.7f, 2});
    c.root->transform().SetLocalScale({1.5f, 0.7f, 1});
    c.mid = GameObject::Create("mid", &c.root->transform());
    c.mid->transform().SetLocalPosition({1.1f, 0.9f, -0.5f});
    c.mid->transform().SetLocalRotationZ(33);
    c.leaf = GameObject::Create("leaf", &c.mid->transform());
    c.leaf->transform().SetLocalPosition({-0.37f, 2.21f, 0.25f});
    c.other = GameObject::Create("other");
    c.other->transform().SetLocalPosition({5, 5, 0});
    c.other->transform().SetLocalRotationZ(-90);
    return c;
}

// Each case makes one change to a chain that was read beforehand, then compares root, mid and leaf
// with the walk. A new kind of change to a transform belongs in this table.
TEST(TransformTest, KeptWorldPositionFollowsEveryChangeAboveIt) {
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
    };
    // SetParent keeps the world placement unless its second argument is false, which keeps the
    // local one; both forms are listed because they leave different local values behind.
    const std::vector<Case> cases = {
        {"root moves", [](Chain& c) { c.root->transform().SetLocalPosition({-2, 4, 1}); }},
        {"root placed in the world", [](Chain& c) { c.root->transform().SetPosition({7, 1, 0}); }},
        {"root scales", [](Chain& c) { c.root->transform().SetLocalScale({0.5f, 3, 1}); }},
        {"root turns", [](Chain& c) { c.root->transform().SetLocalRotationZ(12); }},
        {"root's angles set", [](Chain& c) { c.root->transform().SetLocalEulerAngles({0, 0, 200}); }},
        {"mid turns in the world", [](Chain& c) { c.mid->transform().SetRotationZ(-45); }},
        {"mid placed in the world", [](Chain& c) { c.mid->transform().SetPosition({-3, 0.5f, 0}); }},
        {"leaf moves", [](Chain& c) { c.leaf->transform().SetLocalPosition({9, 9, 9}); }},
        {"mid moves to another parent, world kept", [](Chain& c) { c.mid->transform().SetParent(&c.other->transform()); }},
        {"mid moves to another parent, local kept",
         [](Chain& c) { c.mid->transform().SetParent(&c.other->transform(), false); }},
        {"mid becomes a root", [](Chain& c) { c.mid->transform().SetParent(nullptr, false); }},
        {"leaf moves under the root", [](Chain& c) { c.leaf->transform().SetParent(&c.root->transform(), false); }},
        {"root destroyed", [](Chain& c) { GameObject::Destroy(c.root); }},
        {"mid destroyed", [](Chain& c) { GameObject::Destroy(c.mid); }},
    };
    // Reading only the leaf first keeps its position while the ones above keep nothing.
    for (const bool readAll : {true, false}) {
        for (const Case& tc : cases) {
            // A new engine and chain for each case, as the changes are destructive: some cases
            // re-parent or destroy parts of the chain.
            Engine engine;
            Chain c = MakeChain();
            // The object named other is left out, since no case changes it; it only serves as a
            // new parent.
            const std::vector<GameObject*> all = {c.root, c.mid, c.leaf};
            if (readAll)
                for (GameObject* o : all) ExpectSameBits(o->transform().position(), Walked(o->transform()), tc.name);
            else
                ExpectSameBits(c.leaf->transform().position(), Walked(c.leaf->transform()), tc.name);
            // After the two Destroy cases the same objects are read below with no engine step in
            // between, so the test relies on destroyed objects staying readable at least that
            // long.
            tc.change(c);
            for (GameObject* o : all)
                ExpectSameBits(o->transform().position(), Walked(o->transform()), std::string(tc.name) + ", " + o->name());
            // Read twice: the kept value is the one the walk gives.
            for (GameObject* o : all)
                ExpectSameBits(o->transform().position(), Walked(o->transform()), std::string(tc.name) + ", again");
        }
    }
}

// Repeats read, change, read on one chain, with the change at the root, then at mid, then at the
// leaf itself. A kept value refreshed after one change must be dropped again by the next, which a
// single change on a fresh chain cannot show.
TEST(TransformTest, ParentMovedAfterAChildWasReadAndMovedAgain) {
    Engine engine;
    Chain c = MakeChain();
    Transform& leaf = c.leaf->transform();
    for (int i = 0; i < 4; ++i) {
        (void)leaf.position();
        c.root->transform().SetLocalPosition({static_cast<float>(i), 1, 0});
        ExpectSameBits(leaf.position(), Walked(leaf), "after the root moved");
        // The y scale runs 2, 3, 4, 5 over the four rounds, so it differs from the round before
        // each time.
        c.mid->transform().SetLocalScale({1, static_cast<float>(i + 2), 1});
        ExpectSameBits(leaf.position(), Walked(leaf), "after mid scaled");
        // Placing the leaf in the world rewrites its local position, so the next round starts from
        // a different local value under the moved parents.
        leaf.SetPosition({0.1f * i, 2, 0});
        ExpectSameBits(leaf.position(), Walked(leaf), "after the leaf was placed");
    }
}

// A set and a read in one call give the bits a set and then a read give, and forget what
// is kept below; a change above afterwards still reaches the kept position.
TEST(TransformTest, SetPositionReadGivesASetThenARead) {
    Engine engine;
    Chain set = MakeChain();
    Chain fused = MakeChain();
    const Vec3 targets[] = {{0.1f, 0.2f, 0.3f}, {-4.7f, 3.3f, 0}, {1e-3f, 7.77f, -2}};
    // Picks the object by depth: 0 is the root, 1 is mid, anything else the leaf.
    auto at = [](Chain& c, int i) { return i == 0 ? c.root : i == 1 ? c.mid : c.leaf; };
    // The chains are not rebuilt between targets. Both take the same steps in the same order, so
    // they stay comparable; a step added to one must be added to the other.
    for (const Vec3 w : targets) {
        for (int i = 0; i < 3; ++i) {
            const std::string what = std::string(at(set, i)->name()) + " placed";
            (void)set.leaf->transform().position();
            (void)fused.leaf->transform().position();
            // The plain set and read come first and give the expected value; the fused call on the
            // twin is then held to it.
            at(set, i)->transform().SetPosition(w);
            const Vec3 read = at(set, i)->transform().position();
            ExpectSameBits(at(fused, i)->transform().SetPositionRead(w), read, what);
            ExpectSameBits(at(fused, i)->transform().position(), read, what + ", read again");
            // With i at 0 or 1 the leaf sits below the object just placed, and its position was
            // read before the call, so an old kept value would show here.
            ExpectSameBits(fused.leaf->transform().position(), Walked(fused.leaf->transform()), what + ", leaf");
            ExpectSameBits(fused.leaf->transform().localPosition(), set.leaf->transform().localPosition(),
                           what + ", leaf's local");
        }
        set.root->transform().SetLocalPosition(w);
        fused.root->transform().SetLocalPosition(w);
        ExpectSameBits(fused.leaf->transform().position(), Walked(fused.leaf->transform()), "root moved after");
        ExpectSameBits(fused.leaf->transform().position(), set.leaf->transform().position(), "root moved after");
    }
}

// Re-parenting keeps the world rotation, scale and position whether or not anything above the
// old or the new place scales or turns, however far up; with nothing that does, the local
// rotation and scale come back exactly as they were.
TEST(TransformTest, ReparentingKeepsTheWorldWhereverAScaleOrATurnSitsAbove) {
    // The scale and turn go on the top object of each side, two levels above the piece, so looking
    // only at the direct parent would miss them.
    struct Case {
        const char* name;
        Vec3 fromScale; // of the grandparent above the old place
        float fromTurn;
        Vec3 toScale; // of the grandparent above the new place
        float toTurn;
    };
    const Vec3 one{1, 1, 1};
    const std::vector<Case> cases = {
        {"plain to plain", one, 0, one, 0},
        {"turned above the old place", one, 90, one, 0},
        {"scaled above the new place", one, 0, {2, 0.5f, 1}, 0},
        {"turned above the new place", one, 0, one, -30},
        {"scaled and turned on both sides", {3, 3, 1}, 45, {0.5f, 2, 1}, 10},
    };
    // An absolute difference, with no wrapping of angles: 30 and 390 degrees would count as
    // different.
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
    for (const Case& tc : cases) {
        Engine engine;
        auto place = [](const char* name, Transform* parent, Vec3 at) {
            GameObject* go = GameObject::Create(name, parent);
            go->transform().SetLocalPosition(at);
            return &go->transform();
        };
        Transform* fromTop = place("fromTop", nullptr, {1, -2, 0});
        fromTop->SetLocalScale(tc.fromScale);
        fromTop->SetLocalRotationZ(tc.fromTurn);
        Transform* from = place("from", fromTop, {0.5f, 0.25f, 0});
        Transform* toTop = place("toTop", nullptr, {-3, 4, 1});
        toTop->SetLocalScale(tc.toScale);
        toTop->SetLocalRotationZ(tc.toTurn);
        Transform* to = place("to", toTop, {0.75f, -1, 0});
        Transform* piece = place("piece", from, {0.3f, 0.7f, -0.5f});
        piece->SetLocalScale({2, 0.5f, 1});
        piece->SetLocalRotationZ(30);
        // The world values have to be taken before SetParent, being what the move must preserve.
        // With 90 degrees above the old place and none above the new, the piece's world turn is 90
        // + 30 = 120, so its local turn has to change from 30 to 120.
        const Vec3 world = piece->position();
        const float turn = piece->rotationZ();
        const Vec3 scale = piece->lossyScale();
        piece->SetParent(to);
        EXPECT_EQ(piece->parent(), to) << tc.name;
        EXPECT_TRUE(near(piece->position().x, world.x) && near(piece->position().y, world.y) &&
                    near(piece->position().z, world.z))
            << tc.name;
        EXPECT_TRUE(near(piece->rotationZ(), turn)) << tc.name;
        EXPECT_TRUE(near(piece->lossyScale().x, scale.x) && near(piece->lossyScale().y, scale.y)) << tc.name;
        ExpectSameBits(piece->position(), Walked(*piece), tc.name);
        // Only the "plain to plain" case gets here. Its local scale and turn are compared exactly,
        // so even a small rounding error from converting to world and back would fail.
        if (tc.fromScale == one && tc.toScale == one && tc.fromTurn == 0 && tc.toTurn == 0) {
            ExpectSameBits(piece->localScale(), {2, 0.5f, 1}, tc.name);
            EXPECT_EQ(piece->localRotationZ(), 30.0f) << tc.name;
        }
        // Nothing moves under its own child.
        toTop->SetParent(piece);
        // The piece now hangs below toTop by way of to, so accepting this parent would close a
        // loop and a walk up the parents would never end. The refusal shows in toTop still being a
        // root.
        EXPECT_EQ(toTop->parent(), nullptr) << tc.name;
    }
}

// A set and a read in one call under a root that neither scales nor turns (where the pieces
// sit), with a child that keeps its position, give what a set and then a read give.
TEST(TransformTest, SetPositionReadUnderAPlainRoot) {
    Engine engine;
    struct Piece {
        GameObject* root;
        GameObject* piece;
        GameObject* sprite;
    };
    // Only positions are set, so scale and turn stay at their defaults all the way up, unlike in
    // MakeChain.
    auto make = [] {
        Piece p{};
        p.root = GameObject::Create("root");
        p.root->transform().SetLocalPosition({-3.14f, 2.718f, 0.5f});
        p.piece = GameObject::Create("piece", &p.root->transform());
        p.sprite = GameObject::Create("sprite", &p.piece->transform());
        p.sprite->transform().SetLocalPosition({0.01f, -0.03f, -0.1f});
        return p;
    };
    Piece set = make(), fused = make();
    Vec3 w{0.37f, 5.11f, -1};
    for (int frame = 0; frame < 20; ++frame) {
        (void)set.sprite->transform().position();
        (void)fused.sprite->transform().position();
        // The step grows with the frame number: frame 0 places the piece where w started, frame 1
        // lowers y by 0.171 and frame 2 by 0.342, taking y from 5.11 to about 4.597.
        w = w + Vec3{0.013f, -0.171f, 0} * static_cast<float>(frame);
        set.piece->transform().SetPosition(w);
        const Vec3 read = set.piece->transform().position();
        ExpectSameBits(fused.piece->transform().SetPositionRead(w), read, "piece");
        ExpectSameBits(fused.piece->transform().localPosition(), set.piece->transform().localPosition(), "local");
        ExpectSameBits(fused.sprite->transform().position(), Walked(fused.sprite->transform()), "sprite");
        // True on frames 4, 9, 14 and 19, which put the root's x at 2, 4.5, 7 and 9.5. The next
        // placement must then work out the local position against the new root.
        if (frame % 5 == 4) {
            // The root moves between two frames of the fall.
            const Vec3 r{0.5f * frame, -0.25f, 0.5f};
            set.root->transform().SetLocalPosition(r);
            fused.root->transform().SetLocalPosition(r);
            ExpectSameBits(fused.piece->transform().position(), Walked(fused.piece->transform()), "root moved");
            ExpectSameBits(fused.sprite->transform().position(), Walked(fused.sprite->transform()), "root moved");
        }
    }
    // The root scaled: the general walk.
    set.root->transform().SetLocalScale({2, 0.5f, 1});
    // Both roots need the same scale, or the twins would no longer be comparable.
    fused.root->transform().SetLocalScale({2, 0.5f, 1});
    set.piece->transform().SetPosition(w);
    ExpectSameBits(fused.piece->transform().SetPositionRead(w), set.piece->transform().position(), "scaled root");
}

} // namespace
