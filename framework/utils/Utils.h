#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace cobrill {

class Utils {
public:
    static constexpr float PI2 = 6.2831855f;

    /// Each element's text form followed by ", ".
    static std::string arrayToString(const std::vector<bool>& array);
    static std::string arrayToString(const std::vector<int>& array);
    static std::string arrayToString(const std::vector<std::int64_t>& array);
    static std::string arrayToString(const std::vector<float>& array);
    static std::string arrayToString(const std::vector<double>& array);
    static std::string arrayToString(const std::vector<std::string>& array);
    /// Reversed by character, so letters outside the basic plane survive.
    static std::string reverse(const std::string& text);
    static bool Approx(const engine::Vector3& a, const engine::Vector3& b, float precision);
    static bool compare(float a, float b, float precision);
    /// 0..360 for any finite angle.
    static float clampAngle(float angle);
    static float normalizeAngle(float angle, float range);
    /// "(x, y, z)" with "." decimals; throws std::invalid_argument for anything else.
    static engine::Vector3 parseVector3(const std::string& text);
};

}  // namespace cobrill
