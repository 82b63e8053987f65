#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Mesh;
}

/// The race's one skid-mark mesh: a ring of marks shared by every car, rebuilt after frames that added marks.
class Skidmarks : public engine::Component {
    ENGINE_COMPONENT(Skidmarks)
public:
    struct MarkSection {
        engine::Vector3 pos;
        engine::Vector3 normal;
        engine::Vector4 tangent;
        engine::Vector3 posl;
        engine::Vector3 posr;
        engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
        float width = 0.5f;
        /// Mark number of the previous mark of the same strip; -1 starts a strip.
        int lastIndex = 0;
    };

    Skidmarks();

    int maxMarks = 512;
    float groundOffset = 0.05f;
    /// Marks laid so far; never wraps.
    int numMarks = 0;
    engine::Vector2 uvs1{0.0f, 0.0f};
    engine::Vector2 uvs2{1.0f, 0.0f};
    engine::Vector2 uvs3{0.0f, 1.0f};
    engine::Vector2 uvs4{1.0f, 1.0f};
    std::vector<MarkSection> skidmarks;
    bool updated = false;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector4> tangents;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;

    /// Returns the new mark's number.
    int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal, const engine::Color& color, float width,
                    int lastIndex);
    /// Rebuilds the arrays and the mesh from the ring.
    void Rebuild();

    void Awake() override;
    void LateUpdate() override;

private:
    /// A predecessor that the ring has overwritten since belongs to another strip.
    bool isLive(int markNumber) const { return markNumber != -1 && markNumber > numMarks - maxMarks; }
};
