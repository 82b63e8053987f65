/*
 * Collects UI triangles in shared vertex and index arrays and cuts them into draw commands. The
 * caller opens a command, adds shapes and closes it; the command then covers the indices added in
 * between. Indices added while no command is open belong to none.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    open_ = false;
}

void UiMesh::AddQuad(const Vector2 pos[4], const Vector2 uv[4], const Color32& color) {
    auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({pos[i], uv[i], color});
    // Two triangles share the diagonal from corner 0 to corner 2. With 4 vertices already present,
    // base is 4 and the indices are 4, 5, 6 and 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void UiMesh::AddRect(const Rect& r, const Rect& uv, const Color32& color) {
    Vector2 p[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    Vector2 t[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    AddQuad(p, t, color);
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    for (uint32_t i = 0; i < 3; ++i) indices.push_back(base + i);
}

void UiMesh::BeginCommand(std::shared_ptr<Texture> texture, float saturation, bool clip, const Rect& clipRect) {
    // Closing first gives the last command its final indexCount, which the adjacency test below
    // relies on.
    EndCommand();
    auto first = static_cast<uint32_t>(indices.size());
    if (!commands.empty()) {
        UiDrawCommand& last = commands.back();
        if (last.texture == texture && last.saturation == saturation && last.clip == clip &&
            (!clip || last.clipRect == clipRect) && last.firstIndex + last.indexCount == first) {
            // Reopening is enough to merge: EndCommand recounts from the old firstIndex. A command
            // over indices 0 to 5 that gains 6 more ends with indexCount 12.
            open_ = true;
            return;
        }
    }
    commands.push_back({std::move(texture), first, 0, clip, clipRect, saturation});
    open_ = true;
}

void UiMesh::EndCommand() {
    if (!open_ || commands.empty()) return;
    UiDrawCommand& c = commands.back();
    c.indexCount = static_cast<uint32_t>(indices.size()) - c.firstIndex;
    open_ = false;
}

}  // namespace engine
