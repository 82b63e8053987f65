/*
 * Holds mesh data, checks triangle indices, derives bounds and normals, and generates the built-in
 * shapes. The shape functions fill a Builder, which fixes the winding and hands its arrays to a
 * new Mesh through the ordinary setters. Vertices must be set before triangles, because
 * SetTriangles checks against the current vertex count. Changes to the data end in changed(), and
 * boundsVersion_ separately counts recomputed or reset bounds.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Collects positions, normals and texture coordinates in step, so one index addresses all three.
// finish moves the arrays out, so a Builder serves for one mesh.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    int add(const Vector3& p, const Vector3& normal, const Vector2& texcoord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<int>(v.size()) - 1;
    }
    // Emits a triangle whose front faces the way its vertex normals point.
    void tri(int a, int b, int c) {
        // The cross product shows which way the order a, b, c faces, and swapping two corners
        // reverses it. The first triangle of makePlane, 0, 1, 12, faces down while its normals
        // point up, so it is stored as 0, 12, 1.
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // The corners must run around the edge, since the quad is split along a to c.
    void quad(int a, int b, int c, int d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // Vertices go in first, or SetTriangles would reject every index as out of range.
    std::shared_ptr<Mesh> finish(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(t));
        return m;
    }
};

// Each face has four corners of its own, 24 in all, because corners shared between faces could not
// keep flat normals.
std::shared_ptr<Mesh> makeCube() {
    Builder b;
    const Vector3 normals[6] = {Vector3::right, Vector3::left, Vector3::up, Vector3::down, Vector3::forward, Vector3::back};
    for (const Vector3& nrm : normals) {
        // The top and bottom faces need another up vector, as the cross product of parallel
        // vectors is zero.
        Vector3 up = std::fabs(nrm.y) > 0.5f ? Vector3::forward : Vector3::up;
        // -nrm is the direction of someone looking at the face from outside, so u grows to that
        // viewer's right.
        Vector3 right = Vector3::Cross(up, -nrm);
        Vector3 c = nrm * 0.5f, u = right * 0.5f, w = up * 0.5f;
        int i0 = b.add(c - u - w, nrm, {0, 0});
        int i1 = b.add(c - u + w, nrm, {0, 1});
        int i2 = b.add(c + u + w, nrm, {1, 1});
        int i3 = b.add(c + u - w, nrm, {1, 0});
        b.quad(i0, i1, i2, i3);
    }
    return b.finish("Cube");
}

std::shared_ptr<Mesh> makeSphere() {
    Builder b;
    const int rings = 16, segments = 24;
    for (int i = 0; i <= rings; ++i) {
        float theta = Mathf::PI * i / rings;
        // The last column repeats the first one's positions with u = 1 instead of 0. Without it
        // the final segment would squeeze the whole texture backwards. That makes 17 * 25 = 425
        // vertices.
        for (int j = 0; j <= segments; ++j) {
            float phi = 2 * Mathf::PI * j / segments;
            // A unit vector from the centre, so it serves as the normal, and half of it is the
            // position at radius 0.5.
            Vector3 d(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            b.add(d * 0.5f, d, {static_cast<float>(j) / segments, 1.0f - static_cast<float>(i) / rings});
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            int a = i * (segments + 1) + j, c = a + segments + 1;
            // At a pole a whole ring meets in one point, so one triangle of each cell there would
            // have no area and is left out.
            if (i != 0) b.tri(a, a + 1, c);
            if (i != rings - 1) b.tri(a + 1, c + 1, c);
        }
    return b.finish("Sphere");
}

std::shared_ptr<Mesh> makePlane() {
    Builder b;
    const int cells = 10;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            float x = -5.0f + j, z = -5.0f + i;
            b.add({x, 0, z}, Vector3::up, {static_cast<float>(j) / cells, static_cast<float>(i) / cells});
        }
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // Each row has 11 vertices, so the vertex at the same place in the next row is a + 11.
            int a = i * (cells + 1) + j;
            b.quad(a, a + 1, a + cells + 2, a + cells + 1);
        }
    return b.finish("Plane");
}

std::shared_ptr<Mesh> makeQuad() {
    Builder b;
    int i0 = b.add({-0.5f, -0.5f, 0}, Vector3::back, {0, 0});
    int i1 = b.add({-0.5f, 0.5f, 0}, Vector3::back, {0, 1});
    int i2 = b.add({0.5f, 0.5f, 0}, Vector3::back, {1, 1});
    int i3 = b.add({0.5f, -0.5f, 0}, Vector3::back, {1, 0});
    b.quad(i0, i1, i2, i3);
    return b.finish("Quad");
}

std::shared_ptr<Mesh> makeCylinder() {
    Builder b;
    const int segments = 24;
    for (int j = 0; j <= segments; ++j) {
        float phi = 2 * Mathf::PI * j / segments;
        Vector3 d(std::cos(phi), 0, std::sin(phi));
        float u = static_cast<float>(j) / segments;
        // Bottom vertices get even indices and top ones odd, which the side quads below rely on:
        // segment 0 is 0, 1, 3, 2.
        b.add(d * 0.5f + Vector3(0, -1, 0), d, {u, 0});
        b.add(d * 0.5f + Vector3(0, 1, 0), d, {u, 1});
    }
    for (int j = 0; j < segments; ++j) b.quad(2 * j, 2 * j + 1, 2 * j + 3, 2 * j + 2);
    // The caps repeat the rim with vertical normals, since the side's vertices point outwards.
    // After the 50 side vertices, the lower centre is 50 with its rim from 51, and the upper
    // centre is 76 with its rim from 77.
    for (float y : {-1.0f, 1.0f}) {
        Vector3 nrm(0, y, 0);
        int centre = b.add({0, y, 0}, nrm, {0.5f, 0.5f});
        int first = static_cast<int>(b.v.size());
        for (int j = 0; j <= segments; ++j) {
            float phi = 2 * Mathf::PI * j / segments;
            b.add({0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, nrm,
                  {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        for (int j = 0; j < segments; ++j) b.tri(centre, first + j, first + j + 1);
    }
    return b.finish("Cylinder");
}

}  // namespace

std::uint64_t Mesh::nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Copies the bounds and maxIndex_ along with the data they were derived from, so neither has to be
// computed again.
Mesh::Mesh(const Mesh& other)
    : Asset(), name_(other.name_), vertices_(other.vertices_), normals_(other.normals_), tangents_(other.tangents_),
      uv_(other.uv_), colors_(other.colors_), triangles_(other.triangles_), maxIndex_(other.maxIndex_), bounds_(other.bounds_),
      dynamic_(other.dynamic_) {}

// Refreshes the bounds but leaves normals and triangles as they were.
void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    changed();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    changed();
}
void Mesh::SetTangents(std::vector<Vector4> t) {
    tangents_ = std::move(t);
    changed();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    changed();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    changed();
}

// Checks everything before storing anything, so a throw leaves the old triangles in place. An
// empty list is accepted and leaves maxIndex_ at -1.
void Mesh::SetTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) throw std::out_of_range("Mesh '" + name_ + "': triangle index count is not a multiple of 3.");
    const int n = vertexCount();
    for (int i : t)
        if (i < 0 || i >= n)
            throw std::out_of_range("Mesh '" + name_ + "': triangle index " + std::to_string(i) +
                                    " is outside the " + std::to_string(n) + " vertices.");
    triangles_ = std::move(t);
    maxIndex_ = -1;
    for (int i : triangles_) maxIndex_ = std::max(maxIndex_, i);
    changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    maxIndex_ = -1;
    bounds_ = Bounds();
    ++boundsVersion_;
    changed();
}

// Does not call changed() itself; SetVertices does that after it.
void Mesh::RecalculateBounds() {
    ++boundsVersion_;
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex, because starting from zero would stretch the box to the origin.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& p : vertices_) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // larger triangles pull a shared vertex's normal further their way.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    // Smoothing follows indices, not positions, so vertices that coincide but have separate
    // indices keep separate normals.
    for (auto& x : n) x = x.normalized();
    normals_ = std::move(n);
    changed();
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return makeCube();
        case PrimitiveType::Sphere: return makeSphere();
        case PrimitiveType::Plane: return makePlane();
        case PrimitiveType::Quad: return makeQuad();
        case PrimitiveType::Cylinder: return makeCylinder();
    }
    // A value outside the cases gives a cube rather than null.
    return makeCube();
}

// Builds each shape on first request and then returns the same mesh to every caller, so editing it
// changes it for all of them. CreatePrimitive gives a separate one. The enum value is the index,
// so a further type needs a larger array.
std::shared_ptr<Mesh> Mesh::GetPrimitive(PrimitiveType type) {
    static std::shared_ptr<Mesh> cache[5];
    auto& slot = cache[static_cast<int>(type)];
    if (!slot) slot = CreatePrimitive(type);
    return slot;
}

}  // namespace engine
