/*
 * Turns numbers, bools and strings into text for composite patterns. FormatList walks a pattern,
 * copies its literal text and hands each item's argument to FormatNumber, which picks plain text,
 * a standard letter format or a custom pattern. D, N, F and custom patterns first turn the value
 * into a Decimal, a string of digits with a point position, so that rounding, padding and grouping
 * work on characters and not on binary values. The order on that path matters: round, split into
 * integer and fraction parts, pad, group, and add the sign last.
 */
#include "engine/platform/Formatter.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {
namespace {

// A number's magnitude as decimal digits: value = 0.digits x 10^intDigits (intDigits may be <= 0).
struct Decimal {
    // Kept apart from the digits, so that a negative zero, or a value that rounds to zero, can be
    // recognised later and shown without a minus.
    bool negative = false;
    std::string digits;
    // Places the point relative to the first digit: digits "2675" with 1 mean 2.675, and with -1
    // they mean 0.02675.
    int intDigits = 0;
};

Decimal fromInteger(std::int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating after the cast to unsigned also gives the right magnitude for the smallest 64-bit
    // value, where -v would overflow.
    std::uint64_t mag = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(mag);
    d.intDigits = static_cast<int>(d.digits.size());
    return d;
}

// Floats are taken to 7 significant digits and doubles to 15 before any rounding, so a value shows as the
// decimal it was written as: 2.675f gives "2.68" with "0.00" although its binary value lies just below.
Decimal fromFloating(double v, int significant) {
    Decimal d;
    d.negative = std::signbit(v);
    char buf[64];
    // Scientific notation yields exactly the wanted count of digits: with 7, 2.675f prints as
    // 2.675000e+00 and the digits become 2675000.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    const std::string s = buf;
    const auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (s[i] != '.') d.digits += s[i];
    }
    // The exponent places the point after the first digit, while intDigits counts from before it,
    // hence the + 1.
    d.intDigits = std::stoi(s.substr(e + 1)) + 1;
    return d;
}

bool isZero(const Decimal& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

// Rounds to `decimals` places with halves away from zero, for custom patterns and N/F alike (0.125 -> "0.13").
void roundTo(Decimal& d, int decimals) {
    // The number of leading digits that survive. Below zero, even the first digit is too small to
    // round up to the last place: 0.004 at 1 decimal has intDigits -2, so keep is -1 and the
    // result is zero.
    const int keep = d.intDigits + decimals;
    if (keep < 0) {
        d.digits = "0";
        d.intDigits = 1;
        return;
    }
    // All digits fit already; integerPart and fractionPart fill the missing places with zeros.
    if (keep >= static_cast<int>(d.digits.size())) return;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Carries through trailing nines. When every kept digit was 9, or none was kept, a new
        // leading 1 moves the point: 9.99 at 1 decimal goes from "99" to "100" with intDigits 2,
        // which is 10.0, and 0.5 at 0 decimals becomes 1.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.intDigits;
        }
    }
    // Reached when no digit was kept and none carried, as with 0.3 at 0 decimals.
    if (d.digits.empty()) {
        d.digits = "0";
        d.intDigits = 1;
    }
}

// Returns the digits before the point without leading zeros, so a value below 1 gives an empty
// string and callers pad it to their minimum. Places beyond the known digits become '0', as for
// 1e20 held in 15 digits.
std::string integerPart(const Decimal& d) {
    std::string s;
    for (int i = 0; i < d.intDigits; ++i) s += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    const auto first = s.find_first_not_of('0');
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string fractionPart(const Decimal& d, int decimals) {
    std::string s;
    for (int i = 0; i < decimals; ++i) {
        // An index outside the digits shows '0': 0.05 has intDigits -1, so its first place has
        // index -1 and shows 0, and its second reads the 5.
        const int idx = d.intDigits + i;
        s += idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(idx)] : '0';
    }
    return s;
}

