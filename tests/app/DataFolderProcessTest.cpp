// The velmora executable run as a player or a test script runs it: one copy per data folder, hostile settings
// and command lines refused with a clear line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this variable; Game copies the child's environment
// from it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A file that cannot be opened reads as empty text, so a check for expected content then fails
// instead of throwing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A fresh folder, removed with everything in it.
struct Folder {
    Folder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "velmora-app-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

/// The game started with these arguments, its output going to a file.
class Game {
public:
    Game(const std::vector<std::string>& args, const std::string& output) {
        std::vector<std::string> argv{std::string(VELMORA_BINARY_DIR) + "/velmora"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        // The pointers are collected only once argv is complete; adding an argument afterwards
        // could move the strings and leave them dangling.
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Order matters: standard output is opened on the file first, then standard error is made
        // a duplicate of it, so both end up in one file.
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // OpenAL Soft's null driver lets the game run without a sound device. An inherited setting
        // of the same name is left out below, so the child sees just this one.
        std::vector<std::string> env{"ALSOFT_DRIVERS=null"};
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("ALSOFT_DRIVERS=", 0) != 0) env.emplace_back(*e);
        std::vector<char*> rawEnv;
        for (auto& e : env) rawEnv.push_back(e.data());
        rawEnv.push_back(nullptr);
        // After a failed start pid_ is -1, which makes Wait() return -1 and the destructor do
        // nothing.
        if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), rawEnv.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game() {
        // A test that stops early at a failed ASSERT still leaves no game running and no zombie
        // behind.
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    /// The exit status, or -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
        // Once the child is reaped its pid may be given to another process, so the destructor must
        // not signal it any more.
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
};

int run(const std::vector<std::string>& args, const std::string& output) {
    Game game(args, output);
    return game.Wait();
}

TEST(DataFolderProcessTest, ASecondCopyOnTheSameFolderSaysSoAndLeavesTheFirstCopysFilesAlone) {
    Folder data, logs;
    // A million frames keep the first copy busy while the second one tries the folder. It is
    // declared after the folders, so it is killed before they are deleted.
    Game first({"--headless", "--scene", "Bootstrap", "--frames", "1000000", "--data-dir", data.path}, logs.file("first.txt"));
    ASSERT_TRUE(first.started());
    // The start-up scene makes the save and the settings store.
    for (int i = 0; i < 600 && !(fs::exists(data.file("data")) && fs::exists(data.file("prefs.db"))); ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(data.file("data"))) << readFile(logs.file("first.txt"));
    // A file can exist before its contents are complete, so the first copy gets a moment to settle
    // before the save is recorded.
    std::this_thread::sleep_for(300ms);
    const std::string save = readFile(data.file("data"));
    const auto saveTime = fs::last_write_time(data.file("data"));
    const auto filesBefore = std::distance(fs::directory_iterator(data.path), fs::directory_iterator());

    EXPECT_EQ(run({"--headless", "--frames", "30", "--data-dir", data.path}, logs.file("second.txt")), 1);
    const std::string said = readFile(logs.file("second.txt"));
    EXPECT_NE(said.find("is in use by another copy of Velmora"), std::string::npos) << said;
    EXPECT_EQ(readFile(data.file("data")), save);
    // The time catches a rewrite with identical bytes, which the content comparison above would
    // miss; the entry count below catches added files.
    EXPECT_EQ(fs::last_write_time(data.file("data")), saveTime);
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path), fs::directory_iterator()), filesBefore);
}

TEST(DataFolderProcessTest, ATimeLimitThatIsNoNumberOfSecondsIsAClearError) {
    Folder logs;
    // Covers a value that is not a number, infinity, a finite but enormous number, a negative,
    // zero and a plain word. The output file is truncated at each start, so a pass reads only its
    // own message.
    for (const char* limit : {"nan", "inf", "1e300", "-5", "0", "soon"}) {
        EXPECT_NE(run({"--headless", "--track", "01-tutorial", "--time-limit", limit}, logs.file("out.txt")), 0) << limit;
        const std::string said = readFile(logs.file("out.txt"));
        EXPECT_NE(said.find("must be a number of seconds above 0"), std::string::npos) << limit << ": " << said;
        EXPECT_EQ(said.find("race level"), std::string::npos) << said;
    }
}

TEST(DataFolderProcessTest, TheGameStartsWithASettingsFileNestedThirtyThousandDeep) {
    Folder data, logs;
    {
        std::ofstream settings(data.file("settings.json"));
        settings << "{\"a\":";
        for (int i = 0; i < 30000; ++i) settings << "[";
        for (int i = 0; i < 30000; ++i) settings << "]";
        settings << "}";
    }
    EXPECT_EQ(run({"--headless", "--scene", "Bootstrap", "--frames", "30", "--data-dir", data.path}, logs.file("out.txt")), 0);
    // The two messages together show that the settings file was rejected and that the run still
    // went through all its frames.
    const std::string said = readFile(logs.file("out.txt"));
    EXPECT_NE(said.find("Install settings file ignored (JSON text nests deeper than"), std::string::npos) << said;
    EXPECT_NE(said.find("Headless run finished after 30 frames"), std::string::npos) << said;
}

TEST(DataFolderProcessTest, AHeadlessRaceOnAFreshFolderKeepsTheSaveItMade) {
    Folder data, logs;
    EXPECT_EQ(run({"--headless", "--track", "01-tutorial", "--laps", "1", "--time-limit", "4", "--data-dir", data.path},
                  logs.file("out.txt")),
              0);
    const std::string said = readFile(logs.file("out.txt"));
    // The save must survive the run that created it: no clearing is logged, and the file on disk
    // holds the version text. A missing save reads as empty and fails the second check.
    EXPECT_EQ(said.find("PLAYER DATA CLEARED"), std::string::npos) << said;
    EXPECT_NE(readFile(data.file("data")).find("\"version\":\"1.1\""), std::string::npos) << said;
}

}  // namespace
