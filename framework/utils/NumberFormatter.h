#pragma once
#include <cstdint>
#include <string>

namespace cobrill {

/// Coin and bead amounts, in one fixed culture (never the machine's): "," between groups of three.
class NumberFormatter {
public:
    /// "##,0": at least one digit, grouped, "-" before negatives.
    static std::string format(std::int64_t value);
    /// "0.00": exactly two decimals after ".".
    static std::string format(float value);
};

}  // namespace cobrill
