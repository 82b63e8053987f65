#pragma once
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Json.h"
#include "services/backend/BaseResponse.h"

namespace velmora {

template <class T>
concept BackendReply = std::derived_from<T, BaseResponse> && std::default_initializable<T>;

/// Client of the makers' backend: seven signed form POSTs whose JSON replies reach one callback each, on the
/// main thread. The base address ("backend.url") and the signing key ("backend.key") are install settings; a
/// failed request of any kind gives the callback null.
class BackendService : public engine::Component {
    ENGINE_COMPONENT(BackendService)
public:
    template <class T>
    using Callback = std::function<void(std::shared_ptr<T>)>;
    using Form = engine::HttpClient::FormFields;

    /// Reads the settings once; they are constant for the client's life.
    BackendService();

    /// The client outlives scene loads, so replies reach callers whose scene has closed.
    void Awake() override;

    template <BackendReply T>
    void Authenticate(const std::string& id, Callback<T> callback) {
        send<T>("startup.php", {{"id", id}, {"hash", sign(id)}}, std::move(callback));
    }

    /// With no friends nothing is sent: the callback gets an empty record before this returns.
    template <BackendReply T>
    void GetScore(const std::string& id, const std::vector<std::string>& friends, Callback<T> callback) {
        if (friends.empty()) {
            if (callback) callback(std::make_shared<T>());
            return;
        }
        send<T>("score-get.php", {{"id", id}, {"friends", join(friends)}}, std::move(callback));
    }

    template <BackendReply T>
    void SetScore(const std::string& id, std::int32_t track, std::int32_t gold, std::int32_t silver,
                  std::int32_t copper, std::int32_t collectable, Callback<T> callback) {
        const std::string t = std::to_string(track);
        send<T>("score-set.php",
                {{"id", id},
                 {"track", t},
                 {"gold", std::to_string(gold)},
                 {"silver", std::to_string(silver)},
                 {"copper", std::to_string(copper)},
                 {"collectable", std::to_string(collectable)},
                 {"hash", sign(id + t)}},
                std::move(callback));
    }

    template <BackendReply T>
    void GetSave(const std::string& id, Callback<T> callback) {
        send<T>("save-get.php", {{"id", id}}, std::move(callback));
    }

    template <BackendReply T>
    void SetSave(const std::string& id, const std::string& data, Callback<T> callback) {
        send<T>("save-set.php", {{"id", id}, {"data", data}, {"hash", sign(id)}}, std::move(callback));
    }

    template <BackendReply T>
    void GetReplay(const std::string& id, std::int32_t track, Callback<T> callback) {
        const std::string t = std::to_string(track);
        send<T>("replay-get.php", {{"id", id}, {"track", t}, {"hash", sign(id + t)}}, std::move(callback));
    }

    template <BackendReply T>
    void SetReplay(const std::string& id, std::int32_t track, std::int32_t time, const std::string& data,
                   Callback<T> callback) {
        const std::string t = std::to_string(track);
        send<T>("replay-set.php",
                {{"id", id}, {"track", t}, {"time", std::to_string(time)}, {"data", data}, {"hash", sign(id + t)}},
                std::move(callback));
    }

    /// Posts the form and waits across frames for the reply; ends (and cancels the transfer) with this client.
    template <BackendReply T>
    engine::Routine SendWebRequest(std::string url, Form form, Callback<T> callback);

    /// The reply text mapped onto a new T, or null (with one error line) when it cannot be mapped.
    template <BackendReply T>
    static std::shared_ptr<T> CreateFromJSON(const std::string& jsonString);

    /// The longest part of a reply body that goes into the log.
    static constexpr std::size_t kLoggedBodyLimit = 512;

private:
    template <BackendReply T>
    void send(const char* endpoint, Form form, Callback<T> callback) {
        if (!usable(endpoint)) {
            if (callback) callback(nullptr);
            return;
        }
        StartCoroutine(SendWebRequest<T>(_dataPath + endpoint, std::move(form), std::move(callback)));
    }

    /// Whether a request may go out; logs why not, naming only the endpoint.
    bool usable(std::string_view endpoint) const;
    /// MD5 of the text followed by the key.
    std::string sign(const std::string& text) const;
    static std::string join(const std::vector<std::string>& ids);
    /// The transfer's error text with the backend's address taken out.
    std::string loggableError(std::string text) const;
    static void logMappingError(std::string_view message, std::string_view reply);

    /// Cancels a transfer still under way when the routine that waits for it is dropped.
    struct TransferGuard {
        std::shared_ptr<engine::HttpRequest> request;
        ~TransferGuard() {
            if (request && !request->isDone()) request->Cancel();
        }
    };

    std::string _dataPath;
    std::string _secretKey;
    bool _addressAllowed = false;
    std::vector<std::string> _addressParts;  // texts of the address to keep out of the log, longest first
    engine::HttpOptions _options;
};

template <BackendReply T>
engine::Routine BackendService::SendWebRequest(std::string url, Form form, Callback<T> callback) {
    // Built step by step: GCC 12 destroys an aggregate made from a temporary twice inside a coroutine.
    std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::PostForm(url, form, {}, _options);
    TransferGuard guard;
    guard.request = request;
    std::function<bool()> done = [request] { return request->isDone(); };
    co_await engine::WaitUntil(done);
    if (request->isCancelled()) co_return;
    const engine::HttpResponse& response = request->response();
    if (response.isNetworkError || response.isHttpError) {
        engine::Log::Error(loggableError(response.error));
        if (callback) callback(nullptr);
        co_return;
    }
    // Without a callback the body is dropped unread, so a malformed one logs nothing.
    if (callback) callback(CreateFromJSON<T>(response.text));
}

template <BackendReply T>
std::shared_ptr<T> BackendService::CreateFromJSON(const std::string& jsonString) {
    try {
        auto record = std::make_shared<T>();
        const nlohmann::ordered_json reply = engine::Json::ParseObject(jsonString);
        engine::json_detail::mapperFor<T>().read(reply, *record, "");
        if constexpr (requires { record->ReadExtra(reply); }) record->ReadExtra(reply);
        return record;
    } catch (const std::exception& e) {
        logMappingError(e.what(), jsonString);
        return nullptr;
    }
}

}  // namespace velmora
