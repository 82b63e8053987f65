#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work handed from worker threads (HTTP, file writes) to the main thread. The frame loop drains it once
/// per frame, before the frame callbacks; tests may drain it by hand.
class MainThreadQueue {
public:
    /// Thread-safe. The task runs on the main thread during a later Drain().
    static void Post(std::function<void()> task);
    /// Runs every task posted so far, in order. Exceptions are logged and contained.
    /// Returns how many ran.
    static int Drain();
    static bool Empty();
};

}  // namespace engine
