/*
 * Builds a geolocation reply from local configuration. Reply() asks CountryCode() for a code,
 * which comes from the install setting or else from the locale variables through
 * RegionFromLocale(). Both routes end in countryCodeOf(), so a code is either two upper-case
 * letters or empty, and an empty one turns into the "fail" reply.
 */
#include "engine/sdk/geo/LocalGeoLocation.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/InstallSettings.h"

namespace engine::sdk {

namespace {
/// Two ASCII letters, upper-cased; empty for anything else.
std::string countryCodeOf(std::string_view text) {
    if (text.size() != 2) return {};
    std::string code;
    for (char c : text) {
        // The casts matter because isalpha and toupper are undefined for negative values, which a
        // plain char can hold for non-ASCII bytes.
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

// The consent list's countries under both their ISO and their EU codes, and a few neighbours.
constexpr std::pair<const char*, const char*> kNames[] = {
    {"AT", "Austria"},     {"BE", "Belgium"},        {"BG", "Bulgaria"},      {"HR", "Croatia"},
    {"CY", "Cyprus"},      {"CZ", "Czechia"},        {"DK", "Denmark"},       {"EE", "Estonia"},
    {"FI", "Finland"},     {"FR", "France"},         {"DE", "Germany"},       {"GR", "Greece"},
    {"EL", "Greece"},      {"HU", "Hungary"},        {"IE", "Ireland"},       {"IT", "Italy"},
    {"LV", "Latvia"},      {"LT", "Lithuania"},      {"LU", "Luxembourg"},    {"MT", "Malta"},
    {"NL", "Netherlands"}, {"PL", "Poland"},         {"PT", "Portugal"},      {"RO", "Romania"},
    {"SK", "Slovakia"},    {"SI", "Slovenia"},       {"ES", "Spain"},         {"SE", "Sweden"},
    {"GB", "United Kingdom"}, {"UK", "United Kingdom"}, {"US", "United States"}, {"CA", "Canada"},
    {"CH", "Switzerland"}, {"NO", "Norway"},         {"RU", "Russia"},        {"UA", "Ukraine"},
    {"CN", "China"},       {"JP", "Japan"},          {"AU", "Australia"},     {"BR", "Brazil"},
};
}  // namespace

std::string LocalGeoLocation::RegionFromLocale(std::string_view locale) {
    const auto underscore = locale.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string_view region = locale.substr(underscore + 1);
    // Drops the encoding and modifier: "DE.UTF-8" is cut at index 2 to "DE". Without either mark
    // the whole rest stays, so "zh_Hant_TW" leaves "Hant_TW", which is not two letters and gives
    // an empty code.
    region = region.substr(0, region.find_first_of(".@"));
    return countryCodeOf(region);
}

std::string LocalGeoLocation::CountryCode() {
    const std::string configured = InstallSettings::Get(kCountrySetting);
    // A configured value decides even when it is malformed: "de" gives "DE", while "Germany" gives
    // an empty code and the locale is not consulted.
    if (!configured.empty()) return countryCodeOf(configured);
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable settles the answer. With LC_ALL=C and LANG=de_DE the result
        // is empty, as LANG is not reached.
        if (value != nullptr && value[0] != '\0') return RegionFromLocale(value);
    }
    return {};
}

std::string LocalGeoLocation::CountryName(std::string_view code) {
    // The match is case-sensitive, so codes must already be upper case; "de" would come back as
    // "de".
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    return std::string(code);
}

std::string LocalGeoLocation::Reply() {
    // The ordered type keeps the fields in insertion order, with "status" first.
    nlohmann::ordered_json reply;
    const std::string code = CountryCode();
    if (code.empty()) {
        reply["status"] = "fail";
        reply["message"] = "the system locale names no region";
    } else {
        reply["status"] = "success";
        reply["country"] = CountryName(code);
        reply["countryCode"] = code;
    }
    reply["query"] = "127.0.0.1";
    return reply.dump();
}

}  // namespace engine::sdk
