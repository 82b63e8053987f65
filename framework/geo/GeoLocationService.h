#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class HttpRequest;
}

namespace cobrill {

/// Asks the geolocation service (install setting "geo.url") which country the device is in and whether it
/// is on the consent list. Without an address the desktop's local stand-in answers, one frame later.
class GeoLocationService : public engine::Component {
    ENGINE_COMPONENT(GeoLocationService)
public:
    /// (success, inList, "<country> / <code>"); called once per query unless it is cancelled.
    using Callback = std::function<void(bool success, bool inList, const std::string& location)>;

    static constexpr const char* kUrlSetting = "geo.url";
    static constexpr const char* kDocument = "/json";
    /// A geolocation answer is a few hundred bytes; a longer one is refused while it arrives.
    static constexpr const char* kReplyCapSetting = "geo.maxReplyBytes";
    static constexpr std::size_t kDefaultReplyCap = 64 * 1024;

    void sendGetGeoLocation(Callback receiverCallback);
    /// Aborts the latest query that has not finished; its callback is never called.
    void cancelGetGeoLocation();
    /// Exact, case-sensitive; the ISO codes "GR" and "GB" count as well as "EL" and "UK".
    bool isInList(const std::string& countryCode) const;

    void OnDestroy() override;

    const std::array<const char*, 28> _countries = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                                    "DE", "EL", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                                    "PL", "PT", "RO", "SK", "SI", "ES", "SE", "UK"};
    // Services answer ISO 3166 codes, in which Greece and the United Kingdom are GR and GB.
    const std::array<const char*, 2> _isoCodes = {"GR", "GB"};

private:
    engine::Routine query(Callback callback);
    engine::Routine localQuery(Callback callback);
    void answer(const Callback& callback, const std::string& replyText) const;

    std::shared_ptr<engine::HttpRequest> _response;
    /// Moved on by every cancel: a local answer asked for before it is dropped.
    unsigned _localCancels = 0;
};

}  // namespace cobrill
