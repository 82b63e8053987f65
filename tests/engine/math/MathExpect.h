/*
 * Gives the math tests comparisons that print both values when they fail. Vectors are compared per
 * component, rotations by the size of their dot product. A NaN fails either check.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

inline testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

/// Same rotation: q and -q count as equal here.
inline testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-5f) {
    // Expects unit quaternions. The default tolerance accepts rotations up to about half a degree
    // apart.
    float d = std::fabs(Quaternion::Dot(a, b));
    if (d > 1.0f - tol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                       << ", " << b.y << ", " << b.z << ", " << b.w << "), |dot| " << d;
}

}  // namespace engine
