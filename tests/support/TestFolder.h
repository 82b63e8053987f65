// A folder of the build tree that belongs to the running test alone, for tests that write files.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

/// `group`/<test name> under the build tree, emptied: ctest runs the tests of a file side by side, so each test
/// gets a folder of its own. Nothing is created; the test makes what it needs.
inline std::filesystem::path EmptyTestFolder(const std::string& group) {
    const std::filesystem::path dir = std::filesystem::path(VELMORA_BINARY_DIR) / group /
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace testsupport
