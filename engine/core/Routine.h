#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, UnscaledTime, Condition, EndOfFrame, FixedStep, Other };
    Kind kind = Kind::None;
    double until = 0;        // time for ScaledTime / UnscaledTime
    long long frame = 0;     // frame of suspension for NextFrame / FixedStep
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> other;
};

/// A routine body: a C++ coroutine returning Routine, started with Component::StartCoroutine.
///   engine::Routine Blink() { for (;;) { co_await engine::WaitForSeconds(0.5f); Toggle(); } }
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Component* owner = nullptr;
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // A nested routine starts at once on the same component; this one resumes when it ends.
        struct NestedAwaiter {
            std::shared_ptr<RoutineState> child;
            bool await_ready() const noexcept;
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() const noexcept {}
        };
        NestedAwaiter await_transform(Routine&& nested);
        template <class A>
        A&& await_transform(A&& awaitable) noexcept { return std::forward<A>(awaitable); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    std::coroutine_handle<promise_type> handle_;
};

/// A running routine as the scheduler sees it.
struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Component* owner = nullptr;
    bool done = false;
    bool running = false;
    bool killed = false;
    ~RoutineState();
};

/// Handle to a started routine, for StopCoroutine and for waiting on it.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool isRunning() const {
        auto s = state_.lock();
        return s && !s->done && !s->killed;
    }
    explicit operator bool() const { return !state_.expired(); }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

    bool await_ready() const noexcept { return !isRunning(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Other, 0, 0, {}, state_.lock()};
    }
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
double scaledTimeNow();
double unscaledTimeNow();
long long frameNow();
long long fixedStepNow();
}  // namespace detail

/// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0, detail::frameNow(), {}, nullptr};
    }
    void await_resume() const noexcept {}
};

/// Waits for seconds of scaled time (held by a pause).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::ScaledTime, detail::scaledTimeNow() + seconds, 0, {}, nullptr};
    }
    void await_resume() const noexcept {}
};

/// Waits for seconds of unscaled time (runs on through a pause).
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::UnscaledTime, detail::unscaledTimeNow() + seconds, 0, {}, nullptr};
    }
    void await_resume() const noexcept {}
};

/// Waits until the condition holds (tested once per frame, first in the next frame).
/// g++ 12 may destroy a lambda's captures twice when the lambda is built inside the co_await expression;
/// with captures that own something (a shared_ptr), make the awaitable a named local first.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Condition, 0, detail::frameNow(), std::move(condition), nullptr};
    }
    void await_resume() const noexcept {}
};

/// Waits while the condition holds.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        auto c = std::move(condition);
        h.promise().wait = RoutineWait{RoutineWait::Kind::Condition, 0, detail::frameNow(), [c] { return !c(); }, nullptr};
    }
    void await_resume() const noexcept {}
};

/// Waits for the end of this frame (after rendering).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::EndOfFrame, 0, detail::frameNow(), {}, nullptr};
    }
    void await_resume() const noexcept {}
};

/// Waits for the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::FixedStep, 0, detail::fixedStepNow(), {}, nullptr};
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
