/*
 * Checks the collider geometry and what is built on it: point tests, overlaps of two shapes, the
 * front-to-back order of hits at a point, and trigger callbacks. The geometric tests ask the
 * colliders directly and need no frame. Trigger callbacks come from engine steps, which compare
 * the pairs that touch now with those that touched before, so those tests move objects and then
 * step.
 */
#include "engine/input/Physics2D.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/input/TriggerHandler.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Renderable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Engine;
using engine::GameObject;
using engine::Physics2D;
using engine::Vec2;

TEST(Physics2DTest, PointTestsFollowPositionRotationAndScale) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* box = GameObject::Create("box", &parent->transform());
    box->transform().SetLocalPosition({0, 0, 0});
    box->transform().SetLocalRotationZ(90);
    auto* b = box->AddComponent<BoxCollider2D>();
    b->size = {2, 1}; // 4 × 2 world units, turned upright: 2 wide, 4 tall
    // Scaled by 2 and turned a quarter, the offset of 0.5 along x becomes 1 along y. The box then
    // covers x from 9 to 11 and y from -1 to 3, and the points below lie 0.1 inside or outside
    // those edges.
    b->offset = {0.5f, 0};

    struct Case {
        Vec2 p;
        bool hit;
    };
    // The offset turns with the box: its centre is at (10, 1).
    for (const Case& c : {Case{{10, 1}, true}, Case{{10, 2.9f}, true}, Case{{10, 3.1f}, false},
                          Case{{10.9f, 1}, true}, Case{{11.1f, 1}, false}, Case{{10, -1.1f}, false}})
        EXPECT_EQ(b->OverlapPoint(c.p), c.hit) << c.p.x << "," << c.p.y;

    auto* circle = GameObject::Create("circle")->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;
    // The world radius is 0.5 × 3 = 1.5 in every direction, so 1.4 along x hits and 1.6 misses
    // although the x scale is 1.
    circle->transform().SetLocalScale({1, 3, 1}); // the larger scale wins
    EXPECT_TRUE(circle->OverlapPoint({1.4f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({1.6f, 0}));

    // A zero scale cannot be inverted to bring the point into the box's own space, so it has to
    // count as a miss. The point tested is the box's former centre.
    box->transform().SetLocalScale({0, 0, 1}); // a piece shrunk away before it is recycled
    EXPECT_FALSE(b->OverlapPoint({10, 1}));
}

TEST(Physics2DTest, OverlapsOfBoxesAndCircles) {
    Engine engine;
    auto* a = GameObject::Create("a")->AddComponent<BoxCollider2D>();
    auto* b = GameObject::Create("b")->AddComponent<BoxCollider2D>();
    auto* c = GameObject::Create("c")->AddComponent<CircleCollider2D>();
    c->radius = 0.5f;
    b->transform().SetPosition({0.9f, 0.9f, 0});
    EXPECT_TRUE(Physics2D::Overlap(*a, *b));
    b->transform().SetPosition({1.2f, 1.2f, 0});
    EXPECT_FALSE(Physics2D::Overlap(*a, *b));
    // For a box of side 1 the half diagonal is about 0.71, so the corner reaches x = 1.15 - 0.71 =
    // 0.44, inside a's edge at 0.5. Unturned, its side would stop at 0.65.
    b->transform().SetLocalRotationZ(45); // its corner now reaches into a
    b->transform().SetPosition({1.15f, 0, 0});
    EXPECT_TRUE(Physics2D::Overlap(*a, *b));

    c->transform().SetPosition({0.95f, 0, 0});
    EXPECT_TRUE(Physics2D::Overlap(*a, *c));
    // The distance to a's corner at (0.5, 0.5) is 0.4 × 1.41 = 0.57, more than the radius of 0.5,
    // although the bounding squares overlap. At (0.8, 0.8) it is 0.42 and they touch.
    c->transform().SetPosition({0.9f, 0.9f, 0}); // near the corner but outside its reach
    EXPECT_FALSE(Physics2D::Overlap(*a, *c));
    c->transform().SetPosition({0.8f, 0.8f, 0});
    // The arguments are swapped here: the result must not depend on which shape comes first.
    EXPECT_TRUE(Physics2D::Overlap(*c, *a));
}

struct Flat : engine::Renderable {
    void Draw(engine::DrawContext&) override {}
};

GameObject* Area(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<BoxCollider2D>();
    o->AddComponent<Flat>()->sortingOrder = sortingOrder;
    return o;
}

// Keeps the order of OverlapPointAll, topmost first. The default mask has every bit set and so
// leaves out no layer.
std::vector<std::string> NamesAt(Vec2 p, uint32_t mask = ~0u) {
    std::vector<std::string> out;
    for (auto* c : Physics2D::OverlapPointAll(p, mask)) out.push_back(c->gameObject().name());
    return out;
}

TEST(Physics2DTest, PanelsOverlayWhatTheyCoverAndClipWhatTheyHide) {
    Engine engine;
    // Its sorting order of 50 is far above the dimmer's 0, yet the dimmer comes first: the group's
    // depth is compared before the sorting order.
    Area("piece", 50);
    GameObject* popup = GameObject::Create("popup");
    popup->AddComponent<engine::RenderGroup>()->depth = 10;
    Area("dimmer", 0, &popup->transform());
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"dimmer", "piece"})) << "a deeper panel is drawn over all";

    GameObject* list = GameObject::Create("list", &popup->transform());
    auto* window = list->AddComponent<engine::RenderGroup>();
    window->depth = 11;
    window->clipping = true;
    // The band runs from y = -0.2 to 0.2. The point at 0.3 still lies in the row's collider but is
    // clipped away, so the dimmer behind it is hit.
    window->clipSize = {1, 0.4f}; // only a band around y = 0 shows
    GameObject* row = Area("row", 0, &list->transform());
    EXPECT_EQ(NamesAt({0, 0.1f}).front(), "row");
    EXPECT_EQ(NamesAt({0, 0.3f}).front(), "dimmer") << "the hidden part of a row takes no touch";

    // Layers: an interface row is only seen through a mask that holds the interface layer.
    row->GetComponent<Flat>()->layer = engine::kUILayer;
    // A mask holds one bit for each layer number. The dimmer and the piece were never moved from
    // the world layer, so they remain.
    EXPECT_EQ(NamesAt({0, 0.1f}, 1u << engine::kWorldLayer), (std::vector<std::string>{"dimmer", "piece"}));
    EXPECT_EQ(NamesAt({0, 0.1f}, 1u << engine::kUILayer), (std::vector<std::string>{"row"}));
}

