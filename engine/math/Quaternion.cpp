/*
 * Converts rotations between quaternions, Euler angles, angle and axis, and basis vectors, and
 * blends between them. LookRotation builds an orthonormal basis for FromAxes, or falls back to
 * FromToRotation when up gives no usable side axis. RotateTowards turns a limit in degrees into a
 * fraction for SlerpUnclamped. Since q and -q are the same rotation, both blends flip one input's
 * sign when needed to go the short way.
 */
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

float WrapDegrees(float rad) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 on the next line.
    float d = std::fmod(rad * Mathf::Rad2Deg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which would break the half-open
    // range.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz that isolate each angle.
    float r02 = 2.0f * (x * z + w * y), r22 = 1.0f - 2.0f * (x * x + y * y);
    float r12 = 2.0f * (y * z - w * x);
    float r10 = 2.0f * (x * y + w * z), r11 = 1.0f - 2.0f * (x * x + z * z);
    float cosX = std::sqrt(r02 * r02 + r22 * r22);
    // cosX is never negative, so x lies in -90..90 before wrapping. A turn of 100 about x
    // therefore comes back as (80, 180, 180), the same rotation.
    float ex = std::atan2(-r12, cosX);
    float ey, ez;
    if (cosX > 1e-4f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so put it all in y.
        float r00 = 1.0f - 2.0f * (y * y + z * z), r20 = 2.0f * (x * z - w * y);
        ey = std::atan2(-r20, r00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    // Rounding can leave w just outside -1..1, where acos returns NaN.
    float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - cw * cw);
    // With w near 1 or -1 there is no turn and no axis to recover, so a fixed axis avoids dividing
    // by almost zero.
    if (s < 1e-6f) {
        angle = 0.0f;
        axis = Vector3::right;
    } else {
        axis = Vector3(q.x / s, q.y / s, q.z / s);
    }
}

Quaternion Quaternion::FromAxes(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Largest-diagonal branch keeps the square root well away from zero.
    float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        // s is four times the component being solved for. For a quarter turn about y the trace is
        // 1, so s = 2.828 and w = 0.25 * s = 0.7071.
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(up, f);
    float rm = r.magnitude();
    // Also catches a zero up vector, whose cross product is zero too.
    if (rm < 1e-6f) return FromToRotation(Vector3::forward, f);
    // The cross product's length is the sine of the angle between up and f, so it needs rescaling
    // before FromAxes.
    r /= rm;
    return FromAxes(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity;
    // Opposite directions would make the general formula below all zeros. A half turn about a
    // perpendicular axis works instead; the axis must be unit length, as the result is not
    // normalised.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle); their ratio is tan(angle /
    // 2), so normalising gives the half-angle form without trigonometry.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    Quaternion b = b0;
    float c = Dot(a, b);
    if (c < 0.0f) {
        c = -c;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa, wb;
    if (c > 0.9995f) {
        // Nearly the same rotation: the linear blend is accurate and avoids dividing by sin(~0).
        wa = 1.0f - t;
        wb = t;
    } else {
        // c is in 0..0.9995 here, so acos is valid and s is well above zero.
        float theta = std::acos(c);
        float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // A negative weight blends towards -b, which saves making a negated copy.
    float sb = Dot(a, b) < 0.0f ? -t : t;
    float sa = 1.0f - t;
    return Quaternion(a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb)
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Angle returns 0 for nearly equal rotations, so the last step lands exactly on to and the
    // division below has a nonzero divisor.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
