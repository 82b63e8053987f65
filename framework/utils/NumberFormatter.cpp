/*
 * Turns amounts into display text: integers are grouped by hand, floats go through the engine's
 * formatter.
 */
#include "framework/utils/NumberFormatter.h"

#include "engine/platform/Formatter.h"

namespace cobrill {

std::string NumberFormatter::format(std::int64_t value) {
    // The magnitude is taken unsigned: negating the smallest 64-bit value overflows.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The digits still to come are counted, so groups align from the right: 1234567 gets
        // commas before indices 1 and 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string NumberFormatter::format(float value) { return engine::Formatter::FormatNumber(value, "0.00"); }

}  // namespace cobrill