struct Cursor : engine::Component, engine::TriggerHandler {
    std::vector<std::string> log;
    void OnTriggerEnter2D(engine::Collider2D& other) override { log.push_back("enter " + other.gameObject().tag()); }
    void OnTriggerStay2D(engine::Collider2D& other) override { log.push_back("stay " + other.gameObject().tag()); }
    void OnTriggerExit2D(engine::Collider2D& other) override { log.push_back("exit " + other.gameObject().tag()); }
};

TEST(Physics2DTest, TriggerEnterStayAndExit) {
    Engine engine;
    GameObject* cursorObj = GameObject::Create("cursor");
    // One trigger in the pair is enough: the truck's box stays a plain collider.
    cursorObj->AddComponent<CircleCollider2D>()->SetTrigger(true);
    auto* cursor = cursorObj->AddComponent<Cursor>();
    GameObject* truck = GameObject::Create("truck");
    truck->SetTag("FoodTruck");
    truck->AddComponent<BoxCollider2D>();
    truck->transform().SetPosition({5, 0, 0});

    engine.Step();
    EXPECT_TRUE(cursor->log.empty());
    cursorObj->transform().SetPosition({4.8f, 0, 0});
    // Two frames give one enter and one stay, as the frame of the enter sends no stay.
    engine.StepFrames(2);
    cursorObj->transform().SetPosition({9, 0, 0});
    engine.Step();
    EXPECT_EQ(cursor->log, (std::vector<std::string>{"enter FoodTruck", "stay FoodTruck", "exit FoodTruck"}));

    cursor->log.clear();
    cursorObj->transform().SetPosition({5, 0, 0});
    engine.Step();
    // The exit handler reads the other object's tag, so the truck must still be reachable when the
    // exit is sent.
    truck->SetActive(false); // leaving by deactivation also counts as leaving
    engine.Step();
    EXPECT_EQ(cursor->log, (std::vector<std::string>{"enter FoodTruck", "exit FoodTruck"}));

    // Two plain colliders never report: one of a pair must be a trigger.
    cursor->log.clear();
    truck->SetActive(true);
    // The two shapes still overlap at x = 5, so the silence comes from the missing trigger and not
    // from distance.
    cursorObj->GetComponent<CircleCollider2D>()->SetTrigger(false);
    engine.StepFrames(2);
    EXPECT_TRUE(cursor->log.empty());

    // A trigger again while switched off: it reports once it is back.
    auto* circle = cursorObj->GetComponent<CircleCollider2D>();
    circle->SetEnabled(false);
    // The change is made while the circle is disabled, so it must be remembered and must send
    // nothing yet. Enabling it then starts the overlap afresh with an enter.
    circle->SetTrigger(true);
    engine.Step();
    EXPECT_TRUE(cursor->log.empty());
    circle->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(cursor->log, (std::vector<std::string>{"enter FoodTruck"}));
}

} // namespace
