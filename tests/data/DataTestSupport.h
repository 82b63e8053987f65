#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/CarManager.h"
#include "data/CompaingControl.h"
#include "data/DataServices.h"
#include "data/GameSaver.h"
#include "data/GlobalSettings.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileWriteQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/RunState.h"

namespace datatest {

namespace fs = std::filesystem;

/// 2026-12-25T14:30:05Z.
inline constexpr std::int64_t kNow = 1798209005;

// Lets the cleanup ask whether the folder was made without calling DataDir, which would make it.
inline bool& DataDirMade() {
    static bool made = false;
    return made;
}

/// One data folder for the whole test program: the save path is fixed on first use.
inline const std::string& DataDir() {
    static const std::string dir = [] {
        DataDirMade() = true;
        std::string tmpl = (fs::temp_directory_path() / "velmora-data-XXXXXX").string();
        // The call replaces the trailing X characters in place, so it needs a writable buffer and
        // returns that same buffer, or null if it fails.
        const char* made = mkdtemp(tmpl.data());
        const std::string path = made != nullptr ? made : tmpl;
        engine::Application::SetPersistentDataPath(path);
        return path;
    }();
    return dir;
}

class DataDirCleanup : public ::testing::Environment {
public:
    void TearDown() override {
        if (!DataDirMade()) return;
        // Queued writes have to finish and the store has to close before the folder goes, or files
        // could still be in use or be written again.
        engine::FileWriteQueue::Global().Flush();
        engine::Preferences::Close();
        std::error_code ec;
        // The error_code overload keeps a failed delete from throwing out of the tear-down.
        fs::remove_all(DataDir(), ec);
    }
};
// An inline variable is initialised once for the whole program, however many files include this
// header, so the environment is registered once. The test framework takes ownership of it.
inline const bool kDataDirCleanup = (::testing::AddGlobalTestEnvironment(new DataDirCleanup), true);

// Returns an empty text if the file can't be opened.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ContentRoot() { return std::string(VELMORA_SOURCE_DIR) + "/content"; }
inline std::string FixtureRoot() { return std::string(VELMORA_FIXTURES) + "/data"; }

/// A clean data folder, a new preferences store, a fixed clock and a fresh run for every test.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string& dir = DataDir();
        (void)GlobalSettings::File_save();
        engine::FileWriteQueue::Global().Flush();
        engine::Preferences::Close();
        // The save, the store and everything set aside beside them, numbered copies included.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && (name.rfind("data", 0) == 0 || name.rfind("prefs.db", 0) == 0))
                fs::remove(entry.path(), ec);
        }
        engine::Preferences::Open(dir + "/prefs.db");
        engine::Clock::SetNowOverride(kNow);
        engine::Resources::SetRoot(ContentRoot());
        engine::AudioSystem::UseNullBackend();
        // Tests that run SetUp again for each of their cases start each case afresh.
        engine::RunState::Reset();
    }

    void TearDown() override {
        engine::FileWriteQueue::Global().Flush();
        engine::Clock::SetNowOverride(std::nullopt);
        engine::Resources::ResetRoot();
        engine::Preferences::Close();
    }

    /// A content folder of its own holding one resource file (name relative to it).
    std::string UseContent(const std::string& file, const std::string& text) {
        // Each call gets a new folder, content-1, content-2 and so on. Nothing from the shipped
        // content is in it, so a test has to copy in whatever else it loads.
        static int count = 0;
        const std::string root = DataDir() + "/content-" + std::to_string(++count);
        WriteFile(root + "/" + file, text);
        engine::Resources::SetRoot(root);
        return root;
    }

    std::string SavePath() const { return GlobalSettings::File_save(); }

    /// The run of the test: it starts fresh, and a world the test makes for a scene belongs to it.
    engine::Engine testRun;
    // Lives as long as the test object, so a test that repeats SetUp in a loop must clear it by
    // hand between rounds.
    engine::LogCapture log;
};

}  // namespace datatest
