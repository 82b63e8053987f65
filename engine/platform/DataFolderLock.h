#pragma once
#include <string>

namespace engine {

/// Keeps the data folder to one running copy of the game: two copies writing one save and one preferences
/// store would each overwrite what the other wrote. The lock is an advisory lock on "velmora.lock" in the
/// folder; the system drops it when the process ends, however it ends.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "velmora.lock";

    enum class Result { Held, InUse, Unavailable };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Held: this process has the folder. InUse: another process has it (`detail` names it when it can).
    /// Unavailable: the lock file cannot be made (a read-only folder; `detail` says why).
    Result Acquire(const std::string& folder, std::string& detail);
    void Release();

private:
    int fd_ = -1;
};

}  // namespace engine
