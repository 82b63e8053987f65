#pragma once
#include <string>
#include <string_view>

namespace engine::sdk {

/// The desktop's own answer to the IP-geolocation query, used when no service address is configured. The
/// country is the install setting "geo.country" when set, else the region of the system locale (the first set
/// of LC_ALL, LC_MESSAGES, LANG). The reply has the service's shape: "status", "country", "countryCode" and
/// "query"; a machine without a region answers status "fail". Nothing leaves the machine.
class LocalGeoLocation {
public:
    static constexpr const char* kCountrySetting = "geo.country";

    /// The JSON text the service would send for GET "/json".
    static std::string Reply();
    /// The two-letter country code the stand-in answers with, upper case; empty when there is none.
    static std::string CountryCode();
    /// "DE" of "de_DE.UTF-8" or "de_DE@euro"; empty for "C", "POSIX", "en" or a region that is not two letters.
    static std::string RegionFromLocale(std::string_view locale);
    /// The English name of a country code, or the code itself when the table does not hold it.
    static std::string CountryName(std::string_view code);
};

}  // namespace engine::sdk
