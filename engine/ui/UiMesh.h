#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

/// One draw of a run of triangles with one texture (null: plain white), optional clip rectangle (screen
/// pixels) and the saturation its material asks for.
struct UiDrawCommand {
    std::shared_ptr<Texture> texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;
    Rect clipRect;
    float saturation = 1.0f;
};

/// Triangles of UI, built by graphics in their local space and moved to screen pixels by the canvas.
class UiMesh {
public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear();
    bool empty() const { return indices.empty(); }
    /// Corners in order lower left, upper left, upper right, lower right.
    void AddQuad(const Vector2 pos[4], const Vector2 uv[4], const Color32& color);
    /// An axis-aligned quad with uvs spanning `uv`.
    void AddRect(const Rect& r, const Rect& uv, const Color32& color);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    /// Starts a command for the indices added from now on (merged with the last one when they match).
    void BeginCommand(std::shared_ptr<Texture> texture, float saturation, bool clip, const Rect& clipRect);
    /// Closes the open command.
    void EndCommand();

private:
    bool open_ = false;
};

}  // namespace engine
