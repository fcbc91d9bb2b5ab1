/*
 * Drives a button through press, drag, release and cancel calls and checks two results: how many
 * clicks its callback counted and which colour the tinted sprite shows. The fixture gives a test
 * its own engine, one object carrying a sprite and a button, and one step already run. The last
 * test goes through the input system instead: it injects pointer events at world points and steps
 * the engine after each before looking at the button.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace {

using engine::Button;
using engine::Color;
using engine::GameObject;

class ButtonTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::UISprite* sprite = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    // Three different channel values show that a tint multiplies the colour instead of replacing
    // it: times 0.8 gives 0.8, 0.4, 0.2 and times 0.5 gives 0.5, 0.25, 0.125, with alpha left at
    // 1.
    const Color base{1, 0.5f, 0.25f, 1};

    void SetUp() override {
        GameObject* go = GameObject::Create("button");
        sprite = go->AddComponent<engine::UISprite>("btn");
        sprite->SetColor(base);
        button = go->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        engine.Step();
    }
};

TEST_F(ButtonTest, AReleaseInsideClicksOnce) {
    button->OnPointerDown();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    button->OnPointerUp(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    button->OnPointerUp(true); // no press, no click
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ReleasingOutsideOrCancellingDoesNotClick) {
    // The first press ends outside and the second is cancelled, so the closing release inside
    // finds no press left to turn into a click.
    button->OnPointerDown();
    button->OnPointerUp(false);
    button->OnPointerDown();
    button->OnPointerCancel();
    button->OnPointerUp(true);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, PressedTintShowsWhileHeldAndOverIt) {
    button->OnPointerDown();
    EXPECT_EQ(sprite->color(), (Color{0.8f, 0.4f, 0.2f, 1}));
    // Dragging off takes the tint away but keeps the press: dragging back on tints again without a
    // new press.
    button->OnPointerDrag(false);
    EXPECT_EQ(sprite->color(), base);
    button->OnPointerDrag(true);
    EXPECT_EQ(sprite->color(), (Color{0.8f, 0.4f, 0.2f, 1}));
    button->OnPointerUp(true);
    EXPECT_EQ(sprite->color(), base);
}

TEST_F(ButtonTest, DisabledIsGreyAndTakesNoPress) {
    button->SetIsEnabled(false);
    EXPECT_EQ(sprite->color(), (Color{0.5f, 0.25f, 0.125f, 1}));
    button->OnPointerDown();
    button->OnPointerUp(true);
    // A direct Click is refused as well while disabled. The same call counts once the button is
    // enabled, so the final 1 comes from that call alone.
    button->Click();
    EXPECT_EQ(clicks, 0);
    button->SetIsEnabled(true);
    EXPECT_EQ(sprite->color(), base);
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisablingWhilePressedDropsThePress) {
    button->OnPointerDown();
    button->SetIsEnabled(false);
    // Enabled again before the release, so a missing click can only come from the dropped press,
    // not from the button still being disabled.
    button->SetIsEnabled(true);
    button->OnPointerUp(true);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sprite->color(), base);

    button->OnPointerDown();
    // The same check by way of the object's active state.
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    button->OnPointerUp(true);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sprite->color(), base);
}

TEST_F(ButtonTest, AColourChangedWhilePressedIsKept) {
    button->OnPointerDown();
    sprite->SetColor({0, 0, 1, 1}); // a tween took over
    button->OnPointerUp(true);
    EXPECT_EQ(sprite->color(), (Color{0, 0, 1, 1}));
}

TEST_F(ButtonTest, AnInactiveButtonIgnoresPresses) {
    button->gameObject().SetActive(false);
    button->OnPointerDown();
    button->OnPointerUp(true);
    button->Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TintsAnotherTargetWhenGivenOne) {
    GameObject* other = GameObject::Create("icon");
    auto* icon = other->AddComponent<engine::UISprite>("icon");
    button->SetTintTarget(icon);
    button->OnPointerDown();
    EXPECT_EQ(sprite->color(), base);
    // The icon was never given a colour, so it starts white and the pressed tint shows as plain
    // 0.8.
    EXPECT_EQ(icon->color(), (Color{0.8f, 0.8f, 0.8f, 1}));
    GameObject::Destroy(other);
    engine.Step();
    button->OnPointerUp(true); // the target is gone: falls back without crashing
    EXPECT_EQ(clicks, 1);
}

} // namespace

#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"

namespace {

// Through the input system: a collider on the button, presses injected at world points.
TEST(ButtonInput, APressAndReleaseOnItsColliderClicks) {
    engine::Engine engine;
    engine::Input::Instance();
    GameObject* go = GameObject::Create("button");
    // Two units wide about the origin covers x from -1 to 1: the presses at 0.5 and 0 land on it,
    // the drag to 5 leaves it.
    go->AddComponent<engine::BoxCollider2D>()->size = {2, 1};
    auto* sprite = go->AddComponent<engine::UISprite>("btn");
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    engine.Step();

    engine::Input::InjectPointerDown({0.5f, 0});
    engine.Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(sprite->color(), (Color{0.8f, 0.8f, 0.8f, 1}));
    engine::Input::InjectPointerUp({0.5f, 0});
    engine.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sprite->color(), Color::white());

    // Dragged off before the release: no click.
    engine::Input::InjectPointerDown({0, 0});
    engine.Step();
    engine::Input::InjectPointerMove({5, 0});
    engine.Step();
    EXPECT_EQ(sprite->color(), Color::white());
    engine::Input::InjectPointerUp({5, 0});
    engine.Step();
    EXPECT_EQ(clicks, 1);
}

} // namespace
