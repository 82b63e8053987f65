#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

/// Whole-file writes done in order on one worker thread. Every write of a file that is also written in the
/// background goes through here, so an older text can never land after a newer one.
class FileWriteQueue {
public:
    /// ok, and the error text when not ok. Runs on the main thread (MainThreadQueue).
    using Completion = std::function<void(bool ok, const std::string& error)>;

    FileWriteQueue();
    ~FileWriteQueue();
    FileWriteQueue(const FileWriteQueue&) = delete;
    FileWriteQueue& operator=(const FileWriteQueue&) = delete;

    /// The text is written with FileSystem::WriteAllText after every write enqueued before it. After
    /// Shutdown() the write is done at once on the calling thread, and a failure is logged, not completed.
    /// A failed write is tried kAttempts times before it counts as failed.
    void Enqueue(std::string path, std::string text, Completion completion = {});
    /// Queues the write and waits for it; throws std::runtime_error with the reason when it fails.
    void WriteNow(std::string path, std::string text);
    /// Waits until every queued write is done.
    void Flush();
    /// Finishes the queued writes and joins the worker. Completions not yet posted are dropped.
    void Shutdown();

    /// The process's queue; call Shutdown() on it before exit.
    static FileWriteQueue& Global();

    static constexpr int kAttempts = 3;
    static constexpr std::chrono::milliseconds kRetryDelay{100};

private:
    struct Job {
        std::string path;
        std::string text;
        Completion completion;
        std::function<void(bool, const std::string&)> direct;
    };
    void run();
    static bool perform(Job& job, std::string& error);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
