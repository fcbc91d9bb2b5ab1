#pragma once
#include "engine/Math.h"
#include "engine/render/Colorable.h"
#include "engine/render/Renderable.h"

#include <string>
#include <vector>

namespace engine {

// Draws triangles given by the caller: the board's floor, trails, a map's road. What callers
// may rely on:
// - Vertices are in the object's local units and follow its transform (position, turn,
//   scale) like a sprite; each carries a colour and texture coordinates 0..1 over the
//   sprite's rectangle (v = 0 at its bottom). Without a sprite the triangles are plain colour.
// - `indices` name three vertices per triangle. A mesh whose index count is not a multiple
//   of three or that names a vertex it does not have is refused whole by SetMesh (one log
//   line) and the renderer draws nothing until a good mesh is set.
// - The renderer's colour tints every vertex colour; the enclosing render groups fade and
//   clip it as they do sprites. It sorts like a sprite: group depth, sortingOrder, world z
//   of its object, then creation order.
class MeshRenderer : public Renderable, public Colorable {
public:
    struct Vertex {
        Vec3 position; // local
        Color color;
        Vec2 uv;
    };

    // False (and the old mesh dropped) when the mesh is malformed.
    bool SetMesh(std::vector<Vertex> vertices, std::vector<int> indices);
    void Clear();
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    void Draw(DrawContext& context) override;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<MeshVertex> world_; // reused between frames
    std::string sprite_;
    Color color_;
};

} // namespace engine
