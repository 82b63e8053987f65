/*
 * Builds picture queries, reads fields out of graph replies and downloads pictures. LoadImgFromURL
 * hands LoadImgEnumerator to Coroutiner; the routine checks the address, waits for the request,
 * decodes the body and calls back only at the very end. The JSON readers test the type at each
 * level, so a malformed reply yields an empty string or 0.
 */
#include "services/social/GraphUtil.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Texture2D.h"
#include "services/social/Coroutiner.h"

namespace velmora {

std::string GraphUtil::GetPictureQuery(const std::string& facebookID, std::optional<int> width,
                                       std::optional<int> height, std::optional<std::string> type, bool onlyURL) {
    std::string parameters;
    if (width) parameters += "&width=" + std::to_string(*width);
    if (height) parameters += "&height=" + std::to_string(*height);
    if (type) parameters += "&type=" + *type;
    if (onlyURL) parameters += "&redirect=false";
    // The bare "g" after the question mark lets the parameters all start with "&", whichever comes
    // first. Id "42" with width 120 and height 120 gives "/42/picture?g&width=120&height=120";
    // with no options it is just "/42/picture".
    std::string query = "/" + facebookID + "/picture";
    if (!parameters.empty()) query += "?g" + parameters;
    return query;
}

std::string GraphUtil::DeserializePictureURL(const nlohmann::json& userObject) {
    if (!userObject.is_object()) return {};
    const auto picture = userObject.find("picture");
    if (picture == userObject.end() || !picture->is_object()) return {};
    const auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return {};
    const auto url = data->find("url");
    // The string check is needed because get<std::string>() throws on another JSON type, such as a
    // null url.
    return url != data->end() && url->is_string() ? url->get<std::string>() : std::string();
}

namespace {
/// Cancels a download still under way when its routine is dropped.
struct DownloadGuard {
    std::shared_ptr<engine::HttpRequest> request;
    // Runs on normal exits too, where the request is already done and nothing is cancelled.
    ~DownloadGuard() {
        if (request && !request->isDone()) request->Cancel();
    }
};
}  // namespace

// The address is taken by value because the routine's frame can outlive the caller's string.
engine::Routine GraphUtil::LoadImgEnumerator(std::string imgURL, PictureCallback callback) {
    if (!engine::HttpClient::IsAllowedUrl(imgURL)) {
        engine::Log::Error("LoadImg: the picture address is not allowed");
        co_return;
    }
    engine::HttpOptions options;
    options.timeoutMs = 30000;
    options.maxBodyBytes = engine::HttpClient::BodyCapSetting(kPictureCapSetting, kMaxPictureBytes);
    std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::Get(imgURL, {}, options);
    DownloadGuard guard;
    guard.request = request;
    std::function<bool()> done = [request] { return request->isDone(); };
    co_await engine::WaitUntil(done);
    // A cancelled request ends quietly, with neither an error line nor a callback.
    if (request->isCancelled()) co_return;
    const engine::HttpResponse& response = request->response();
    if (response.isNetworkError || response.isHttpError) {
        engine::Log::Error(response.error.empty() ? "LoadImg: HTTP " + std::to_string(response.status) : response.error);
        co_return;
    }
    auto picture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.text.data());
    if (!picture->LoadImage(std::span<const std::uint8_t>(bytes, response.text.size()))) {
        engine::Log::Error("LoadImg: the picture could not be decoded");
        co_return;
    }
    if (callback) callback(picture);
}

void GraphUtil::LoadImgFromURL(const std::string& imgURL, PictureCallback callback) {
    Coroutiner::StartCoroutine(LoadImgEnumerator(imgURL, std::move(callback)));
}

int GraphUtil::GetScoreFromEntry(const nlohmann::json& obj) {
    if (!obj.is_object()) return 0;
    const auto it = obj.find("score");
    if (it == obj.end()) return 0;
    if (it->is_number()) return it->get<int>();
    if (it->is_string()) {
        try {
            // std::stoi reads leading digits, so "120abc" gives 120. Text without a number, or a
            // number too large for int, throws and becomes 0.
            return std::stoi(it->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

}  // namespace velmora
