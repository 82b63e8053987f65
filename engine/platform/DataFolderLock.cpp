/*
 * Holds a non-blocking exclusive flock on a file in the folder for as long as the descriptor stays
 * open, and stores the holder's process id there for a refused copy to report.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& detail) {
    // flock belongs to the open file, so a second descriptor on the same folder would conflict
    // with our own lock.
    Release();
    const std::string path = folder + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        detail = path + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close can change errno.
        const int err = errno;
        if (err != EWOULDBLOCK) {
            ::close(fd);
            detail = path + ": " + std::strerror(err);
            return Result::Unavailable;
        }
        // The holder wrote its process id when it took the lock.
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        detail.clear();
        if (n > 0) {
            std::string pid(buf, static_cast<std::size_t>(n));
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            if (!pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos) detail = "process " + pid;
        }
        return Result::InUse;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncated only once locked: "678\n" written over "12345\n" would otherwise leave "678\n5\n".
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    // Makes a repeated Release, such as the destructor's, do nothing.
    fd_ = -1;
}

}  // namespace engine
