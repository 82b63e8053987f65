/*
 * Counts the seconds that TimerSingleton::Update hands to each timer in its list and dispatches an
 * event when the delay has passed. Starting and stopping mean joining and leaving that list, so
 * both need a live singleton.
 */
#include "framework/timers/Timer.h"

#include "framework/timers/TimerEvent.h"
#include "framework/timers/TimerSingleton.h"

namespace cobrill {

Timer::Timer(int delay, int repeatCount) : _repeatCount(repeatCount), _delay(static_cast<float>(delay) / 1000.0f) {}

Timer::~Timer() {
    // The list must not keep a pointer to a timer that is gone.
    if (TimerSingleton* live = TimerSingleton::liveInstance()) live->remove(this);
}

void Timer::start() {
    delayCounter = 0;
    TimerSingleton::instance()->add(this);
}

void Timer::stop() { TimerSingleton::instance()->remove(this); }

void Timer::reset() {
    stop();
    _currentCount = 0;
}

bool Timer::running() const { return TimerSingleton::instance()->contains(this); }

int Timer::delay() const { return static_cast<int>(_delay * 1000.0f); }

void Timer::delay(int milliseconds) { _delay = static_cast<float>(milliseconds) / 1000.0f; }

void Timer::update(float dt) {
    delayCounter += dt;
    if (delayCounter <= _delay) return;
    // Time beyond the delay is dropped and one call ticks at most once. With a 0.1 s delay and
    // 0.04 s steps, the third step ticks at 0.12 and counting restarts from 0.
    delayCounter = 0;
    ++_currentCount;
    if (hasEventListener(TimerEvent::TIMER)) {
        TimerEvent tick(TimerEvent::TIMER);
        dispatchEvent(tick);
    }
    if (_repeatCount > 0 && _currentCount >= _repeatCount) {
        // Stopped before the event goes out, so a listener can call start() again without being
        // removed afterwards.
        stop();
        if (hasEventListener(TimerEvent::TIMER_COMPLETE)) {
            TimerEvent complete(TimerEvent::TIMER_COMPLETE);
            dispatchEvent(complete);
        }
    }
}

}  // namespace cobrill
