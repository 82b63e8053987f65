/*
 * Exercises the layered lookup of install settings: a value given to Set beats the environment
 * variable, which beats settings.json, which beats the caller's default. The fixture points the
 * persistent data path at a temporary folder, and writeSettings puts a file there and reloads.
 * Settings, environment and data path are shared by the whole process, so the teardown puts them
 * back. Later tests load broken, very deep and secret-bearing files and check the captured log as
 * well as the values.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/InstallSettings.h"

namespace engine {
namespace {

class InstallSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Application::SetPersistentDataPath(dir.path()); }
    // The file is deleted before Reload, while the data path still names the temporary folder, so
    // the reload drops both the file's values and those given to Set. Only then is the path
    // cleared.
    void TearDown() override {
        unsetenv("VELMORA_BACKEND_URL");
        FileSystem::Delete(dir.file("settings.json"));
        InstallSettings::Reload();
        Application::SetPersistentDataPath("");
    }
    void writeSettings(const std::string& text) {
        FileSystem::WriteAllText(dir.file("settings.json"), text);
        InstallSettings::Reload();
    }
    test::TempDir dir;
};

TEST_F(InstallSettingsTest, ReadsTheFileWithEnvironmentAndSetOverrides) {
    // A nested object and a dotted key end up as the same kind of name: "url" inside "backend" is
    // read as backend.url, just as geo.url is.
    writeSettings(R"({"backend": {"url": "https://file.example", "key": "s3cret"}, "geo.url": "https://geo.example",
                      "ads.seconds": 3, "ads.fill": 0.5, "ads.enabled": true, "platform": "android"})");
    EXPECT_EQ(InstallSettings::Get("backend.url"), "https://file.example");
    EXPECT_EQ(InstallSettings::Get("geo.url"), "https://geo.example");
    EXPECT_EQ(InstallSettings::GetInt("ads.seconds", 0), 3);
    EXPECT_EQ(InstallSettings::GetFloat("ads.fill", 0), 0.5f);
    EXPECT_TRUE(InstallSettings::GetBool("ads.enabled", false));
    EXPECT_EQ(InstallSettings::Get("store.id", "none"), "none");
    EXPECT_FALSE(InstallSettings::Has("store.id"));
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);

    EXPECT_EQ(InstallSettings::EnvironmentName("backend.url"), "VELMORA_BACKEND_URL");
    setenv("VELMORA_BACKEND_URL", "https://env.example", 1);
    EXPECT_EQ(InstallSettings::Get("backend.url"), "https://env.example");
    InstallSettings::Set("backend.url", "https://set.example");
    EXPECT_EQ(InstallSettings::Get("backend.url"), "https://set.example");
    // Reload forgets the value from Set but not the environment, so the variable shows through
    // again.
    InstallSettings::Reload();
    EXPECT_EQ(InstallSettings::Get("backend.url"), "https://env.example");
}

TEST_F(InstallSettingsTest, BadValuesGiveTheDefault) {
    writeSettings(R"({"n": "12x", "f": "fast", "b": "perhaps", "n2": " 5"})");
    // The whole text must be a number. Reading only the digits would give 12 here and 5 for " 5",
    // both different from the default 4.
    EXPECT_EQ(InstallSettings::GetInt("n", 4), 4);
    EXPECT_EQ(InstallSettings::GetInt("n2", 4), 4);
    EXPECT_EQ(InstallSettings::GetFloat("f", 1.5f), 1.5f);
    EXPECT_TRUE(InstallSettings::GetBool("b", true));
    LogCapture log;
    writeSettings("{ not json");
    EXPECT_TRUE(log.contains("not a JSON object", LogLevel::Error));
    // "n" was present in the previous file, so getting the default shows that a broken file clears
    // the old values.
    EXPECT_EQ(InstallSettings::Get("n", "gone"), "gone");
}

TEST_F(InstallSettingsTest, AFileNestedTooDeepIsRefusedWithOneLine) {
    // Objects and arrays 30,000 deep once overflowed the stack while the file was flattened.
    for (const char* open : {"{\"a\":", "["}) {
        // geo.url is valid and comes first, so reading it as unset below proves that the file is
        // refused as a whole.
        std::string text = R"({"geo.url": "https://geo.example", "deep": )";
        for (int i = 0; i < 30000; ++i) text += open;
        text += "1";
        for (int i = 0; i < 30000; ++i) text += open[0] == '{' ? "}" : "]";
        text += "}";
        LogCapture log;
        writeSettings(text);
        EXPECT_EQ(InstallSettings::Get("geo.url", "unset"), "unset") << open;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << open;
        EXPECT_TRUE(log.contains("nests deeper than", LogLevel::Error)) << open;
    }
}

TEST_F(InstallSettingsTest, SecretValuesNeverReachTheLog) {
    LogCapture log;
    writeSettings(R"({"backend": {"key": "s3cret-1"}, "store.apiToken": "s3cret-2", "x.password": "s3cret-3"})");
    EXPECT_TRUE(InstallSettings::IsSecret("backend.key"));
    EXPECT_TRUE(InstallSettings::IsSecret("store.apiToken"));
    EXPECT_FALSE(InstallSettings::IsSecret("backend.url"));
    InstallSettings::MarkSecret("ads.appId");
    EXPECT_TRUE(InstallSettings::IsSecret("ads.appId"));
    InstallSettings::Set("ads.appId", "s3cret-4");
    for (const char* key : {"backend.key", "store.apiToken", "x.password", "ads.appId"}) {
        EXPECT_EQ(InstallSettings::LoggableValue(key), "<hidden>");
        InstallSettings::GetInt(key, 0);  // not a number: warns
    }
    // The text breaks right after a secret, where an error message quoting its surroundings would
    // leak it.
    writeSettings(R"({"backend": {"key": "s3cret-5"}, oops)");
    EXPECT_GE(log.count(LogLevel::Warning), 4);
    for (const auto& line : log.messages()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    EXPECT_EQ(InstallSettings::Get("backend.key"), "");
}

}  // namespace
}  // namespace engine
