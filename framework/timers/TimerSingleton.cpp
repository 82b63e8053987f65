/*
 * Steps the registered timers once per frame from the component that last awoke, which the static
 * getters reach through a handle kept in run-wide state. The list holds plain pointers and owns
 * nothing, so a timer has to leave it before being destroyed, or Update would call through a
 * dangling pointer.
 */
#include "framework/timers/TimerSingleton.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/RunState.h"
#include "framework/timers/Timer.h"

namespace cobrill {

namespace {
struct RunValues {
    engine::Ref<TimerSingleton> instance;
};
}  // namespace

engine::Ref<TimerSingleton>& TimerSingleton::_instance = engine::RunState::Part<RunValues>().instance;

TimerSingleton* TimerSingleton::instance() {
    if (TimerSingleton* live = _instance.get()) return live;
    throw std::runtime_error("TimerSingleton instance is not initialized.");
}

TimerSingleton* TimerSingleton::liveInstance() { return _instance.get(); }

void TimerSingleton::Awake() { _instance = this; }

void TimerSingleton::OnDestroy() {
    // An older component destroyed after a newer one has awoken must not clear the newer one's
    // handle.
    if (_instance.get() == this) _instance = nullptr;
}

bool TimerSingleton::add(Timer* timer) {
    // Refusing duplicates keeps a timer from being stepped twice a frame and lets remove() stop at
    // the first match.
    if (contains(timer)) return false;
    timerList.push_back(timer);
    return true;
}

bool TimerSingleton::remove(const Timer* timer) {
    auto it = std::find(timerList.begin(), timerList.end(), timer);
    if (it == timerList.end()) return false;
    timerList.erase(it);
    return true;
}

bool TimerSingleton::contains(const Timer* timer) const {
    return std::find(timerList.begin(), timerList.end(), timer) != timerList.end();
}

void TimerSingleton::Update() {
    // Read once, so the timers share one step. A timer added during the loop lands at the end and
    // is stepped in this same frame.
    const float dt = engine::Time::deltaTime();
    // By position, re-reading the length: a timer that stops itself moves the rest down, so the one after it
    // waits for the next frame.
    for (std::size_t i = 0; i < timerList.size(); ++i) timerList[i]->update(dt);
}

ENGINE_REGISTER_COMPONENT(TimerSingleton) {}

}  // namespace cobrill
