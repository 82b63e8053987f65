#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/GpuResource.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Plane, Quad, Cylinder };

/// Triangle mesh in the game's space; front faces wind clockwise seen from the front. Arrays other than the
/// vertices are optional; when given they must have one entry per vertex. Every change bumps `version`, which
/// tells the backend to upload it again (skid marks rebuild their mesh at run time).
class Mesh : public Asset {
public:
    static constexpr const char* kAssetType = "Mesh";
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    /// False while the triangles refer past the vertices (vertices shrunk without Clear); nothing is drawn then.
    bool isDrawable() const { return maxIndex_ < vertexCount() && !triangles_.empty(); }

    /// Setting the vertices recalculates the bounds.
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetTangents(std::vector<Vector4> t);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    /// Indices, three per triangle. Throws std::out_of_range when an index is outside the vertices, so a bad
    /// array never reaches the device.
    void SetTriangles(std::vector<int> t);
    /// Removes all data (the arrays are then assigned again, vertices first).
    void Clear();

    void RecalculateBounds();
    void RecalculateNormals();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) {
        bounds_ = b;
        ++boundsVersion_;
    }

    /// Marks data that changes every few frames, so the backend keeps it in a stream buffer.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    unsigned version() const { return version_; }
    /// Increases whenever the bounds or the vertex count may have changed (renderers keep their world box
    /// until it does).
    unsigned boundsVersion() const { return boundsVersion_; }
    /// A stable identity for grouping draws (never reused while the process runs).
    std::uint64_t id() const { return id_; }

    /// Shared primitive meshes (unit sized, centred on the origin; plane 10 × 10 facing up, quad 1 × 1 facing -z).
    static std::shared_ptr<Mesh> GetPrimitive(PrimitiveType type);
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

    /// The backend's copy of this mesh.
    std::unique_ptr<GpuResource> gpu;
    unsigned gpuVersion = 0;

private:
    static std::uint64_t nextId();
    void changed() { ++version_; }

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    int maxIndex_ = -1;
    Bounds bounds_;
    bool dynamic_ = false;
    unsigned version_ = 1;
    unsigned boundsVersion_ = 1;
    std::uint64_t id_ = nextId();
};

}  // namespace engine
