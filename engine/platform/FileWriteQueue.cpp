#include "engine/platform/FileWriteQueue.h"

#include <future>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/FileSystem.h"

namespace engine {

FileWriteQueue::FileWriteQueue() : worker_([this] { run(); }) {}

FileWriteQueue::~FileWriteQueue() { Shutdown(); }

FileWriteQueue& FileWriteQueue::Global() {
    static FileWriteQueue queue;
    return queue;
}

bool FileWriteQueue::perform(Job& job, std::string& error) {
    // A busy disk or a folder removed under us may pass: the write is tried again before it counts as failed.
    for (int attempt = 1;; ++attempt) {
        try {
            FileSystem::WriteAllText(job.path, job.text);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (attempt >= kAttempts) return false;
        std::this_thread::sleep_for(kRetryDelay * attempt);
    }
}

void FileWriteQueue::Enqueue(std::string path, std::string text, Completion completion) {
    Job job{std::move(path), std::move(text), std::move(completion), {}};
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    std::string error;
    const bool ok = perform(job, error);
    // Nothing drains the main thread's queue once the game shuts down, so a failure is told here.
    if (!ok) Log::Error("Failed to write " + job.path + ": " + error);
}

void FileWriteQueue::WriteNow(std::string path, std::string text) {
    std::promise<std::string> result;
    auto done = result.get_future();
    Job job{std::move(path), std::move(text), {}, [&result](bool ok, const std::string& error) {
                // An empty string stands for success, so a failure without a message is given one.
                result.set_value(ok ? std::string() : error.empty() ? "unknown error" : error);
            }};
    {
        std::unique_lock lock(mutex_);
        if (stopping_) {
            lock.unlock();
            std::string error;
            if (!perform(job, error)) throw std::runtime_error(error);
            return;
        }
        jobs_.push_back(std::move(job));
        wake_.notify_one();
    }
    const std::string error = done.get();
    if (!error.empty()) throw std::runtime_error(error);
}

void FileWriteQueue::Flush() {
    std::unique_lock lock(mutex_);
    // A job being written has already left jobs_, so busy_ has to be tested too.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void FileWriteQueue::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !worker_.joinable()) return;
        stopping_ = true;
        wake_.notify_all();
    }
    // The worker leaves its loop only once jobs_ is empty, so the join waits for the queued
    // writes. A thread cannot join itself, hence the id test.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void FileWriteQueue::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping with nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();

        std::string error;
        const bool ok = perform(job, error);
        if (job.direct) {
            job.direct(ok, error);
        } else if (job.completion) {
            bool post;
            {
                std::lock_guard check(mutex_);
                post = !stopping_;
            }
            if (post) {
                MainThreadQueue::Post([c = std::move(job.completion), ok, error] { c(ok, error); });
            } else if (!ok) {
                Log::Error("Failed to write " + job.path + ": " + error);
            }
        } else if (!ok) {
            Log::Error("Failed to write " + job.path + ": " + error);
        }

        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace engine
