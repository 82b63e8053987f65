/*
 * Answers questions about the installation, the user's environment and the machine from install
 * settings, environment variables and uname, working each answer out again on every call. What
 * lasts between calls is two path overrides under one mutex, an atomic quit flag and a flag that
 * limits a warning to one. Each path getter takes its override first and falls back to an XDG
 * folder when that is empty. Opening an address goes through a scheme check, a display check and a
 * PATH search before a process is started.
 */
#include "engine/platform/Application.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/InstallSettings.h"

namespace engine {
namespace {

// Guards both path overrides. As a function-local static it is built on first use, so a call from
// another file's static initialiser finds it ready.
std::mutex& pathMutex() {
    static std::mutex m;
    return m;
}
// Empty means no override. It hands out a reference, so the caller holds pathMutex for as long as
// it uses it.
std::string& pathOverride() {
    static std::string p;
    return p;
}
std::atomic<bool> quitRequested{false};

std::string lower(std::string_view v) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 0x7f would be where char is signed.
    std::string r(v);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

// $<variable>/velmora, or <home>/<underHome>/velmora when the variable is unset.
std::string xdgFolder(const char* variable, const char* underHome) {
    const char* xdg = std::getenv(variable);
    // The XDG rules say a relative value is invalid and must be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/velmora";
    const char* home = std::getenv("HOME");
    std::string h = home && home[0] ? home : "";
    // An unset or empty HOME falls back to the password database, and failing that to the current
    // directory, so the result is never rooted at "/" by accident.
    if (h.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) h = pw->pw_dir;
    }
    if (h.empty()) h = ".";
    return h + "/" + underHome + "/velmora";
}

std::string defaultDataPath() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string& cacheOverride() {
    static std::string path;
    return path;
}

// Tries the PATH entries in order and returns the first executable match, or an empty string. With
// "/a::/b" it tries /a, skips the empty entry, then tries /b.
std::string findInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        // Tested after the lookup, so the last entry, which has no colon behind it, is still
        // tried.
        if (colon == std::string_view::npos) return {};
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

RuntimePlatform Application::platform() {
    const std::string p = lower(InstallSettings::Get("platform", "desktop"));
    if (p == "android") return RuntimePlatform::Android;
    if (p == "iphone") return RuntimePlatform::IPhone;
    static std::atomic<bool> warned{false};
    // The exchange comes last in the condition, so only an unknown value uses up the single
    // warning.
    if (p != "desktop" && !warned.exchange(true)) Log::Warning("Unknown platform setting '" + p + "', acting as desktop");
    return RuntimePlatform::Desktop;
}

bool Application::isMobilePlatform() { return platform() != RuntimePlatform::Desktop; }

std::string Application::version() { return VELMORA_VERSION; }

std::string Application::identifier() { return InstallSettings::Get("identifier", "com.velmora.game"); }

SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    // "fr_FR.UTF-8" is cut to "fr" and "zh-CN" to "zh". Without a separator end is npos and the
    // whole name is compared.
    const auto end = locale.find_first_of("_.@-");
    const std::string code = lower(locale.substr(0, end));
    if (code == "en") return SystemLanguage::English;
    if (code == "fr") return SystemLanguage::French;
    if (code == "de") return SystemLanguage::German;
    if (code == "ru") return SystemLanguage::Russian;
    if (code == "uk") return SystemLanguage::Ukrainian;
    if (code == "zh") return SystemLanguage::Chinese;
    if (code == "ja") return SystemLanguage::Japanese;
    return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first non-empty variable decides even if its language is unknown: LC_ALL=C with
        // LANG=fr_FR gives Unknown, not French.
        if (v && v[0]) return LanguageFromLocale(v);
    }
    return SystemLanguage::Unknown;
}

const char* Application::LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Ukrainian: return "Ukrainian";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new language lacks a name.
    return "Unknown";
}

std::string Application::persistentDataPath() {
    std::string path;
    {
        // The lock covers only the choice of path; the disk work and logging below use the copy.
        std::lock_guard lock(pathMutex());
        path = pathOverride().empty() ? defaultDataPath() : pathOverride();
    }
    std::error_code ec;
    // An existing folder is not an error here, so this can run on every call. After a failure the
    // path is still returned, and the caller's own file access then fails.
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Cannot create the data folder " + path + ": " + ec.message());
    return path;
}

void Application::SetPersistentDataPath(const std::string& path) {
    std::lock_guard lock(pathMutex());
    pathOverride() = path;
}

std::string Application::temporaryCachePath() {
    std::lock_guard lock(pathMutex());
    return cacheOverride().empty() ? xdgFolder("XDG_CACHE_HOME", ".cache") : cacheOverride();
}

void Application::SetTemporaryCachePath(const std::string& path) {
    std::lock_guard lock(pathMutex());
    cacheOverride() = path;
}

void Application::Quit() { quitRequested.store(true); }
bool Application::isQuitRequested() { return quitRequested.load(); }
void Application::ClearQuitRequest() { quitRequested.store(false); }

bool Application::IsOpenableUrl(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    const std::string scheme = lower(url.substr(0, colon));
    // At least one character must follow the colon, so a bare "mailto:" is refused.
    if (scheme == "mailto") return colon + 1 < url.size();
    if (scheme != "http" && scheme != "https") return false;
    return url.substr(colon + 1).starts_with("//") && url.size() > colon + 3;
}

bool Application::OpenURL(const std::string& url) {
    Log::Info("Open URL: " + url);
    if (!IsOpenableUrl(url)) {
        Log::Warning("Not opening an address that is not http, https or mailto");
        return false;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0]) {
        Log::Info("No display: the address is not opened");
        return false;
    }
    // Looked up before the fork, so a missing opener is logged and returned as false by the game's
    // own process.
    const std::string opener = findInPath("xdg-open");
    if (opener.empty()) {
        Log::Warning("xdg-open not found: the address is not opened");
        return false;
    }
    // Double fork so the opener is never left a zombie and the game never waits on the browser.
    const pid_t child = fork();
    if (child < 0) {
        Log::Error("Cannot start xdg-open");
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            const char* argv[] = {opener.c_str(), url.c_str(), nullptr};
            execv(opener.c_str(), const_cast<char* const*>(argv));
        }
        // Ends the middle child, and also the grandchild if execv returns, which it does only on
        // failure. _exit skips the exit handlers and stdio buffers copied from the game.
        _exit(0);
    }
    int status = 0;
    // Reaps the middle child, which exits right after its own fork, so the wait is short. A signal
    // may interrupt it, hence the retry.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

std::string Application::deviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return u.machine;
}

std::string Application::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.release;
}

}  // namespace engine
