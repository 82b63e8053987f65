#pragma once
#include "framework/events/EventDispatcher.h"

namespace cobrill {

/// An interval timer on scaled time, ticked by the scene's TimerSingleton while it runs. Reports "timer" on
/// each tick and "timerComplete" after the last one.
class Timer : public EventDispatcher {
public:
    /// A stopped timer; a repeat count of 0 or less repeats for ever.
    Timer(int delay, int repeatCount);
    ~Timer() override;

    /// Clears the time since the last tick and starts ticking.
    void start();
    /// Stops ticking; the count stays.
    void stop();
    /// Stops and sets the count back to 0.
    void reset();
    /// Whether the scene's TimerSingleton holds the timer.
    bool running() const;

    int currentCount() const { return _currentCount; }
    int repeatCount() const { return _repeatCount; }
    void repeatCount(int value) { _repeatCount = value; }
    /// Whole milliseconds.
    int delay() const;
    void delay(int milliseconds);

    /// One step of `dt` seconds.
    void update(float dt);

    float delayCounter = 0;

private:
    int _currentCount = 0;
    int _repeatCount;
    float _delay;
};

}  // namespace cobrill
