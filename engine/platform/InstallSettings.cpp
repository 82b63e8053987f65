#include "engine/platform/InstallSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"

namespace engine {
namespace {

// A settings file holds a few addresses and switches.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

struct SettingsState {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, std::string, std::less<>> fileValues;
    std::map<std::string, std::string, std::less<>> setValues;
    std::set<std::string, std::less<>> secrets{"backend.key"};
};

SettingsState& state() {
    static SettingsState s;
    return s;
}

// Joins nested names with dots: {"net":{"port":80}} gives net.port with the text 80. Numbers,
// bools and arrays keep their JSON text for the typed getters to parse, and a null counts as not
// set.
void flatten(const nlohmann::json& j, const std::string& prefix, std::map<std::string, std::string, std::less<>>& out) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it->is_object()) {
            flatten(*it, key, out);
        } else if (it->is_string()) {
            out[key] = it->get<std::string>();
        } else if (!it->is_null()) {
            out[key] = it->dump();
        }
    }
}

// Caller holds the mutex.
void loadLocked(SettingsState& s) {
    s.loaded = true;
    s.fileValues.clear();
    const std::string path = Application::persistentDataPath() + "/settings.json";
    std::optional<std::string> text;
    try {
        text = FileSystem::ReadAllText(path, kMaxFileBytes);
    } catch (const std::exception& e) {
        Log::Error(std::string("Install settings unreadable: ") + e.what());
        return;
    }
    if (!text) return;
    try {
        Json::CheckNesting(*text);
    } catch (const JsonError& e) {
        Log::Error("Install settings file ignored (" + std::string(e.what()) + "): " + path);
        return;
    }
    // No exceptions: a parse error message could quote a secret value.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Install settings file is not a JSON object, ignored: " + path);
        return;
    }
    flatten(j, "", s.fileValues);
}

std::string lower(std::string_view v) {
    std::string r(v);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

std::optional<std::string> lookup(std::string_view key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (auto it = s.setValues.find(key); it != s.setValues.end()) return it->second;
    // A variable that exists but is empty still counts as found and hides the file's value.
    if (const char* env = std::getenv(InstallSettings::EnvironmentName(key).c_str())) return std::string(env);
    if (!s.loaded) loadLocked(s);
    if (auto it = s.fileValues.find(key); it != s.fileValues.end()) return it->second;
    return std::nullopt;
}

// Goes through LoggableValue so that a secret is not written to the log. That locks the mutex, so
// the caller must have released it.
void warnBadValue(std::string_view key, const char* kind) {
    Log::Warning("Install setting '" + std::string(key) + "' is not " + kind + ": " +
                 InstallSettings::LoggableValue(key) + "; using the default");
}

}  // namespace

std::string InstallSettings::EnvironmentName(std::string_view key) {
    std::string name = "VELMORA_";
    for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string InstallSettings::Get(std::string_view key, std::string_view defaultValue) {
    auto v = lookup(key);
    return v ? *v : std::string(defaultValue);
}

bool InstallSettings::Has(std::string_view key) { return lookup(key).has_value(); }

int InstallSettings::GetInt(std::string_view key, int defaultValue) {
    auto v = lookup(key);
    if (!v) return defaultValue;
    int out = 0;
    // Accepts no leading space or plus sign, and the end check rejects "12px"; a number outside
    // int's range is an error too. Each of these warns and gives the default.
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || end != v->data() + v->size()) {
        warnBadValue(key, "an integer");
        return defaultValue;
    }
    return out;
}

float InstallSettings::GetFloat(std::string_view key, float defaultValue) {
    auto v = lookup(key);
    if (!v) return defaultValue;
    float out = 0;
    // Reads '.' as the decimal point whatever the locale, unlike strtof.
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || end != v->data() + v->size()) {
        warnBadValue(key, "a number");
        return defaultValue;
    }
    return out;
}

bool InstallSettings::GetBool(std::string_view key, bool defaultValue) {
    auto v = lookup(key);
    if (!v) return defaultValue;
    const std::string l = lower(*v);
    if (l == "true" || l == "1" || l == "yes" || l == "on") return true;
    if (l == "false" || l == "0" || l == "no" || l == "off") return false;
    warnBadValue(key, "a yes/no value");
    return defaultValue;
}

// Overrides the environment and the file, in memory only, until Reload clears it.
void InstallSettings::Set(std::string_view key, std::string_view value) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.setValues[std::string(key)] = std::string(value);
}

void InstallSettings::Reload() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.setValues.clear();
    loadLocked(s);
}

bool InstallSettings::IsSecret(std::string_view key) {
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.secrets.count(key)) return true;
    }
    // Besides names marked exactly, only the part after the last dot is searched, ignoring case:
    // net.authToken is secret, token.count is not, and ui.keymap is, because it contains "key".
    const std::string l = lower(key);
    const auto dot = l.rfind('.');
    const std::string last = dot == std::string::npos ? l : l.substr(dot + 1);
    for (const char* word : {"key", "secret", "token", "password"}) {
        if (last.find(word) != std::string::npos) return true;
    }
    return false;
}

void InstallSettings::MarkSecret(std::string_view key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.secrets.emplace(key);
}

std::string InstallSettings::LoggableValue(std::string_view key) {
    // Checked first, so a secret shows as hidden even when it is not set.
    if (IsSecret(key)) return "<hidden>";
    return Get(key, "<unset>");
}

}  // namespace engine