// Puts a comma wherever the count of digits still to come is a multiple of three: in 1234567
// before index 1, with 6 left, and before index 4, with 3 left, giving 1,234,567. Expects bare
// digits without a sign.
std::string group(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

bool isIntegerArg(const FormatArg& v) { return std::holds_alternative<int>(v) || std::holds_alternative<std::int64_t>(v); }

std::int64_t integerOf(const FormatArg& v) {
    return std::holds_alternative<int>(v) ? std::get<int>(v) : std::get<std::int64_t>(v);
}

// Unscaled integers stay exact at any size, while a scaled one goes through double and keeps 15
// significant digits. The last line needs a double, so the caller must turn bools and strings away
// first, as FormatNumber does.
Decimal decimalOf(const FormatArg& v, double scale = 1) {
    if (isIntegerArg(v) && scale == 1) return fromInteger(integerOf(v));
    if (isIntegerArg(v)) return fromFloating(static_cast<double>(integerOf(v)) * scale, 15);
    if (std::holds_alternative<float>(v)) return fromFloating(static_cast<double>(std::get<float>(v)) * scale, 7);
    return fromFloating(std::get<double>(v) * scale, 15);
}

// Shared by D, N and F. minInt is the least count of integer digits, not counting the sign: -5
// with 3 gives -005.
std::string fixed(Decimal d, int decimals, bool grouped, int minInt) {
    roundTo(d, decimals);
    std::string ip = integerPart(d);
    while (static_cast<int>(ip.size()) < minInt) ip.insert(ip.begin(), '0');
    std::string out = grouped ? group(ip) : ip;
    if (decimals > 0) out += "." + fractionPart(d, decimals);
    // A value that rounds to zero shows no minus sign.
    if (d.negative && !isZero(d)) out.insert(out.begin(), '-');
    return out;
}

// Works in two steps: the loop counts places and collects literals, then the rounded number is put
// between prefix and suffix. For 1234.5 and "##,0.0#" it finds 3 integer places with the first 0
// at the third, 2 fraction places of which 1 is required, and grouping, and so gives 1,234.5.
std::string custom(const FormatArg& value, std::string_view pattern) {
    const auto section = pattern.substr(0, pattern.find(';'));
    std::string prefix, suffix;
    int intPlaces = 0, firstZero = 0, fracPlaces = 0, minFrac = 0;
    bool seenPlace = false, inFraction = false, grouped = false, percent = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        std::string literal;
        if (c == '0' || c == '#') {
            seenPlace = true;
            if (inFraction) {
                ++fracPlaces;
                // The last 0 seen sets how many fraction digits stay even when they are zeros.
                if (c == '0') minFrac = fracPlaces;
            } else {
                ++intPlaces;
                if (c == '0' && firstZero == 0) firstZero = intPlaces;
            }
            continue;
        }
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c == ',' && !inFraction) {
            // A comma groups only when it follows a place and stands directly before another one;
            // elsewhere in the integer part it is dropped.
            if (seenPlace && i + 1 < section.size() && (section[i + 1] == '0' || section[i + 1] == '#')) grouped = true;
            continue;
        }
        // The next character is taken literally, so an escaped % does not scale the value and an
        // escaped quote does not open a quoted run.
        if (c == '\\' && i + 1 < section.size()) {
            literal = section[++i];
        } else if (c == '\'' || c == '"') {
            const auto close = section.find(c, i + 1);
            if (close == std::string_view::npos) throw std::invalid_argument("unclosed quote in format");
            literal = section.substr(i + 1, close - i - 1);
            i = close;
        } else {
            // An unquoted % is printed and also multiplies the value by 100: 0.125 with "0.#%"
            // gives 12.5%.
            if (c == '%') percent = true;
            literal = c;
        }
        (seenPlace ? suffix : prefix) += literal;
    }
    // Digits from the first integer "0" on are always shown; "#" alone shows a zero as nothing.
    const int minInt = firstZero == 0 ? 0 : intPlaces - firstZero + 1;
    Decimal d = decimalOf(value, percent ? 100 : 1);
    roundTo(d, fracPlaces);
    std::string ip = integerPart(d);
    while (static_cast<int>(ip.size()) < minInt) ip.insert(ip.begin(), '0');
    std::string number = grouped ? group(ip) : ip;
    // Optional places lose their trailing zeros, down to minFrac; when no digit is left, the point
    // goes too.
    std::string fp = fractionPart(d, fracPlaces);
    while (static_cast<int>(fp.size()) > minFrac && fp.back() == '0') fp.pop_back();
    if (!fp.empty()) number += "." + fp;
    if (d.negative && !isZero(d)) number.insert(number.begin(), '-');
    return prefix + number + suffix;
}

}  // namespace

