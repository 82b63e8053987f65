#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

using FormatArg = std::variant<int, std::int64_t, float, double, bool, std::string>;

/// Composite formatting as the game's texts use it: "{index[,alignment][:format]}" items, "{{" and "}}" for
/// braces. One fixed culture, never the machine's: "," groups of three, "." before decimals, "-" for minus.
/// Formats: custom patterns of 0, #, "," and "." ("00", "##,0", "0.00"), and D, N, F, X, G with a digit count.
/// Bad patterns throw std::invalid_argument; an item with no argument throws std::out_of_range.
class Formatter {
public:
    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return FormatList(pattern, {});
        } else {
            const FormatArg list[] = {ToArg(args)...};
            return FormatList(pattern, list);
        }
    }

    static std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);
    static std::string FormatNumber(const FormatArg& value, std::string_view format);
    /// Without a format: integers in full, floats in their shortest exact form, bools "True"/"False".
    static std::string ToText(const FormatArg& value);

    template <class T>
    static FormatArg ToArg(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return FormatArg(v);
        } else if constexpr (std::is_integral_v<T> && sizeof(T) <= sizeof(int) && std::is_signed_v<T>) {
            return FormatArg(static_cast<int>(v));
        } else if constexpr (std::is_integral_v<T>) {
            return FormatArg(static_cast<std::int64_t>(v));
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            return FormatArg(v);
        } else if constexpr (std::is_same_v<T, FormatArg>) {
            return v;
        } else {
            return FormatArg(std::string(std::string_view(v)));
        }
    }
};

}  // namespace engine
