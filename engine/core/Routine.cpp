/*
 * Links coroutine bodies to the engine: logs escaped exceptions, starts nested routines and
 * records what a suspended one waits for.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, std::string("routine on '") + (owner ? owner->name() : std::string("?")) + "'");
    } catch (...) {
        Log::Exception("routine: unknown exception");
    }
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    NestedAwaiter a;
    // Without an owner child stays empty, and await_ready then lets the caller continue without
    // suspending.
    if (owner != nullptr) a.child = Engine::current().startRoutine(owner, std::move(nested));
    return a;
}

bool Routine::promise_type::NestedAwaiter::await_ready() const noexcept {
    return !child || child->done || child->killed;
}

void Routine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Other, 0, 0, {}, child};
}

RoutineState::~RoutineState() {
    // Final suspension keeps a finished coroutine's frame alive, so it has to be destroyed here.
    if (handle) handle.destroy();
}

}  // namespace engine
