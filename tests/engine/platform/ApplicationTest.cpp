/*
 * Checks how the application layer works out language, folders, platform, quit state and openable
 * addresses from environment variables and explicit overrides. The overrides and the quit flag
 * belong to the whole process, so the tests that change them put them back at their end, or the
 * next test would inherit them. Environment changes go through a guard object whose destructor
 * restores the old values, even when a fatal assertion leaves the test early.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "TempDir.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/InstallSettings.h"

namespace engine {
namespace {

/// Sets or clears environment variables for one test and puts them back.
class EnvGuard {
public:
    void set(const char* name, const char* value) {
        // Only the first change of a name is recorded. The language test sets LC_ALL three times;
        // saving again on the second call would store the test's own value as the one to restore.
        if (!saved_.count(name)) {
            // The text is copied into a string because the pointer from getenv may be invalidated
            // by the setenv below.
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    // An empty optional means the variable was not set at all, which is kept apart from a variable
    // set to "": the destructor unsets the first and writes back the second.
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(ApplicationTest, LanguageComesFromTheFirstLocaleVariableSet) {
    // The region, encoding and modifier make no difference: zh_CN.UTF-8 and zh_TW both give
    // Chinese, and de_DE@euro gives German. A well-formed locale for a language without an entry,
    // such as es_ES, is Unknown just like "C" or an empty string.
    const std::pair<const char*, SystemLanguage> locales[] = {
        {"en_US.UTF-8", SystemLanguage::English}, {"fr_FR.UTF-8", SystemLanguage::French},
        {"de_DE@euro", SystemLanguage::German},   {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian}, {"zh_CN.UTF-8", SystemLanguage::Chinese},
        {"zh_TW", SystemLanguage::Chinese},       {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"es_ES.UTF-8", SystemLanguage::Unknown}, {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},       {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : locales) EXPECT_EQ(Application::LanguageFromLocale(locale), language) << locale;

    EnvGuard env;
    // All three variables are cleared first, since the machine running the tests may have any of
    // them set.
    env.set("LC_ALL", nullptr);
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", nullptr);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Unknown);
    // Variables are added from the weakest to the strongest without removing the earlier ones, so
    // each new answer shows that the later variable wins: LANG, then LC_MESSAGES, then LC_ALL.
    env.set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::German);
    env.set("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
    // A variable that is set but empty counts as not set, so the answer still comes from
    // LC_MESSAGES.
    env.set("LC_ALL", "");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
    env.set("LC_ALL", "fr_CA.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
    EXPECT_STREQ(Application::LanguageName(SystemLanguage::Chinese), "Chinese");
}

TEST(ApplicationTest, DataFolderFollowsXdgThenHomeAndIsCreated) {
    test::TempDir dir;
    EnvGuard env;
    // An empty path removes the override and lets the environment decide again.
    Application::SetPersistentDataPath("");
    env.set("XDG_DATA_HOME", dir.file("xdg").c_str());
    EXPECT_EQ(Application::persistentDataPath(), dir.file("xdg/velmora"));
    // Nothing in the test makes this folder, so asking for the path has to create it.
    EXPECT_TRUE(FileSystem::Exists(dir.file("xdg/velmora")));
    // A relative XDG value is skipped rather than resolved against the working directory, and the
    // lookup falls through to HOME.
    env.set("XDG_DATA_HOME", "relative/ignored");
    env.set("HOME", dir.file("home").c_str());
    EXPECT_EQ(Application::persistentDataPath(), dir.file("home/.local/share/velmora"));
    // The override beats both variables, which are still set, and is used as given, with no
    // "velmora" added.
    Application::SetPersistentDataPath(dir.file("chosen"));
    EXPECT_EQ(Application::persistentDataPath(), dir.file("chosen"));
    EXPECT_TRUE(FileSystem::Exists(dir.file("chosen")));
    Application::SetPersistentDataPath("");
}

// Files the game can make again live apart from the player's data, so clearing one never touches the other.
TEST(ApplicationTest, CacheFolderFollowsXdgThenHomeAndNotTheDataFolder) {
    test::TempDir dir;
    EnvGuard env;
    Application::SetTemporaryCachePath("");
    // The data folder has its own override here, so a cache path derived from it would show up as
    // a wrong prefix below.
    Application::SetPersistentDataPath(dir.file("data"));
    env.set("XDG_CACHE_HOME", dir.file("xdg").c_str());
    EXPECT_EQ(Application::temporaryCachePath(), dir.file("xdg/velmora"));
    env.set("XDG_CACHE_HOME", "relative/ignored");
    env.set("HOME", dir.file("home").c_str());
    EXPECT_EQ(Application::temporaryCachePath(), dir.file("home/.cache/velmora"));
    Application::SetTemporaryCachePath(dir.file("chosen"));
    EXPECT_EQ(Application::temporaryCachePath(), dir.file("chosen"));
    Application::SetTemporaryCachePath("");
    Application::SetPersistentDataPath("");
}

TEST(ApplicationTest, PlatformSettingMakesTheDesktopActAsAPhone) {
    test::TempDir dir;
    Application::SetPersistentDataPath(dir.path());
    InstallSettings::Reload();
    const std::pair<const char*, RuntimePlatform> cases[] = {
        {"desktop", RuntimePlatform::Desktop}, {"android", RuntimePlatform::Android},
        {"iPhone", RuntimePlatform::IPhone},   {"toaster", RuntimePlatform::Desktop},
    };
    // Each setting takes effect without a Reload in between, and an unknown name such as "toaster"
    // falls back to Desktop.
    for (const auto& [setting, platform] : cases) {
        InstallSettings::Set("platform", setting);
        EXPECT_EQ(Application::platform(), platform) << setting;
        EXPECT_EQ(Application::isMobilePlatform(), platform != RuntimePlatform::Desktop);
    }
    InstallSettings::Reload();
    EXPECT_EQ(Application::identifier(), "com.velmora.game");
    EXPECT_EQ(Application::version(), VELMORA_VERSION);
    EXPECT_FALSE(Application::deviceModel().empty());
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the text begins with "Linux".
    EXPECT_EQ(Application::operatingSystem().rfind("Linux", 0), 0u);
    Application::SetPersistentDataPath("");
}

TEST(ApplicationTest, QuitOnlyRaisesAFlag) {
    // Cleared before and after, so the result depends on no earlier test and no later one sees a
    // pending quit.
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    Application::ClearQuitRequest();
}

TEST(ApplicationTest, OnlyWebAndMailAddressesAreOpened) {
    // The scheme is matched without regard to case and something must follow it, so "https:" alone
    // is refused. Text starting with a dash could be read as a command-line option, and a line
    // break spoils an otherwise good address.
    const std::pair<const char*, bool> cases[] = {
        {"https://velmora.example/privacy", true}, {"http://velmora.example", true},
        {"HTTPS://velmora.example", true},          {"mailto:support@velmora.example", true},
        {"file:///etc/passwd", false},              {"javascript:alert(1)", false},
        {"-o/tmp/x", false},                        {"--help", false},
        {"https://a.example/\nrm -rf", false},      {"https:", false},
        {"mailto:", false},                         {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(Application::IsOpenableUrl(url), ok) << url;
    EnvGuard env;
    env.set("DISPLAY", nullptr);
    EXPECT_FALSE(Application::OpenURL("https://velmora.example"));  // headless: logged only
    // With a display set, the false result has to come from the address check and not from the
    // missing display.
    env.set("DISPLAY", ":0");
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
}

}  // namespace
}  // namespace engine
