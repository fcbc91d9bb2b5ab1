/*
 * Checks that a MeshRenderer draws its triangles under the same rules as a sprite: transform,
 * texture, tint, sorting order and the clipping of a parent layer. Mesh builds a coloured unit
 * square on a new object, and each test changes it, draws a frame and samples colours at world
 * positions. SetMesh validates its input, so a refused mesh is tested by its return value, its log
 * line and an empty screen.
 */
#include "RenderTestScene.h"

#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGroup.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Vec3;
using namespace rendertest;

class MeshRendererTest : public RenderScene {
protected:
    // A unit square around the object's origin, two triangles.
    static std::vector<MeshRenderer::Vertex> Square(Color c) {
        // Corners run counter-clockwise from the bottom left, with v growing upwards, so the top
        // row of a texture lands on the top edge. Indices 0 1 2 and 0 2 3 share the diagonal.
        return {{{-0.5f, -0.5f, 0}, c, {0, 0}}, {{0.5f, -0.5f, 0}, c, {1, 0}},
                {{0.5f, 0.5f, 0}, c, {1, 1}},   {{-0.5f, 0.5f, 0}, c, {0, 1}}};
    }
    MeshRenderer* Mesh(Vec3 at, Color c, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("mesh", parent);
        go->transform().SetPosition(at);
        auto* m = go->AddComponent<MeshRenderer>();
        EXPECT_TRUE(m->SetMesh(Square(c), {0, 1, 2, 0, 2, 3}));
        return m;
    }
};

TEST_F(MeshRendererTest, FollowsItsTransformAndTextureTheRightWayUp) {
    // Top half red, bottom half blue.
    engine::SpriteLibrary::Instance().Register("t_halves", 8, 8, {1, 1}, [](engine::SpritePainter& p) {
        p.Clear(kBlue);
        p.FillRoundedRect(0, 0, 8, 4, 0, kRed);
    });
    MeshRenderer* m = Mesh({1, 1, 0}, kWhite);
    m->SetSprite("t_halves");
    // Scaled by two around (1, 1), the square covers 0 to 2 both ways, with the colours meeting at
    // y = 1.
    m->transform().SetLocalScale({2, 2, 1});
    auto img = Frame();
    EXPECT_TRUE(Near(At(img, {1, 1.6f, 0}), kRed)) << Describe(At(img, {1, 1.6f, 0}));
    EXPECT_TRUE(Near(At(img, {1, 0.4f, 0}), kBlue)) << Describe(At(img, {1, 0.4f, 0}));
    EXPECT_TRUE(Near(At(img, {1.8f, 1.8f, 0}), kRed));  // scaled: a square of two units
    EXPECT_TRUE(Near(At(img, {2.2f, 1, 0}), kBlack));
    // The renderer's colour tints the vertex colours; no sprite: plain colour.
    m->SetSprite("");
    m->SetColor({0, 1, 0, 1});
    img = Frame();
    EXPECT_TRUE(Near(At(img, {1, 1, 0}), kGreen));
}

TEST_F(MeshRendererTest, SortsLikeASprite) {
    Sprite("t_red", {0, 0, 0}, 1);
    // Position and z equal the sprite's, so the sorting order alone decides which one shows.
    MeshRenderer* m = Mesh({0, 0, 0}, kBlue);
    EXPECT_TRUE(Near(At(Frame(), {0, 0, 0}), kRed));
    m->sortingOrder = 2;
    EXPECT_TRUE(Near(At(Frame(), {0, 0, 0}), kBlue));
}

TEST_F(MeshRendererTest, AMalformedMeshIsRefusedWholeAndDrawsNothing) {
    struct Case {
        const char* what;
        std::vector<int> indices;
    };
    // Square has four vertices, so 3 is the highest valid index and 4 is the first one out of
    // range.
    const Case cases[] = {
        {"not whole triangles", {0, 1, 2, 0}},
        {"a negative index", {0, 1, -1}},
        {"an index past the last vertex", {0, 1, 4}},
    };
    MeshRenderer* m = Mesh({0, 0, 0}, kGreen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A valid mesh goes in first, so that empty indices afterwards prove the refusal also
        // dropped the old mesh and did not just skip the new one.
        ASSERT_TRUE(m->SetMesh(Square(kGreen), {0, 1, 2, 0, 2, 3}));
        engine::LogCapture log;
        EXPECT_FALSE(m->SetMesh(Square(kGreen), c.indices));
        EXPECT_TRUE(log.Contains("MeshRenderer: mesh of mesh refused"));
        EXPECT_TRUE(m->indices().empty());
        EXPECT_TRUE(Near(At(Frame(), {0, 0, 0}), kBlack));
    }
}

// A world sprite layer with a clip rectangle (the board): a piece above it is hidden, one
// half inside is cut at the edge, and the layer's own position moves the rectangle.
TEST_F(MeshRendererTest, AClippingLayerHidesWhatLiesOutsideIt) {
    GameObject* layer = GameObject::Create("layer");
    // The arguments are the centre and the size of the rectangle, in the layer's own space.
    layer->AddComponent<engine::RenderGroup>()->SetClipping({0, 0}, {2, 2}); // -1..1 both ways
    auto* above = Sprite("t_red", {0, 2, 0});
    above->transform().SetParent(&layer->transform(), true);
    // Covers x from 0.5 to 1.5, so the clip edge at 1 cuts it in half: 0.75 is drawn and 1.25 is
    // not.
    auto* edge = Sprite("t_green", {1, 0, 0});
    edge->transform().SetParent(&layer->transform(), true);
    Mesh({-1, -1, 0}, kBlue, &layer->transform());
    auto img = Frame();
    EXPECT_TRUE(Near(At(img, {0, 2, 0}), kBlack));
    EXPECT_TRUE(Near(At(img, {0.75f, 0, 0}), kGreen));
    EXPECT_TRUE(Near(At(img, {1.25f, 0, 0}), kBlack));
    EXPECT_TRUE(Near(At(img, {-0.75f, -0.75f, 0}), kBlue));
    EXPECT_TRUE(Near(At(img, {-1.25f, -1.25f, 0}), kBlack));
    above->transform().SetPosition({0, 0.5f, 0}); // fallen inside
    EXPECT_TRUE(Near(At(Frame(), {0, 0.5f, 0}), kRed));
    // The rectangle now covers y from 1 to 3. The children move along: the red sprite to y = 2.5
    // and the mesh to (-1, 1), where its inner corner is still the part that shows.
    layer->transform().SetPosition({0, 2, 0}); // the rectangle moves with its layer
    img = Frame();
    EXPECT_TRUE(Near(At(img, {0, 2.5f, 0}), kRed));
    EXPECT_TRUE(Near(At(img, {-0.75f, 1.25f, 0}), kBlue));
}

} // namespace
