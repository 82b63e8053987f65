/*
 * Stateless helpers for text, float comparison, angles and vector parsing. The list overloads
 * build one string by appending, most of them through the join template, while bools and strings
 * have loops of their own. parseVector3 splits its input and leaves each component to parseFloat,
 * whose exceptions pass straight to the caller.
 */
#include "framework/utils/Utils.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/platform/Formatter.h"

namespace cobrill {

namespace {
template <class T>
std::string join(const std::vector<T>& array) {
    std::string out;
    for (const auto& item : array) out += engine::Formatter::ToText(engine::Formatter::ToArg(item)) + ", ";
    return out;
}

// Trims spaces and tabs, then insists that the whole remainder is one number; a blank component
// throws.
float parseFloat(std::string part) {
    const auto first = part.find_first_not_of(" \t");
    const auto last = part.find_last_not_of(" \t");
    if (first == std::string::npos) throw std::invalid_argument("empty vector component");
    part = part.substr(first, last - first + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!part.empty() && part.front() == '+') part.erase(0, 1);
    float value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The end check catches trailing characters: "1.5x" converts to 1.5 without an error code but
    // stops before the x.
    if (ec != std::errc() || end != part.data() + part.size()) {
        throw std::invalid_argument("not a number: '" + part + "'");
    }
    return value;
}

// Byte count of a UTF-8 character, judged by its first byte; ASCII and stray continuation bytes
// count as 1, so the caller's loop always advances.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

// The separator follows the last element too: {true, false} gives "True, False, " and an empty
// list gives an empty string.
std::string Utils::arrayToString(const std::vector<bool>& array) {
    std::string out;
    for (bool item : array) out += std::string(item ? "True" : "False") + ", ";
    return out;
}
std::string Utils::arrayToString(const std::vector<int>& array) { return join(array); }
std::string Utils::arrayToString(const std::vector<std::int64_t>& array) { return join(array); }
std::string Utils::arrayToString(const std::vector<float>& array) { return join(array); }
std::string Utils::arrayToString(const std::vector<double>& array) { return join(array); }
std::string Utils::arrayToString(const std::vector<std::string>& array) {
    std::string out;
    for (const auto& item : array) out += item + ", ";
    return out;
}

std::string Utils::reverse(const std::string& text) {
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < text.size();) {
        // A character cut off at the end of the text is limited to the bytes that are left.
        std::size_t n = std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        chars.push_back(text.substr(i, n));
        i += n;
    }
    std::string out;
    out.reserve(text.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
    return out;
}

// Compares squares to avoid a square root. The test is strict, so precision 0 fails even for equal
// vectors, whereas compare accepts equality.
bool Utils::Approx(const engine::Vector3& a, const engine::Vector3& b, float precision) {
    return (a - b).sqrMagnitude() < precision * precision;
}

bool Utils::compare(float a, float b, float precision) { return std::fabs(a - b) <= precision; }

float Utils::clampAngle(float angle) {
    angle = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its input: -400 becomes -40 and then 320.
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

// Rounding down also lifts negative angles into range: -30 with range 360 gives -30 + 360 = 330.
// The range must not be 0.
float Utils::normalizeAngle(float angle, float range) { return angle - std::floor(angle / range) * range; }

engine::Vector3 Utils::parseVector3(const std::string& text) {
    if (text.size() < 2) throw std::invalid_argument("not a vector: '" + text + "'");
    // The first and last characters are dropped as the brackets; the spaces left after the commas
    // are trimmed by parseFloat.
    std::stringstream inner(text.substr(1, text.size() - 2));
    std::vector<float> parts;
    std::string part;
    while (std::getline(inner, part, ',')) parts.push_back(parseFloat(part));
    if (parts.size() != 3) throw std::invalid_argument("not a vector: '" + text + "'");
    return {parts[0], parts[1], parts[2]};
}

}  // namespace cobrill
