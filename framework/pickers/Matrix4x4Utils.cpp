/*
 * Reads position, rotation and scale straight from a matrix's columns, dropping the w of each.
 */
#include "framework/pickers/Matrix4x4Utils.h"

#include <cmath>

namespace cobrill {

namespace {
engine::Vector3 column(const engine::Matrix4x4& matrix, int c) {
    const engine::Vector4 v = matrix.GetColumn(c);
    return {v.x, v.y, v.z};
}
}  // namespace

engine::Vector3 Matrix4x4Utils::extractPosition(const engine::Matrix4x4& matrix) { return column(matrix, 3); }

engine::Quaternion Matrix4x4Utils::extractRotation(const engine::Matrix4x4& matrix) {
    return engine::Quaternion::LookRotation(column(matrix, 2), column(matrix, 1));
}

engine::Vector4 Matrix4x4Utils::extractScale(const engine::Matrix4x4& matrix) {
    // Lengths carry no sign, so an axis scaled by -2 reads as 2; the fourth component is just
    // filled with 0.
    return {column(matrix, 0).magnitude(), column(matrix, 1).magnitude(), column(matrix, 2).magnitude(), 0.0f};
}

}  // namespace cobrill
