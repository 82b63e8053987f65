/*
 * Checks the built-in shapes and the way a mesh is filled from arrays: winding, bounds, sharing,
 * the version counter and the refusal of bad indices.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

TEST(MeshTest, PrimitivesFaceOutwardsClockwise) {
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder}) {
        auto m = Mesh::CreatePrimitive(t);
        const auto& v = m->vertices();
        const auto& tri = m->triangles();
        int inward = 0;
        for (size_t i = 0; i < tri.size(); i += 3) {
            Vector3 a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
            // These shapes are convex and centred on the origin, so a triangle's centroid points
            // outwards. A negative dot product means that the face normal points the other way.
            Vector3 face = Vector3::Cross(b - a, c - a);
            if (Vector3::Dot(face, (a + b + c) / 3) < 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << m->name();
        EXPECT_EQ(m->bounds().extents, Vector3(0.5f, t == PrimitiveType::Cylinder ? 1.0f : 0.5f, 0.5f)) << m->name();
    }
    auto plane = Mesh::GetPrimitive(PrimitiveType::Plane);
    EXPECT_EQ(plane->bounds().size(), Vector3(10, 0, 10));
    EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::Plane), plane) << "primitives are shared";
}

// The skid-mark strip is cleared and assigned again, vertices first, every frame a mark is laid.
TEST(MeshTest, RebuiltFromArraysEachTimeAndBadIndicesRefused) {
    Mesh m("Skidmarks");
    unsigned v0 = m.version();
    // The count grows, drops to nothing and grows again, so data left over from a longer strip
    // would show.
    for (int segments : {1, 3, 0, 2}) {
        std::vector<Vector3> v;
        std::vector<int> t;
        for (int s = 0; s < segments; ++s) {
            float z = static_cast<float>(s);
            v.insert(v.end(), {{-0.3f, 0, z}, {0.3f, 0, z}, {-0.3f, 0, z + 1}, {0.3f, 0, z + 1}});
            // Segment s owns vertices 4s to 4s + 3; for s = 1 the triangles are 4, 6, 5 and 6, 7,
            // 5.
            t.insert(t.end(), {4 * s, 4 * s + 2, 4 * s + 1, 4 * s + 2, 4 * s + 3, 4 * s + 1});
        }
        m.Clear();
        m.SetVertices(v);
        m.SetNormals(std::vector<Vector3>(v.size(), Vector3::up));
        // Indices are checked against the vertices already set, hence the order.
        m.SetTriangles(t);
        m.SetColors(std::vector<Color>(v.size(), Color(0, 0, 0, 0.5f)));
        EXPECT_EQ(m.vertexCount(), 4 * segments);
        EXPECT_EQ(m.isDrawable(), segments > 0);
        if (segments > 0) {
            EXPECT_FLOAT_EQ(m.bounds().size().z, static_cast<float>(segments));
        }
    }
    EXPECT_GT(m.version(), v0);

    // The last pass left 2 segments, so 8 vertices and 12 indices: 8 is the first index out of
    // range. An incomplete triangle and a negative index are refused too.
    EXPECT_THROW(m.SetTriangles({0, 1, 8}), std::out_of_range);
    EXPECT_THROW(m.SetTriangles({0, 1}), std::out_of_range);
    EXPECT_THROW(m.SetTriangles({0, -1, 2}), std::out_of_range);
    EXPECT_EQ(m.triangles().size(), 12u) << "a refused array leaves the old one";
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(m.isDrawable()) << "triangles past the shrunk vertices are not drawn";
}

}  // namespace
