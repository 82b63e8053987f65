#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace cobrill {

/// Takes a transform matrix apart.
class Matrix4x4Utils {
public:
    static engine::Vector3 extractPosition(const engine::Matrix4x4& matrix);
    /// Looks along column 2 with column 1 up.
    static engine::Quaternion extractRotation(const engine::Matrix4x4& matrix);
    /// The lengths of columns 0, 1 and 2.
    static engine::Vector4 extractScale(const engine::Matrix4x4& matrix);
};

}  // namespace cobrill
