/*
 * Checks the SQLite preference store and the static Preferences facade. The tests write through
 * one store, let it close, and open the same path again so that the values must come from disk.
 * Around that they damage, lock, copy or delete the file, or end the writing process, and check
 * what survives and what isNewStore reports. The facade keeps its open store between calls, so its
 * test has to close it explicitly.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {
namespace {

TEST(PreferencesStoreTest, KeepsTypedValuesAndGivesTheDefaultForAnotherKind) {
    test::TempDir dir;
    {
        // The inner scope closes this store before the second one opens the file.
        PreferencesStore store;
        ASSERT_TRUE(store.Open(dir.file("prefs.db")));
        EXPECT_TRUE(store.SetInt("bundle", 58));
        EXPECT_TRUE(store.SetFloat("volume", 0.1f));
        EXPECT_TRUE(store.SetString("data", "{\"coins\":75}"));
        // A key full of SQL must be kept as plain text; the reads below also need the prefs table
        // to be intact.
        EXPECT_TRUE(store.SetString("quote'; DROP TABLE prefs; --", "x"));
        store.SetInt("flag", 1);
        // A key holds one value of one kind, so the string replaces the integer and GetInt("flag")
        // later gives its default.
        store.SetString("flag", "replaced by a string");
    }
    PreferencesStore store;
    ASSERT_TRUE(store.Open(dir.file("prefs.db")));
    EXPECT_FALSE(store.isNewStore());
    EXPECT_EQ(store.GetInt("bundle", 0), 58);
    EXPECT_EQ(store.GetFloat("volume", 0), 0.1f);
    EXPECT_EQ(store.GetString("data", ""), "{\"coins\":75}");
    EXPECT_EQ(store.GetString("quote'; DROP TABLE prefs; --", ""), "x");

    // Another kind, or no key at all, reads as the default.
    EXPECT_EQ(store.GetString("bundle", "dflt"), "dflt");
    // Numbers are not converted between kinds: the stored 58 is not returned as 58.0.
    EXPECT_EQ(store.GetFloat("bundle", -1), -1.0f);
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetInt("data", -1), -1);
    EXPECT_EQ(store.GetInt("flag", -1), -1);
    EXPECT_EQ(store.GetString("flag", ""), "replaced by a string");
    EXPECT_EQ(store.GetInt("absent", 7), 7);
    EXPECT_TRUE(store.HasKey("volume"));
    EXPECT_FALSE(store.HasKey("absent"));

    store.DeleteKey("bundle");
    EXPECT_FALSE(store.HasKey("bundle"));
    EXPECT_TRUE(store.HasKey("data"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("data"));
}

TEST(PreferencesStoreTest, OnlyAMissingFileMakesANewStore) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        PreferencesStore store;
        store.Open(path);
        // The first Open already creates the file, so the second store is not new even though no
        // value was ever written.
        EXPECT_TRUE(store.isNewStore());
    }
    PreferencesStore store;
    store.Open(path);
    EXPECT_FALSE(store.isNewStore());
}

TEST(PreferencesStoreTest, DamagedFileIsMovedAsideAndTheFreshStoreIsNotNew) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    // The explicit length of 28 keeps the text after the embedded zero byte: 15 + 1 + 12. This one
    // begins as a real SQLite file does, so a look at the first bytes alone would not reveal the
    // damage.
    const std::string garbages[] = {"this is not a database", std::string("SQLite format 3\0garbage page", 28)};
    const std::string asides[] = {path + ".bad", path + ".bad.1"};
    for (int i = 0; i < 2; ++i) {
        const std::string& garbage = garbages[i];
        FileSystem::WriteAllText(path, garbage);
        // SQLite looks for its write-ahead log under this name beside the database, so the fresh
        // store has to work despite the leftover.
        FileSystem::WriteAllText(path + "-wal", "stale log");
        LogCapture log;
        PreferencesStore store;
        EXPECT_TRUE(store.Open(path));
        // Not new, because a file was there: callers can tell lost data from a first run.
        EXPECT_FALSE(store.isNewStore());
        EXPECT_TRUE(log.contains(asides[i], LogLevel::Error));
        // Each damaged file keeps a name of its own; the first is never replaced.
        EXPECT_EQ(FileSystem::ReadAllText(asides[i]), garbage);
        EXPECT_EQ(FileSystem::ReadAllText(asides[0]), garbages[0]);
        EXPECT_TRUE(store.SetInt("coins", 3));
        store.Close();
        EXPECT_TRUE(store.Open(path));
        EXPECT_EQ(store.GetInt("coins", 0), 3);
    }
}

TEST(PreferencesStoreTest, ADatabaseLockedByAnotherProcessIsNotMovedAside) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        PreferencesStore store;
        store.Open(path);
        store.SetInt("coins", 75);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // The exclusive locking mode shuts out readers too, which an exclusive transaction alone does
    // not do in write-ahead mode. The update is never committed, so after the rollback the value
    // is 75 again and not 1.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        PreferencesStore store;
        // A locked file may be perfectly good, so Open must fail and leave it in place instead of
        // starting an empty store.
        EXPECT_FALSE(store.Open(path));
        EXPECT_FALSE(store.isNewStore());
        EXPECT_TRUE(log.contains("in use", LogLevel::Error));
        EXPECT_FALSE(FileSystem::Exists(path + ".bad"));
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("coins", 0), 75);
}

TEST(PreferencesStoreTest, ValuesSurviveAProcessThatDiesRightAfterSave) {
    for (const bool killed : {false, true}) {
        test::TempDir dir;
        const std::string path = dir.file("prefs.db");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The store is opened after the fork because an SQLite connection must not be carried
            // from parent to child.
            PreferencesStore store;
            store.Open(path);
            store.SetString("data", "wallet");
            store.SetInt("bundle", 58);
            store.Save();
            if (killed) raise(SIGKILL);
            // _exit runs no destructors, so the store is never closed in either pass and the
            // parent finds only what was on disk by the end of Save. It also keeps the child from
            // going on into the test runner.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms that the child ended in the intended way, by signal in one pass and by normal
        // exit in the other.
        EXPECT_EQ(killed, WIFSIGNALED(status));
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_FALSE(store.isNewStore());
        EXPECT_EQ(store.GetString("data", ""), "wallet") << (killed ? "killed" : "exited");
        EXPECT_EQ(store.GetInt("bundle", 0), 58);
    }
}

TEST(PreferencesStoreTest, InspectReadsAnyKindAndKeepCopyNeverOverwritesAnEarlierCopy) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetString("data", "{\"_coins\":1234}");
    store.SetInt("bundle", 58);
    EXPECT_FALSE(store.Inspect("absent").exists);
    const auto data = store.Inspect("data");
    EXPECT_TRUE(data.exists);
    // Kind 2 is a string and kind 0 an integer. The text form is filled in for both, so 58 comes
    // back as "58".
    EXPECT_EQ(data.kind, 2);
    EXPECT_EQ(data.text, "{\"_coins\":1234}");
    const auto bundle = store.Inspect("bundle");
    EXPECT_EQ(bundle.kind, 0);
    EXPECT_EQ(bundle.text, "58");

    EXPECT_EQ(store.KeepCopy(), path + ".bad");
    // Changing the value between the two copies shows that the first is a snapshot independent of
    // the open store, and that the second takes the next free name.
    store.SetString("data", "changed");
    EXPECT_EQ(store.KeepCopy(), path + ".bad.1");
    PreferencesStore first, second;
    ASSERT_TRUE(first.Open(path + ".bad"));
    ASSERT_TRUE(second.Open(path + ".bad.1"));
    EXPECT_EQ(first.GetString("data", ""), "{\"_coins\":1234}");
    EXPECT_EQ(second.GetString("data", ""), "changed");
}

TEST(PreferencesStoreTest, AStoreWhoseFileWasRemovedWritesItAgainWhenSaved) {
    test::TempDir dir;
    const std::string folder = dir.file("velmora");
    const std::string path = folder + "/prefs.db";
    PreferencesStore store;
    FileSystem::CreateDirectories(folder);
    ASSERT_TRUE(store.Open(path));
    store.SetString("data", "wallet");
    // On POSIX systems an open file outlives the removal of its name, so the next write can
    // succeed and still be lost. Save has to notice this and recreate both folder and file.
    std::filesystem::remove_all(folder);
    store.SetInt("bundle", 58);
    LogCapture log;
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log.contains("written again", LogLevel::Warning));
    // Written after the rescue, this value is found again only if the store has moved on to the
    // new file.
    store.SetString("after", "yes");
    store.Close();

    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_FALSE(reopened.isNewStore());
    EXPECT_EQ(reopened.GetString("data", ""), "wallet");
    EXPECT_EQ(reopened.GetInt("bundle", 0), 58);
    EXPECT_EQ(reopened.GetString("after", ""), "yes");
}

TEST(PreferencesTest, FacadeOpensTheNamedFile) {
    test::TempDir dir;
    ASSERT_TRUE(Preferences::Open(dir.file("prefs.db")));
    EXPECT_TRUE(Preferences::isNewStore());
    Preferences::SetInt("dailyBonus.index", 2);
    Preferences::SetFloat("f", 2.5f);
    Preferences::SetString("version", "1.0.0");
    Preferences::Save();
    EXPECT_EQ(Preferences::GetInt("dailyBonus.index"), 2);
    EXPECT_EQ(Preferences::GetFloat("f"), 2.5f);
    EXPECT_EQ(Preferences::GetString("version"), "1.0.0");
    // The file is closed and opened again so that the version below is read from disk.
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dir.file("prefs.db")));
    EXPECT_FALSE(Preferences::isNewStore());
    EXPECT_EQ(Preferences::GetString("version", "none"), "1.0.0");
    Preferences::Close();
}

}  // namespace
}  // namespace engine
