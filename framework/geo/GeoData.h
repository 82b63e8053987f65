#pragma once
#include <optional>
#include <string>

namespace cobrill {

/// The geolocation reply; fields the reply lacks stay empty.
struct GeoData {
    static constexpr const char* SuccessResult = "success";

    std::string status;
    std::string country;
    std::string countryCode;
    std::string query;

    /// Nothing (and the error "exception: <why> [<text>]" logged) when the text is not a JSON object or a
    /// field is not a string.
    static std::optional<GeoData> createFromJSON(const std::string& jsonString);
};

}  // namespace cobrill
