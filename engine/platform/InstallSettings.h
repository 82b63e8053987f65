#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The installation's settings: "settings.json" in the data folder, overridden by environment variables
/// VELMORA_<KEY> (upper case, dots as underscores). Nested objects in the file read as dotted keys.
/// Values of secret keys are never logged; use LoggableValue when printing a setting. Thread-safe.
class InstallSettings {
public:
    static std::string Get(std::string_view key, std::string_view defaultValue = {});
    static bool Has(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    /// true/false, 1/0, yes/no, on/off; anything else gives the default.
    static bool GetBool(std::string_view key, bool defaultValue);

    /// Takes precedence over the file and the environment until Reload().
    static void Set(std::string_view key, std::string_view value);
    /// Reads the file again and drops values made by Set.
    static void Reload();

    /// backend.key and keys whose last part names a key, secret, token or password are secret from the start.
    static bool IsSecret(std::string_view key);
    static void MarkSecret(std::string_view key);
    /// The value, or "<hidden>" for a secret key.
    static std::string LoggableValue(std::string_view key);

    static std::string EnvironmentName(std::string_view key);
};

}  // namespace engine
