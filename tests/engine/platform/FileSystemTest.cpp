/*
 * Exercises whole-file reads and writes, and a queue that takes writes and reports their outcome
 * later, on real files in temporary folders. Queued bytes are on disk once the queue is flushed,
 * shut down or destroyed, but their callbacks wait until MainThreadQueue::Drain runs them. Tests
 * that need the persistent data path set it first and clear it at the end, because it is shared by
 * the whole process.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "TempDir.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriteQueue.h"

namespace engine {
namespace {

// Counts the entries directly inside the folder, hidden ones included, so a leftover temporary
// file shows up whatever its name.
int filesIn(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(FileSystemTest, ReadsAndReplacesWholeFiles) {
    test::TempDir dir;
    const std::string path = dir.file("data");
    // A missing file is an ordinary answer, an empty optional, while a path that exists but cannot
    // be read as a file throws, as the last check shows.
    EXPECT_EQ(FileSystem::ReadAllText(path), std::nullopt);
    EXPECT_FALSE(FileSystem::Exists(path));
    FileSystem::WriteAllText(path, "first, longer text");
    // The length is passed because the text holds a zero byte; a plain literal would stop after
    // "sec". It is also shorter than the first text, so a write that failed to drop the old tail
    // would be noticed.
    FileSystem::WriteAllText(path, std::string("sec\0nd", 6));
    EXPECT_EQ(FileSystem::ReadAllText(path), std::string("sec\0nd", 6));
    EXPECT_EQ(filesIn(dir.path()), 1);  // no temporary file left behind
    // The result tells whether a file was removed, so deleting a second time gives false and does
    // not throw.
    EXPECT_TRUE(FileSystem::Delete(path));
    EXPECT_FALSE(FileSystem::Delete(path));
    FileSystem::WriteAllText(dir.file("plain"), "a file, not a folder");
    EXPECT_THROW(FileSystem::WriteAllText(dir.file("plain/inside"), "x"), std::system_error);
    EXPECT_THROW(FileSystem::ReadAllText(dir.path()), std::system_error);  // a folder is not a file
}

TEST(FileSystemTest, AWriteMakesTheDataFolderAgainWhenItHasGone) {
    test::TempDir dir;
    const std::string folder = dir.file("velmora");
    // Only folders under the persistent data path are made again by a write, so the path has to be
    // set before the folder is removed.
    Application::SetPersistentDataPath(folder);
    FileSystem::CreateDirectories(folder + "/shots");
    std::filesystem::remove_all(folder);
    FileSystem::WriteAllText(folder + "/data", "saved");
    FileSystem::WriteAllText(folder + "/shots/a.png", "picture");
    EXPECT_EQ(FileSystem::ReadAllText(folder + "/data"), "saved");
    EXPECT_EQ(FileSystem::ReadAllText(folder + "/shots/a.png"), "picture");
    // A missing folder elsewhere is not made: it is the caller's mistake.
    EXPECT_THROW(FileSystem::WriteAllText(dir.file("elsewhere/data"), "x"), std::system_error);
    Application::SetPersistentDataPath("");
}

TEST(FileSystemTest, AFileLongerThanTheReaderAcceptsIsNotRead) {
    test::TempDir dir;
    FileSystem::WriteAllText(dir.file("data"), std::string(1000, 'x'));
    // The limit is inclusive: 1000 bytes pass with a limit of 1000. With 999 the read throws and
    // does not hand back a shortened text.
    EXPECT_EQ(FileSystem::ReadAllText(dir.file("data"), 1000)->size(), 1000u);
    EXPECT_THROW(FileSystem::ReadAllText(dir.file("data"), 999), std::length_error);
}

TEST(FileSystemTest, SetAsideNamesNeverReplaceAnEarlierOne) {
    test::TempDir dir;
    const std::string base = dir.file("data.bad");
    EXPECT_EQ(FileSystem::FreeSetAsideName(base), base);
    FileSystem::WriteAllText(base, "first");
    EXPECT_EQ(FileSystem::FreeSetAsideName(base), base + ".1");
    FileSystem::WriteAllText(base + ".1", "second");
    // Leaves a gap at ".2". The first free number is taken, not the one after the highest, so the
    // answer is ".2" and not ".4".
    FileSystem::WriteAllText(base + ".3", "fourth");
    EXPECT_EQ(FileSystem::FreeSetAsideName(base), base + ".2");
}

TEST(FileSystemTest, DataPathStaysInsideTheDataFolder) {
    test::TempDir dir;
    Application::SetPersistentDataPath(dir.path());
    EXPECT_EQ(FileSystem::DataPath("data"), dir.file("data"));
    EXPECT_EQ(FileSystem::DataPath("shots/a.png"), dir.file("shots/a.png"));
    // The last entry starts inside the folder but climbs out: "shots/.." is back at the data
    // folder and the next ".." is above it.
    for (const char* bad : {"", "/etc/passwd", "../data", "shots/../../x"}) {
        EXPECT_THROW(FileSystem::DataPath(bad), std::invalid_argument) << bad;
    }
    Application::SetPersistentDataPath("");
}

TEST(FileSystemTest, AKilledWriterLeavesTheOldOrTheNewTextWhole) {
    test::TempDir dir;
    const std::string path = dir.file("data");
    // The two texts differ in both letter and length, 1 MiB against 3 MiB, so a cut-off or mixed
    // file equals neither.
    const std::string older(1 << 20, 'o');
    const std::string newer(3 << 20, 'n');
    FileSystem::WriteAllText(path, older);
    // A fixed seed repeats the same series of delays, though where in a write each kill lands
    // still depends on scheduling.
    std::mt19937 random(1234);
    int sawNewer = 0;
    for (int round = 0; round < 50; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes until it is killed and so never returns into the test framework.
            // Its first write is the newer text, as 0 is even.
            for (int i = 0;; ++i) FileSystem::WriteAllText(path, i % 2 ? older : newer);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to be gone ensures that nothing is still writing when the file is
        // read.
        waitpid(child, &status, 0);
        const auto text = FileSystem::ReadAllText(path);
        ASSERT_TRUE(text.has_value()) << "round " << round;
        ASSERT_TRUE(*text == older || *text == newer) << "round " << round << ": " << text->size() << " bytes";
        sawNewer += *text == newer;
    }
    // Recorded and not asserted, because the count depends on timing.
    RecordProperty("rounds_ending_with_newer", sawNewer);
    EXPECT_LE(filesIn(dir.path()), 2);  // the file and at most one unfinished temporary copy
}

TEST(FileWriteQueueTest, WritesInOrderAndCompletesOnTheMainThread) {
    test::TempDir dir;
    FileWriteQueue queue;
    std::vector<int> completed;
    for (int i = 0; i < 100; ++i) {
        // Odd numbers go to "a" and even ones to "b", so the last texts are 99 and 98. The
        // callbacks run inside Drain on this thread, so the vector needs no lock.
        queue.Enqueue(dir.file(i % 2 ? "a" : "b"), std::to_string(i), [&completed, i](bool ok, const std::string&) {
            EXPECT_TRUE(ok);
            completed.push_back(i);
        });
    }
    queue.Flush();
    EXPECT_EQ(FileSystem::ReadAllText(dir.file("a")), "99");
    EXPECT_EQ(FileSystem::ReadAllText(dir.file("b")), "98");
    EXPECT_TRUE(completed.empty());  // nothing runs until the main thread drains
    MainThreadQueue::Drain();
    ASSERT_EQ(completed.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(completed[static_cast<std::size_t>(i)], i);
}

TEST(FileWriteQueueTest, ReportsFailuresAndSynchronousWritesKeepTheOrder) {
    test::TempDir dir;
    FileWriteQueue queue;
    std::string failure;
    // A folder that is a file cannot be made again.
    FileSystem::WriteAllText(dir.file("missing"), "a file");
    queue.Enqueue(dir.file("missing/data"), "x", [&failure](bool ok, const std::string& error) {
        EXPECT_FALSE(ok);
        failure = error;
    });
    // Large writes build up a backlog. If the synchronous write below overtook it, a queued text,
    // at the latest the one of letter 't', would replace "sync".
    for (int i = 0; i < 20; ++i) queue.Enqueue(dir.file("data"), std::string(100000, static_cast<char>('a' + i)));
    queue.WriteNow(dir.file("data"), "sync");
    EXPECT_EQ(FileSystem::ReadAllText(dir.file("data")), "sync");
    // The synchronous call throws its failure at the caller, where a queued write hands it to the
    // callback.
    EXPECT_THROW(queue.WriteNow(dir.file("missing/data"), "x"), std::runtime_error);
    queue.Flush();
    MainThreadQueue::Drain();
    EXPECT_NE(failure.find("missing/data"), std::string::npos) << failure;
}

TEST(FileWriteQueueTest, ShutdownFinishesQueuedWritesAndLaterWritesAreDoneAtOnce) {
    test::TempDir dir;
    {
        FileWriteQueue queue;
        for (int i = 0; i < 20; ++i) queue.Enqueue(dir.file("data"), std::to_string(i));
    }  // destroyed with writes pending
    EXPECT_EQ(FileSystem::ReadAllText(dir.file("data")), "19");
    FileWriteQueue queue;
    queue.Shutdown();
    // After Shutdown the write is finished before Enqueue returns, so no Flush is needed before
    // reading.
    queue.Enqueue(dir.file("data"), "after");
    EXPECT_EQ(FileSystem::ReadAllText(dir.file("data")), "after");
}

}  // namespace
}  // namespace engine
