#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhone };

/// The languages the game has string tables for; anything else is Unknown.
enum class SystemLanguage { English, French, German, Russian, Ukrainian, Chinese, Japanese, Unknown };

/// Process-wide facts about the installation and the machine. Thread-safe.
class Application {
public:
    /// From the install setting "platform" ("desktop", "android", "iphone"); desktop when unset or unknown.
    static RuntimePlatform platform();
    static bool isMobilePlatform();

    static std::string version();
    /// The install setting "identifier", default "com.velmora.game".
    static std::string identifier();

    /// From LC_ALL, then LC_MESSAGES, then LANG (the first that is set and not empty).
    static SystemLanguage systemLanguage();
    /// Reads a locale name such as "fr_FR.UTF-8"; "C", "POSIX" and unknown codes give Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    static const char* LanguageName(SystemLanguage language);

    /// $XDG_DATA_HOME/velmora or ~/.local/share/velmora unless overridden; created when first asked for.
    static std::string persistentDataPath();
    /// Empty path: back to the default.
    static void SetPersistentDataPath(const std::string& path);
    /// $XDG_CACHE_HOME/velmora or ~/.cache/velmora unless overridden: files the game can make again when they
    /// are gone, kept apart from the player's data. Not created here.
    static std::string temporaryCachePath();
    /// Empty path: back to the default.
    static void SetTemporaryCachePath(const std::string& path);

    static void Quit();
    static bool isQuitRequested();
    /// Tests only: forget an earlier Quit().
    static void ClearQuitRequest();

    /// Hands an http, https or mailto address to the desktop's opener. Returns whether it was handed over.
    static bool OpenURL(const std::string& url);
    /// Whether OpenURL would pass this address on (scheme check only).
    static bool IsOpenableUrl(std::string_view url);

    static std::string deviceModel();
    static std::string operatingSystem();
};

}  // namespace engine