std::string Formatter::ToText(const FormatArg& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_floating_point_v<T>) {
                if (std::isnan(v)) return "NaN";
                if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
                char buf[64];
                // Gives the fewest digits that read back to the same value of this type, so 0.1f
                // shows as 0.1 and not as its longer double form.
                auto res = std::to_chars(buf, buf + sizeof buf, v);
                return std::string(buf, res.ptr);
            } else {
                return std::to_string(v);
            }
        },
        value);
}

// Bools and strings ignore their format, and NaN and infinities do too, since they have no digits
// to round. Throws std::invalid_argument for D or X on a floating value and for an unknown letter.
std::string Formatter::FormatNumber(const FormatArg& value, std::string_view format) {
    if (format.empty() || std::holds_alternative<bool>(value) || std::holds_alternative<std::string>(value))
        return ToText(value);
    if (const bool floating = !isIntegerArg(value); floating) {
        const double v = std::holds_alternative<float>(value) ? std::get<float>(value) : std::get<double>(value);
        if (!std::isfinite(v)) return ToText(value);
    }
    const char kind = format[0];
    const std::string_view count = format.substr(1);
    // One letter with at most two digits is a standard format, such as N2; all else, like "0.00"
    // or "D100", is read as a custom pattern.
    const bool standard = std::isalpha(static_cast<unsigned char>(kind)) && count.size() <= 2 &&
                          count.find_first_not_of("0123456789") == std::string_view::npos;
    if (!standard) return custom(value, format);
    // -1 marks a missing count, for which D and X use 1 and N and F use 2.
    const int n = count.empty() ? -1 : std::stoi(std::string(count));
    switch (kind) {
        case 'D':
        case 'd': {
            if (!isIntegerArg(value)) throw std::invalid_argument("format D needs an integer");
            return fixed(fromInteger(integerOf(value)), 0, false, n < 0 ? 1 : n);
        }
        case 'N':
        case 'n': return fixed(decimalOf(value), n < 0 ? 2 : n, true, 1);
        case 'F':
        case 'f': return fixed(decimalOf(value), n < 0 ? 2 : n, false, 1);
        case 'X':
        case 'x': {
            if (!isIntegerArg(value)) throw std::invalid_argument("format X needs an integer");
            // An int goes through 32 unsigned bits, so -1 gives FFFFFFFF, while the same value as
            // int64 gives sixteen F digits.
            const std::uint64_t bits = std::holds_alternative<int>(value)
                                           ? static_cast<std::uint32_t>(std::get<int>(value))
                                           : static_cast<std::uint64_t>(std::get<std::int64_t>(value));
            char buf[32];
            std::snprintf(buf, sizeof buf, kind == 'X' ? "%0*llX" : "%0*llx", n < 0 ? 1 : n,
                          static_cast<unsigned long long>(bits));
            return buf;
        }
        case 'G':
        case 'g': return ToText(value);
        default: throw std::invalid_argument("unknown number format '" + std::string(format) + "'");
    }
}

// An item runs up to the next '}', so its format cannot contain one. For "{0,5:00}" and 7 the
// parts are index 0, alignment 5 and format 00, and the output is three spaces followed by 07.
std::string Formatter::FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw std::invalid_argument("unmatched '}' in format text");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const auto close = pattern.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed '{' in format text");
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        i = close;
        std::string_view format;
        // The colon is split off before the comma is looked for, so the comma in {0:##,0} is not
        // taken for an alignment.
        if (const auto colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (const auto comma = item.find(','); comma != std::string_view::npos) {
            const auto a = item.substr(comma + 1);
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            if (ec != std::errc() || p != a.data() + a.size()) throw std::invalid_argument("bad alignment in format item");
            item = item.substr(0, comma);
        }
        std::size_t index = 0;
        // Parsing into an unsigned type also rejects a negative index, and the end check rejects
        // spaces and leftover characters.
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || ec != std::errc() || p != item.data() + item.size())
            throw std::invalid_argument("bad format item index '" + std::string(item) + "'");
        if (index >= args.size())
            throw std::out_of_range("format item {" + std::to_string(index) + "} has no argument");
        std::string text = FormatNumber(args[index], format);
        // Positive alignment pads on the left and negative on the right; longer text is never cut.
        const auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width) {
            if (alignment > 0) text.insert(0, width - text.size(), ' ');
            else text.append(width - text.size(), ' ');
        }
        out += text;
    }
    return out;
}

}  // namespace engine
