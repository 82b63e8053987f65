/*
 * Builds, combines, inverts and takes apart 4x4 matrices that act on column vectors. The builders
 * start from identity, or from zeros for the perspective case, and overwrite only the entries that
 * differ. The determinant and the inverse share one set of 2x2 minors, so both agree on what
 * counts as singular. Going back from a matrix to its parts runs through lossyScale, which
 * rotation needs in order to strip the scale before handing the axes to the quaternion code.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    // Column c of the result is this matrix times column c of b, so (a * b) * v applies b first
    // and a second. Writing into r keeps both inputs intact while they are still being read.
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[c * 4 + row] = m[row] * b.m[c * 4] + m[4 + row] * b.m[c * 4 + 1] + m[8 + row] * b.m[c * 4 + 2] +
                               m[12 + row] * b.m[c * 4 + 3];
    return r;
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
    // No tolerance: results that differ by one rounding step compare unequal, and a matrix holding
    // a NaN is unequal even to itself.
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // A w of zero has no finite projected point, so the coordinates are returned undivided instead
    // of becoming infinite.
    float iw = r.w != 0.0f ? 1.0f / r.w : 1.0f;
    return {r.x * iw, r.y * iw, r.z * iw};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
    return r;
}

namespace {

// 2x2 minors of the lower two rows and upper two rows, shared by the determinant and the inverse.
struct Minors {
    float s[6], c[6];
    explicit Minors(const float* a) {
        auto e = [a](int row, int col) { return a[col * 4 + row]; };
        // Both arrays list column pairs in the order 01, 02, 03, 12, 13, 23. Entry i of s
        // therefore pairs with entry 5 - i of c, which covers the other two columns; det() and the
        // inverse depend on this order.
        s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
        s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
        s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
        s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
        s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
        s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
        c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
        c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
        c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
        c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
        c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
        c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    }
    // Laplace expansion over the top two rows. For Scale(2, 3, 4), s[0] = 6 and c[5] = 4 are the
    // only nonzero pair, giving 24.
    float det() const { return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0]; }
};

}  // namespace

float Matrix4x4::determinant() const { return Minors(m).det(); }

Matrix4x4 Matrix4x4::inverse() const {
    Minors n(m);
    float det = n.det();
    // The test is for exactly zero, not for a small value, because small scales give tiny but
    // valid determinants: a uniform 0.001 gives about 1e-9.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    float id = 1.0f / det;
    const float* s = n.s;
    const float* c = n.c;
    auto e = [this](int row, int col) { return m[col * 4 + row]; };
    Matrix4x4 r;
    // Each entry is a transposed cofactor divided by the determinant. Columns 0 and 1 of the
    // result use the lower minors c, columns 2 and 3 the upper minors s.
    r(0, 0) = (e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]) * id;
    r(0, 1) = (-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]) * id;
    r(0, 2) = (e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]) * id;
    r(0, 3) = (-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]) * id;
    r(1, 0) = (-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]) * id;
    r(1, 1) = (e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]) * id;
    r(1, 2) = (-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]) * id;
    r(1, 3) = (e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]) * id;
    r(2, 0) = (e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]) * id;
    r(2, 1) = (-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]) * id;
    r(2, 2) = (e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]) * id;
    r(2, 3) = (-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]) * id;
    r(3, 0) = (-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]) * id;
    r(3, 1) = (e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]) * id;
    r(3, 2) = (-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]) * id;
    r(3, 3) = (e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]) * id;
    return r;
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 sx(m[0], m[1], m[2]), sy(m[4], m[5], m[6]), sz(m[8], m[9], m[10]);
    // A negative triple product means the basis is mirrored. Which axis was flipped can't be
    // recovered, so x takes the sign: Scale(1, -2, 1) reads back as (-1, 2, 1). Two negative axes
    // cancel and both read back positive.
    float mirror = Vector3::Dot(Vector3::Cross(sx, sy), sz) < 0.0f ? -1.0f : 1.0f;
    return {sx.magnitude() * mirror, sy.magnitude(), sz.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    Vector3 s = lossyScale();
    auto col = [this](int c, float k) {
        // Dividing by a negative s.x flips the first column, which turns a mirrored basis back
        // into one a rotation can represent. An axis scaled to zero yields a zero column instead
        // of a division by zero.
        return k != 0.0f ? Vector3(m[c * 4], m[c * 4 + 1], m[c * 4 + 2]) / k : Vector3();
    };
    return Quaternion::FromAxes(col(0, s.x), col(1, s.y), col(2, s.z));
}

Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    Matrix4x4 r = Rotate(q);
    // Scaling the columns of the rotation equals Rotate(q) * Scale(s) without a full product. The
    // bottom row stays 0, 0, 0, 1 from Rotate.
    for (int i = 0; i < 3; ++i) {
        r.m[i] *= s.x;
        r.m[4 + i] *= s.y;
        r.m[8 + i] *= s.z;
    }
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = identity;
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // The formula assumes a unit quaternion; another length would distort the matrix. For 90
    // degrees about y, yy and wy are both 0.5, so r(0, 0) = 0, r(0, 2) = 1 and r(2, 0) = -1.
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = identity;
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 r = identity;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Half the field of view sets the focal factor: 90 degrees gives 1 / tan(45) = 1. The aspect
    // must be nonzero and zNear must differ from zFar, since both are divided by.
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies z into w, so the later divide shrinks distant points; r(3, 3) must stay 0 for that.
    // With near 1 and far 3, row 2 is 2z - 3: z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    // The offsets centre each range on 0. With left 0 and right 800, x becomes x / 400 - 1, so the
    // edges land on -1 and 1. Opposite bounds must differ.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // If from equals to, LookRotation falls back to identity and only the translation remains.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

}  // namespace engine
