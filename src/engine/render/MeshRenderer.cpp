/*
 * Checks a mesh once when it is set, so that Draw can hand its indices on unchecked; each draw
 * then transforms and tints the vertices into a reused buffer and passes them to the context in
 * one call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/Log.h"
#include "engine/Transform.h"

#include <string>

namespace engine {

bool MeshRenderer::SetMesh(std::vector<Vertex> vertices, std::vector<int> indices) {
    std::string fault;
    if (indices.size() % 3 != 0) fault = std::to_string(indices.size()) + " indices do not make whole triangles";
    // Only the first fault found is kept for the log. The negative test must come before the cast,
    // which would turn -1 into a huge size_t.
    for (int i : indices)
        if (fault.empty() && (i < 0 || static_cast<size_t>(i) >= vertices.size()))
            fault = "index " + std::to_string(i) + " names no vertex of " + std::to_string(vertices.size());
    if (!fault.empty()) {
        LogError("MeshRenderer: mesh of " + name() + " refused: " + fault);
        Clear();
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    return true;
}

void MeshRenderer::Clear() {
    vertices_.clear();
    indices_.clear();
}

void MeshRenderer::Draw(DrawContext& context) {
    if (indices_.empty()) return;
    const Transform& t = transform();
    // Keeps its capacity between draws, so a mesh of unchanged size allocates nothing here.
    world_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        world_[i] = {t.TransformPoint(v.position), v.color * color_, v.uv};
    }
    context.DrawMesh(sprite_, world_.data(), static_cast<int>(world_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

} // namespace engine
