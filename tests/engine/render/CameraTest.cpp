/*
 * Checks the arithmetic that carries points between world, screen and viewport space, and the
 * choice of the main camera. Make places a camera with a given orthographic size, which is half
 * the view's height in world units, so the expected numbers can be worked out by hand from the
 * screen size set in SetUp. Screen x and y count pixels from the bottom left, and z is the
 * distance in front of the camera.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(540, 960); }
    // The screen size is static and outlives the fixture, so a test that changes it must not leave
    // it to the next one.
    void TearDown() override { engine::Screen::SetSize(540, 960); }
    // GoogleTest builds the fixture anew for each test, so no camera is left over when a test
    // expects main() to be null.
    engine::Engine engine;

    Camera* Make(Vec3 pos, float size) {
        GameObject* go = GameObject::Create("cam");
        go->transform().SetPosition(pos);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};

TEST_F(CameraTest, ScreenAndViewportMapTheViewOntoTheScreen) {
    Camera* cam = Make({1, 2, -10}, 4.8f); // 100 pixels per unit on 960
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 960.0f);
    ExpectNear(cam->WorldToScreenPoint({1, 2, 0}), {270, 480, 10});
    // One unit right of the camera and one below it: 270 + 100 and 480 - 100.
    ExpectNear(cam->WorldToScreenPoint({2, 1, 0}), {370, 380, 10});
    ExpectNear(cam->WorldToViewportPoint({1, 2 + 4.8f, 0}), {0.5f, 1, 10});
    // Half the view is 4.8 high and 4.8 * 540 / 960 = 2.7 wide, so the bottom left corner lies
    // that far from the camera.
    ExpectNear(cam->ViewportToWorldPoint({0, 0, 10}), {1 - 2.7f, 2 - 4.8f, 0});
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    Camera* cam = Make({-3, 7.5f, -10}, 6.9f);
    // The last point is far outside the view: conversions must extrapolate, not clamp to the
    // screen.
    const Vec3 points[] = {{0, 0, 0}, {-3, 7.5f, -1.5f}, {12.25f, -4, 3}, {-100, 250, 0.5f}};
    for (Vec3 p : points) {
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
        const Vec3 s{123.5f, 456.25f, 3};
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s);
    }
}

TEST_F(CameraTest, ConvertCarriesAScreenPositionToTheUiCamera) {
    Camera* board = Make({0, 0, -10}, 6.9f);
    engine::UIRoot* root = engine::UIRoot::Create("UI Root", 540, 960);
    Camera* ui = root->uiCamera();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->isUI());
    const Vec3 piece{1.44f, -2.16f, -0.5f};
    const Vec3 onUi = Camera::Convert(*board, *ui, piece);
    EXPECT_FLOAT_EQ(onUi.z, piece.z);
    const Vec3 a = board->WorldToScreenPoint(piece);
    const Vec3 b = ui->WorldToScreenPoint(onUi);
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
    ExpectNear(Camera::Convert(*ui, *board, onUi), piece, 1e-3f);
    // Under the root a local unit is a design pixel: the top edge is 480 up.
    const Vec3 top = root->transform().TransformPoint({0, 480, 0});
    EXPECT_NEAR(ui->WorldToScreenPoint(top).y, 960, 1e-2f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstWorldCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    engine::UIRoot::Create();
    EXPECT_EQ(Camera::main(), nullptr); // the UI camera is never main
    Camera* first = Make({0, 0, -10}, 5);
    Camera* tagged = Make({0, 0, -10}, 5);
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // A disabled camera loses its claim even with the tag, and the choice falls back to the first
    // world camera.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, FollowsTheScreenSize) {
    Camera* cam = Make({0, 0, -10}, 5);
    engine::Screen::SetSize(90, 160);
    // 160 / (2 * 5) = 16; a scale kept from the 960 pixel screen would still give 96.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 16);
    ExpectNear(cam->WorldToScreenPoint({1, 1, 0}), {61, 96, 10});
}

} // namespace
