#pragma once
#include "engine/Math.h"
#include "engine/render/Image.h"

#include <functional>
#include <vector>

namespace engine {

// Draws sprites by code (we ship no art): anti-aliased shapes given by signed distance,
// filled or outlined with a colour or a gradient, blended over what is already there.
// Coordinates are pixels of the image, origin at the top-left corner, y downwards.
class SpritePainter {
public:
    struct Shape {
        // Signed distance in pixels: negative inside, positive outside.
        std::function<float(float x, float y)> distance;
        float minX = 0, minY = 0, maxX = 0, maxY = 0; // where the shape can be

        static Shape Circle(Vec2 centre, float radius);
        static Shape Ellipse(Vec2 centre, float radiusX, float radiusY);
        static Shape RoundedRect(float x, float y, float w, float h, float radius);
        static Shape Polygon(std::vector<Vec2> points);
        // The ring between two radii.
        static Shape Ring(Vec2 centre, float innerRadius, float outerRadius);
    };

    struct Paint {
        std::function<Color(float x, float y)> at;

        static Paint Solid(Color c);
        // From `a` at point `from` to `b` at point `to`, constant across.
        static Paint Linear(Vec2 from, Vec2 to, Color a, Color b);
        static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);
    };

    explicit SpritePainter(Image& target) : image_(target) {}

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    Vec2 centre() const { return {image_.width * 0.5f, image_.height * 0.5f}; }
    // Direct access to the pixels: a painting that takes it is never painted in bands.
    Image& image() {
        touched_ = true;
        return image_;
    }

    // Paints only the rows first..end-1 (every pixel's colour depends only on the steps that
    // cover it, so a painting run once a band gives the pixels of one run over the whole).
    void SetRows(int first, int end) {
        firstRow_ = first;
        endRow_ = end;
    }
    bool touchedImage() const { return touched_; }

    void Clear(Color c = Color::clear());
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Color c) { Fill(shape, Paint::Solid(c)); }
    // An outline of the given width centred on the shape's edge.
    void Stroke(const Shape& shape, float width, const Paint& paint);
    void Stroke(const Shape& shape, float width, Color c) { Stroke(shape, width, Paint::Solid(c)); }

    void FillCircle(Vec2 centre, float radius, Color c) { Fill(Shape::Circle(centre, radius), c); }
    void FillRoundedRect(float x, float y, float w, float h, float radius, Color c) {
        Fill(Shape::RoundedRect(x, y, w, h, radius), c);
    }
    void FillPolygon(std::vector<Vec2> points, Color c) { Fill(Shape::Polygon(std::move(points)), c); }

    // Outlines of common pieces; the first point of a star or polygon points up by default.
    static std::vector<Vec2> Star(Vec2 centre, int points, float outerRadius, float innerRadius,
                                  float rotationDegrees = -90);
    static std::vector<Vec2> RegularPolygon(Vec2 centre, int sides, float radius, float rotationDegrees = -90);
    static std::vector<Vec2> Diamond(Vec2 centre, float halfWidth, float halfHeight);

private:
    void Cover(const Shape& shape, const Paint& paint, float strokeHalfWidth);
    Image& image_;
    int firstRow_ = 0, endRow_ = 1 << 30;
    bool touched_ = false;
};

} // namespace engine
