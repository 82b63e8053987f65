/*
 * Turns the install settings into a base path, a signing key and transfer options, which the
 * sending templates in the header then work from. A send first asks usable(), which stops the
 * request when the address or the key rules it out. Forms that carry a hash get it from sign().
 * The error text of a failed transfer goes through loggableError(), which relies on the address
 * parts prepared in the constructor.
 */
#include "services/backend/BackendService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/InstallSettings.h"
#include "engine/platform/Md5.h"

namespace velmora {
namespace {

constexpr const char* kUrlSetting = "backend.url";
constexpr const char* kKeySetting = "backend.key";
constexpr const char* kTimeoutSetting = "backend.timeout";
constexpr const char* kReplyCapSetting = "backend.maxReplyBytes";
constexpr float kDefaultTimeoutSeconds = 30.0f;
constexpr std::size_t kDefaultReplyCap = 1024 * 1024;

/// The host with and without its port, and the userinfo-free authority, from "scheme://authority/...".
std::vector<std::string> addressParts(const std::string& base) {
    std::vector<std::string> parts;
    if (base.empty()) return parts;
    parts.push_back(base);
    const auto schemeEnd = base.find("://");
    const std::size_t start = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    std::string authority = base.substr(start, base.find_first_of("/?#", start) - start);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty()) parts.push_back(authority);
    std::string host = authority;
    if (!host.empty() && host.front() == '[') {
        // A bracketed IPv6 host is handled apart because its own colons would pass for a port
        // separator: "[::1]:8080" adds "::1" here and "[::1]" below.
        const auto close = host.find(']');
        if (close != std::string::npos) {
            parts.push_back(host.substr(1, close - 1));
            host = host.substr(0, close + 1);
        }
    } else if (const auto colon = host.rfind(':'); colon != std::string::npos) {
        host.erase(colon);
    }
    if (!host.empty()) parts.push_back(host);
    // loggableError() replaces in this order, so a full address goes before the host inside it,
    // which would otherwise break it up. Sorting also puts equal entries, such as authority and
    // host when there is no port, side by side for unique().
    std::sort(parts.begin(), parts.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    return parts;
}

/// At most `limit` bytes, not ending inside a UTF-8 sequence.
std::string_view cut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // The byte tested is the first one dropped. With a limit of 512 and a three-byte character
    // starting at 511, byte 512 is a continuation byte, so the end moves back to 511 and the
    // character goes whole.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

BackendService::BackendService() {
    engine::InstallSettings::MarkSecret(kKeySetting);
    std::string base = engine::InstallSettings::Get(kUrlSetting);
    _secretKey = engine::InstallSettings::Get(kKeySetting);
    _addressParts = addressParts(base);
    if (!base.empty()) {
        if (base.back() != '/') base += '/';
        _dataPath = base + "resources/vl/";
        _addressAllowed = engine::HttpClient::IsAllowedUrl(_dataPath);
    }
    const float seconds = engine::InstallSettings::GetFloat(kTimeoutSetting, kDefaultTimeoutSeconds);
    // Zero, negative, NaN and values from 3600 up fall back to 30 seconds; 2.5 becomes 2500 ms.
    _options.timeoutMs = static_cast<long>((seconds > 0 && seconds < 3600 ? seconds : kDefaultTimeoutSeconds) * 1000.0f);
    _options.maxBodyBytes = engine::HttpClient::BodyCapSetting(kReplyCapSetting, kDefaultReplyCap);
}

void BackendService::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

bool BackendService::usable(std::string_view endpoint) const {
    const char* reason = nullptr;
    // Tested first because an empty path also leaves _addressAllowed false, which would log the
    // wrong reason.
    if (_dataPath.empty()) {
        reason = "no backend address is set";
    } else if (!_addressAllowed) {
        reason = "the backend address is refused (https, or http to this machine only)";
    } else if (_secretKey.empty()) {
        reason = "no backend signing key is set";
    }
    if (reason == nullptr) return true;
    engine::Log::Error("BackendService: " + std::string(endpoint) + " not sent: " + reason);
    return false;
}

std::string BackendService::sign(const std::string& text) const { return engine::Md5::Hash(text + _secretKey); }

std::string BackendService::join(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) {
        if (!out.empty()) out += ',';
        out += id;
    }
    return out;
}

std::string BackendService::loggableError(std::string text) const {
    for (const auto& part : _addressParts) {
        // The step of 9 is the length of "<backend>". Searching on from behind the placeholder
        // keeps a host named "backend" from being found in its own replacement without end.
        for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 9))
            text.replace(pos, part.size(), "<backend>");
    }
    return text;
}

void BackendService::logMappingError(std::string_view message, std::string_view reply) {
    engine::Log::Error("Exception: " + std::string(message) + " [" + std::string(cut(reply, kLoggedBodyLimit)) + "]");
}

}  // namespace velmora
