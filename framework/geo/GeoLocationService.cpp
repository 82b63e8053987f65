/*
 * Turns a country query into at most one callback call. The address setting decides between an
 * HTTP request and a local reply, each run as a coroutine, and both replies go through answer,
 * which parses the text and looks the code up in the country lists. Cancelling works differently
 * on the two paths: the request carries its own cancelled state, while a local query compares a
 * counter.
 */
#include "framework/geo/GeoLocationService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/geo/LocalGeoLocation.h"
#include "framework/geo/GeoData.h"

namespace cobrill {

void GeoLocationService::sendGetGeoLocation(Callback receiverCallback) {
    if (engine::InstallSettings::Get(kUrlSetting).empty()) {
        StartCoroutine(localQuery(std::move(receiverCallback)));
    } else {
        StartCoroutine(query(std::move(receiverCallback)));
    }
}

// Both paths are cancelled, whichever one is in use. The counter drops every local query still
// waiting, whereas the request side reaches only the one _response names.
void GeoLocationService::cancelGetGeoLocation() {
    if (_response && !_response->isDone()) _response->Cancel();
    _response.reset();
    ++_localCancels;
}

bool GeoLocationService::isInList(const std::string& countryCode) const {
    // With a std::string on one side, == compares characters and not pointers.
    auto same = [&](const char* code) { return countryCode == code; };
    return std::any_of(_countries.begin(), _countries.end(), same) ||
           std::any_of(_isoCodes.begin(), _isoCodes.end(), same);
}

void GeoLocationService::OnDestroy() { cancelGetGeoLocation(); }

// The callback is taken by value so that it lives in the coroutine frame across the wait; fail
// refers to that copy.
engine::Routine GeoLocationService::query(Callback callback) {
    auto fail = [&callback] {
        if (callback) callback(false, false, "");
    };
    // Trailing slashes are stripped because kDocument begins with one.
    std::string base = engine::InstallSettings::Get(kUrlSetting);
    while (!base.empty() && base.back() == '/') base.pop_back();

    // This routine's own request; _response only names the latest one so that it can be cancelled.
    engine::HttpOptions options;
    options.maxBodyBytes = engine::HttpClient::BodyCapSetting(kReplyCapSetting, kDefaultReplyCap);
    std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::Get(base + kDocument, nullptr, options);
    _response = request;
    // A named awaiter holding a plain pointer: GCC 12 may destroy temporaries of a co_await expression twice.
    engine::HttpRequest* pending = request.get();
    engine::WaitUntil done([pending] { return pending->isDone(); });
    co_await done;
    // This must precede the error test, or a cancelled request could still reach the callback
    // through fail.
    if (request->isCancelled()) co_return;

    const engine::HttpResponse& reply = request->response();
    if (reply.isNetworkError || reply.isHttpError) {
        engine::Log::Error("Cannot get geo data: " + reply.error);
        fail();
        co_return;
    }
    answer(callback, reply.text);
}

engine::Routine GeoLocationService::localQuery(Callback callback) {
    // Asked at count 3, a query is dropped if a cancel has made it 4 by the next frame; one asked
    // after that cancel starts from 4 and is answered.
    const unsigned cancels = _localCancels;
    // A reply never comes back within the frame that asked.
    co_await engine::NextFrame{};
    if (cancels != _localCancels) co_return;
    answer(callback, engine::sdk::LocalGeoLocation::Reply());
}

void GeoLocationService::answer(const Callback& callback, const std::string& replyText) const {
    const auto data = GeoData::createFromJSON(replyText);
    if (!data || data->status != GeoData::SuccessResult) {
        if (callback) callback(false, false, "");
        return;
    }
    // A country outside the lists is still a success: code "US" gives true, false and "<country> /
    // US".
    if (callback) callback(true, isInList(data->countryCode), data->country + " / " + data->countryCode);
}

ENGINE_REGISTER_COMPONENT(GeoLocationService) {}

}  // namespace cobrill
