/*
 * Gives a test its own temporary data folder, points the application and the install settings at
 * it for as long as the object lives, and deletes it afterwards.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/InstallSettings.h"

namespace sdk_test {

/// A fresh data folder for one test; settings made by Set are dropped afterwards.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-sdk-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so it needs the string's writable buffer.
        path_ = mkdtemp(pattern.data());
        engine::Application::SetPersistentDataPath(path_);
        engine::InstallSettings::Reload();
    }
    ~TempDataDir() {
        engine::Application::SetPersistentDataPath("");
        engine::InstallSettings::Reload();
        // With an error code, remove_all reports a failed deletion without throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time.
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace sdk_test
