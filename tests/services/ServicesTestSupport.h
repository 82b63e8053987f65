#pragma once
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/InstallSettings.h"
#include "engine/platform/Preferences.h"

namespace services_test {

/// A fresh data folder (settings, preferences, stand-in files) for one test; settings made by Set are dropped.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-services-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        engine::Application::SetPersistentDataPath(path_);
        engine::InstallSettings::Reload();
        engine::Preferences::Open(path_ + "/prefs.db");
    }
    ~TempDataDir() {
        engine::Preferences::Close();
        engine::Application::SetPersistentDataPath("");
        engine::InstallSettings::Reload();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// Runs frames (with a little wall time for worker threads) until the condition holds; false after ~10 s.
inline bool PumpUntil(engine::Engine& engine, const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        engine.Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace services_test
