/*
 * Paints shapes on small images and reads single pixels back. A SpritePainter draws straight into
 * the Image it was given, so the checks look at the image right after each call. Sample points lie
 * well inside or outside a shape, except where the soft rim itself is measured.
 */
#include "engine/render/SpritePainter.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Image;
using engine::SpritePainter;

TEST(SpritePainter, ShapesCoverTheirInsideWithSoftEdges) {
    Image img(32, 32);
    SpritePainter p(img);
    p.FillCircle(p.centre(), 10, {1, 0, 0, 1});
    EXPECT_FLOAT_EQ(img.At(16, 16).a, 1);
    EXPECT_FLOAT_EQ(img.At(16, 16).r, 1);
    EXPECT_FLOAT_EQ(img.At(1, 1).a, 0);
    // Around the rim the coverage is partial.
    int partial = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (img.At(x, y).a > 0.05f && img.At(x, y).a < 0.95f) ++partial;
    // The rim is about 2 * pi * 10 = 63 pixels long. Far fewer partial pixels would mean a hard
    // edge, far more a blurred one.
    EXPECT_GT(partial, 20);
    EXPECT_LT(partial, 120);
}

TEST(SpritePainter, PolygonsStarsAndStrokes) {
    Image img(64, 64);
    SpritePainter p(img);
    p.FillPolygon(SpritePainter::Star(p.centre(), 5, 30, 12), {1, 1, 0, 1});
    EXPECT_FLOAT_EQ(img.At(32, 32).a, 1);  // the middle
    EXPECT_FLOAT_EQ(img.At(31, 9).a, 1);   // the top point
    EXPECT_FLOAT_EQ(img.At(4, 4).a, 0);    // a corner
    // 28 below the centre, where the outline has drawn back towards the inner radius of 12.
    EXPECT_FLOAT_EQ(img.At(32, 60).a, 0);  // between the two lower points

    Image ring(32, 32);
    SpritePainter q(ring);
    q.Stroke(SpritePainter::Shape::Circle(q.centre(), 12), 2, {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(ring.At(16, 16).a, 0);
    // About 12 from the centre, so on the stroked line, while the middle stays empty.
    EXPECT_GT(ring.At(28, 16).a, 0.9f);

    Image diamond(20, 20);
    SpritePainter d(diamond);
    d.FillPolygon(SpritePainter::Diamond(d.centre(), 10, 10), {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(diamond.At(10, 10).a, 1);
    EXPECT_FLOAT_EQ(diamond.At(1, 1).a, 0);
}

TEST(SpritePainter, GradientsRunBetweenTheirColours) {
    Image img(10, 100);
    SpritePainter p(img);
    p.Fill(SpritePainter::Shape::RoundedRect(0, 0, 10, 100, 0),
           SpritePainter::Paint::Linear({0, 0}, {0, 100}, {1, 1, 1, 1}, {0, 0, 0, 1}));
    EXPECT_GT(img.At(5, 1).r, 0.95f);
    // Halfway down the 100 rows, white to black gives about 0.5.
    EXPECT_NEAR(img.At(5, 50).r, 0.5f, 0.02f);
    EXPECT_LT(img.At(5, 98).r, 0.05f);
}

TEST(SpritePainter, BlendsOverWhatIsThere) {
    Image img(4, 4);
    SpritePainter p(img);
    p.Clear({0, 0, 1, 1});
    p.Fill(SpritePainter::Shape::RoundedRect(0, 0, 4, 4, 0), {1, 0, 0, 0.5f});
    const Color c = img.At(1, 1);
    // Half red over opaque blue: 0.5 * 1 + 0.5 * 0 for red, 0.5 for blue, and alpha stays 1.
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(c.a, 1);
}

} // namespace
