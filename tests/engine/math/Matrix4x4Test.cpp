/*
 * Checks 4x4 matrices as transforms, inverses and projections. Transforms are built from position,
 * rotation and scale, then taken apart again and compared with the quaternion and vector math they
 * should agree with. Points are affected by translation and vectors are not. Projections look
 * along +z and map near to -1 and far to 1.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

bool NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tol) return false;
    return true;
}

struct Pose { Vector3 pos; Vector3 euler; Vector3 scale; };
// The last pose mirrors x, so its determinant is -1. The sign has to come back on the x scale for
// both the scale and the rotation checks to hold.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {10, 20, 30}, {2, 2, 2}},
    {{-50, 0.5f, 7}, {-80, 190, 5}, {0.5f, 3, 1.5f}},
    {{4, -4, 4}, {0, 90, 0}, {-1, 1, 1}},
};

TEST(Matrix4x4, TRSInverseRoundTrip) {
    for (const auto& p : kPoses) {
        Quaternion q = Quaternion::Euler(p.euler);
        Matrix4x4 m = Matrix4x4::TRS(p.pos, q, p.scale);
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity));
        // Two inversions add up more rounding error, hence the looser tolerance.
        EXPECT_TRUE(NearMatrix(m.inverse().inverse(), m, 1e-3f));
        Vector3 pt(0.3f, -2, 5);
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(pt)), pt));
        // TRS is scale, then rotate, then translate.
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(pt), p.pos + q * Vector3::Scale(p.scale, pt)));
        EXPECT_TRUE(Near(m.MultiplyVector(pt), q * Vector3::Scale(p.scale, pt)));
        EXPECT_TRUE(Near(m.GetPosition(), p.pos));
        EXPECT_TRUE(Near(m.lossyScale(), p.scale));
        EXPECT_NEAR(m.determinant(), p.scale.x * p.scale.y * p.scale.z, 1e-3f);
        EXPECT_TRUE(SameRotation(m.rotation(), q, 1e-5f));
    }
}

TEST(Matrix4x4, GeneralInverseAndSingular) {
    // The bottom row is not 0, 0, 0, 1, so an inverse that assumed a plain transform would fail
    // here.
    Matrix4x4 m(Vector4(2, 0, 1, 0.5f), Vector4(1, 3, 0, 0), Vector4(0, 1, 4, 1), Vector4(1, 2, 3, 2));
    EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity));
    EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity));
    EXPECT_NEAR(m.transpose().determinant(), m.determinant(), 1e-4f);
    // A zero scale on y cannot be undone; a singular matrix gives the zero matrix as its inverse.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, LayoutIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate(Vector3(5, 6, 7));
    // The element at row r, column c is m[r + 4 * c], so the translation fills m[12] to m[14] and
    // t(1, 3) is m[13].
    EXPECT_EQ(t.m[12], 5.0f);
    EXPECT_EQ(t(1, 3), 6.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(5, 6, 7, 1));
    // A default matrix is all zeros, not the identity.
    EXPECT_EQ(Matrix4x4().m[0], 0.0f);
}

TEST(Matrix4x4, ProjectionsMapTheClipRangeAlongPlusZ) {
    Matrix4x4 p = Matrix4x4::Perspective(60.0f, 2.0f, 0.5f, 100.0f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, 0.5f)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, 100.0f)).z, 1.0f, 1e-4f);
    // Half the view height at depth 10 for a 60 degree vertical field of view, about 5.77. With an
    // aspect of 2 the half width is twice that, so the point below is the view's corner and maps
    // to (1, 1).
    float top = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
    EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(2 * top, top, 10)), Vector3(1, 1, p.MultiplyPoint(Vector3(0, 0, 10)).z)));
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(4, -2, 1)), Vector3(1, -1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(0, 0, 11)), Vector3(0, 0, 1)));
}

TEST(Matrix4x4, LookAtPlacesAndAims) {
    Matrix4x4 m = Matrix4x4::LookAt(Vector3(1, 1, 1), Vector3(1, 1, 5), Vector3::up);
    // The matrix carries local space to world space, so the origin lands on the eye position. A
    // view matrix would be its inverse.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::zero), Vector3(1, 1, 1)));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3::forward));
    Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero, Vector3(3, 0, 0), Vector3::up);
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward), Vector3::right));
}

}  // namespace
}  // namespace engine
