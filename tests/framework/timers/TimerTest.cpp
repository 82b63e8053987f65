/*
 * Runs framework timers on a hand-stepped engine and checks in which frame their events arrive. A
 * started Timer enters the list of the scene's TimerSingleton, which advances its entries as the
 * engine ticks; the timer then dispatches its events to a Recorder, which notes its own frame
 * number with each. The singleton has to exist before start or running is called, so SetUp creates
 * it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/events/Function.h"
#include "framework/timers/Timer.h"
#include "framework/timers/TimerEvent.h"
#include "framework/timers/TimerSingleton.h"

using cobrill::Function;
using cobrill::Timer;
using cobrill::TimerEvent;
using cobrill::TimerSingleton;

namespace {

struct Recorder {
    std::vector<std::string> events;
    // When set, this timer is stopped from inside the callback, while the singleton is still
    // walking its list.
    Timer* stopOnTick = nullptr;
    void on(TimerEvent& e) {
        events.push_back(e.type() + "@" + std::to_string(frame));
        if (stopOnTick != nullptr) stopOnTick->stop();
    }
    Function fn() { return Function(this, &Recorder::on); }
    int frame = 0;
};

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { singleton = engine::GameObject::Create("timers")->AddComponent<TimerSingleton>(); }
    // The number goes up before the tick, so the first frame is 1. It advances for the given
    // recorder only.
    void frames(int n, Recorder& r, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) {
            ++r.frame;
            engine.Tick(dt);
        }
    }
    static void listen(Timer& t, Recorder& r) {
        t.addEventListener(TimerEvent::TIMER, r.fn());
        t.addEventListener(TimerEvent::TIMER_COMPLETE, r.fn());
    }

    engine::Engine engine;
    TimerSingleton* singleton = nullptr;
};

}  // namespace

TEST_F(TimerTest, TicksWhenTheCounterExceedsTheDelayAndCompletesAfterTheRepeatCount) {
    Timer timer(1000, 3);
    Recorder r;
    listen(timer, r);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.delay(), 1000);
    timer.start();
    // Delays are in milliseconds, frames in seconds. Twenty frames leave room for a fourth tick at
    // frame 20, so its absence shows that the timer stopped at 3.
    frames(20, r);
    // 4 × 0.25 is exactly the delay, not past it: every fifth frame ticks.
    EXPECT_EQ(r.events, (std::vector<std::string>{"timer@5", "timer@10", "timer@15", "timerComplete@15"}));
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 3);

    // Started again without a reset: one more tick, and complete at once.
    r.events.clear();
    // The count goes on from 3 to 4, already past the repeat count, so completion comes with the
    // same tick.
    timer.start();
    frames(5, r);
    EXPECT_EQ(r.events, (std::vector<std::string>{"timer@25", "timerComplete@25"}));
    EXPECT_EQ(timer.currentCount(), 4);
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
}

TEST_F(TimerTest, RepeatsForEverUntilStoppedAndStandsStillWhilePaused) {
    Timer timer(500, 0);
    Recorder r;
    listen(timer, r);
    timer.start();
    timer.start();
    EXPECT_EQ(singleton->timerList.size(), 1u) << "no second entry";
    // Two frames make exactly 500 ms, which is not past the delay, so the timer ticks on every
    // third frame: 30 / 3 = 10.
    frames(30, r);
    EXPECT_EQ(timer.currentCount(), 10);
    EXPECT_TRUE(timer.running());

    engine.clock().timeScale = 0;
    frames(10, r);
    EXPECT_EQ(timer.currentCount(), 10);

    engine.clock().timeScale = 1;
    timer.stop();
    frames(10, r);
    EXPECT_EQ(timer.currentCount(), 10);
    EXPECT_FALSE(timer.running());
    for (const auto& e : r.events) EXPECT_EQ(e.rfind("timer@", 0), 0u) << e;
}

TEST_F(TimerTest, ATimerThatStopsItselfDelaysTheNextOneByAFrame) {
    Timer first(0, 0);
    Timer second(0, 0);
    Recorder r1;
    Recorder r2;
    // With a delay of 0 both timers are due in the first frame. Stopping first empties slot 0,
    // second slides from slot 1 into it, and the walk goes on to slot 1.
    r1.stopOnTick = &first;
    first.addEventListener(TimerEvent::TIMER, r1.fn());
    second.addEventListener(TimerEvent::TIMER, r2.fn());
    first.start();
    second.start();
    frames(1, r2);
    EXPECT_EQ(r1.events.size(), 1u);
    EXPECT_TRUE(r2.events.empty()) << "moved into the stopped timer's place after it was visited";
    frames(1, r2);
    EXPECT_EQ(r2.events, (std::vector<std::string>{"timer@2"}));
}

TEST_F(TimerTest, NeedsTheSceneSingletonAndForgetsADestroyedTimer) {
    {
        auto timer = std::make_unique<Timer>(100, 0);
        timer->start();
        EXPECT_TRUE(singleton->contains(timer.get()));
    }
    EXPECT_TRUE(singleton->timerList.empty());
    engine.Tick(0.25f);  // under the sanitizer, a stale entry would be a use after free

    engine::Object::DestroyImmediate(singleton->gameObject());
    Timer orphan(100, 1);
    try {
        orphan.start();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TimerSingleton instance is not initialized.");
    }
    // running looks for the singleton too, so it throws instead of answering false.
    EXPECT_THROW((void)orphan.running(), std::runtime_error);
}
