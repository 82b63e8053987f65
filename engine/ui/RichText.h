#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// Colour markup of texts: `<color=#RRGGBB>` and `<color=#RRGGBBAA>` (any form Color::TryParseHtmlString
/// reads), closed by `</color>`, nested. A tag that does not parse or has no partner is shown as written.
class RichText {
public:
    struct Run {
        std::string text;  ///< UTF-8
        Color color;
        bool operator==(const Run& o) const { return text == o.text && color == o.color; }
    };
    /// Splits `text` into runs of one colour; untagged parts take `baseColor`. Adjacent runs of the same
    /// colour are merged.
    static std::vector<Run> Parse(std::string_view text, const Color& baseColor);
    /// The text with its valid tags removed.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
