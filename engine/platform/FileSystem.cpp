/*
 * Reads and replaces whole files, and builds paths under the player's data folder. A write goes to
 * a temporary file, is flushed, and is then renamed over the target, so a reader sees either the
 * old text or the new. Failed system calls mostly become std::system_error carrying errno, while a
 * missing file is an ordinary result for reading and deleting.
 */
#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw std::system_error(err, std::generic_category(), what + " " + path);
}

// Owns one descriptor and closes it on every way out, exceptions included. release() hands it over
// and leaves -1, so the destructor does not close it twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// "a.txt" gives ".", "/a.txt" gives "/", and "/d/a.txt" gives "/d".
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Held for a whole write, whatever the path: two writers of one file would share its temporary
// name.
std::mutex writeMutex;

// Only the player's data folder is made again when it has gone; any other missing folder is the caller's error.
bool insideDataFolder(const std::string& folder) {
    const std::string data = Application::persistentDataPath();
    // The '/' test keeps a sibling out: with data folder "/d/velmora", "/d/velmora2" shares the
    // prefix but is not inside. The size test comes first so the index is in range.
    return folder == data || (folder.size() > data.size() && folder.compare(0, data.size(), data) == 0 &&
                              folder[data.size()] == '/');
}

}  // namespace

std::optional<std::string> FileSystem::ReadAllText(const std::string& path, std::size_t maxBytes) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("cannot open", path, errno);
    }
    auto tooLong = [&] {
        throw std::length_error(path + " is longer than " + std::to_string(maxBytes) + " bytes; not read");
    };
    struct stat st{};
    // Refuses a large file before reading it. The size is only a hint, as a file may grow or
    // report 0, so the loop checks again.
    if (::fstat(fd.get(), &st) == 0 && st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes) tooLong();
    std::string out;
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot read", path, errno);
        }
        if (n == 0) break;
        // out never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 10 and 8
        // bytes held, a read of 3 is more than the 2 left and throws.
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) tooLong();
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

void FileSystem::WriteAllText(const std::string& path, std::string_view text) {
    // One fixed temporary name per file, so a crash leaves at most one stale copy, which the next write reuses.
    std::lock_guard lock(writeMutex);
    const std::string temp = path + ".tmp";
    int raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (raw < 0 && errno == ENOENT && insideDataFolder(parentOf(path))) {
        std::error_code ec;
        std::filesystem::create_directories(parentOf(path), ec);
        if (!ec) {
            Log::Warning("The folder " + parentOf(path) + " had gone; made again");
            raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        } else {
            // Puts back the reason the open failed, since the folder calls may have changed errno.
            errno = ENOENT;
        }
    }
    if (raw < 0) fail("cannot create", temp, errno);
    Fd fd(raw);
    auto abandon = [&](const char* what) {
        // Saved first, because close and unlink may overwrite the errno that is to be reported.
        const int err = errno;
        ::close(fd.release());
        ::unlink(temp.c_str());
        fail(what, path, err);
    };
    std::size_t done = 0;
    // write may take fewer bytes than asked, so done marks where the next call resumes.
    while (done < text.size()) {
        const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename makes it the file, or a power cut could leave it empty.
    if (::fsync(fd.get()) != 0) abandon("cannot flush");
    // Closed by hand because close can still report a write error, which the destructor would
    // drop.
    if (::close(fd.release()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        fail("cannot close", path, err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        fail("cannot replace", path, err);
    }
    Fd dir(::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());  // makes the rename itself durable; best effort
}

bool FileSystem::Exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

bool FileSystem::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    fail("cannot delete", path, errno);
}

// Tries base, then base.1, base.2 and so on up to kMaxSetAside - 1; an empty result means all are
// taken. It only looks and reserves nothing.
std::string FileSystem::FreeSetAsideName(const std::string& base) {
    if (!Exists(base)) return base;
    for (int i = 1; i < kMaxSetAside; ++i) {
        std::string name = base + "." + std::to_string(i);
        if (!Exists(name)) return name;
    }
    return {};
}

void FileSystem::CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) fail("cannot create folder", path, ec.value());
}

std::string FileSystem::DataPath(std::string_view relative) {
    const std::filesystem::path rel(relative);
    if (relative.empty() || rel.is_absolute()) throw std::invalid_argument("not a data file name: " + std::string(relative));
    // Compares whole path parts, so "a/../b" is refused while "a..b" is accepted.
    for (const auto& part : rel) {
        if (part == "..") throw std::invalid_argument("not a data file name: " + std::string(relative));
    }
    return Application::persistentDataPath() + "/" + std::string(relative);
}

}  // namespace engine
