#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempDir.h"
#include "engine/platform/DataFolderLock.h"

namespace engine {
namespace {

TEST(DataFolderLockTest, OneHolderPerFolderUntilItLetsGo) {
    test::TempDir dir;
    test::TempDir other;
    DataFolderLock first;
    std::string detail;
    ASSERT_EQ(first.Acquire(dir.path(), detail), DataFolderLock::Result::Held);

    // Another process on the same folder is turned away and told who holds it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock second;
        std::string why;
        const auto result = second.Acquire(dir.path(), why);
        const bool named = why == "process " + std::to_string(getppid());
        DataFolderLock elsewhere;
        const auto free = elsewhere.Acquire(other.path(), why);
        _exit(result == DataFolderLock::Result::InUse && named && free == DataFolderLock::Result::Held ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Within one process a second lock on the same folder is refused too.
    DataFolderLock again;
    EXPECT_EQ(again.Acquire(dir.path(), detail), DataFolderLock::Result::InUse);
    first.Release();
    EXPECT_EQ(again.Acquire(dir.path(), detail), DataFolderLock::Result::Held);

    EXPECT_EQ(again.Acquire(dir.file("no/such/folder"), detail), DataFolderLock::Result::Unavailable);
    EXPECT_NE(detail.find("no/such/folder"), std::string::npos) << detail;
}

}  // namespace
}  // namespace engine
