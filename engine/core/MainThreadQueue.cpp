/*
 * Holds one process-wide list of tasks behind a mutex: Post appends from other threads and Drain
 * empties it on the thread that calls it.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(queueMutex());
    queue().push_back(std::move(task));
}

bool MainThreadQueue::Empty() {
    std::lock_guard lock(queueMutex());
    return queue().empty();
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> tasks;
    {
        // Swapping under the lock and running outside it lets a task call Post without deadlock;
        // the new task waits for the next Drain.
        std::lock_guard lock(queueMutex());
        tasks.swap(queue());
    }
    for (auto& t : tasks) {
        try {
            t();
        } catch (const std::exception& e) {
            Log::Exception(e, "main-thread task");
        } catch (...) {
            Log::Exception("main-thread task: unknown exception");
        }
    }
    return static_cast<int>(tasks.size());
}

}  // namespace engine
