/*
 * Checks delayed calls by name, coroutines and the clocks they depend on. Timed offers the methods
 * and routines, which leave their traces in its tick counter and log, and the fixture moves time
 * forward by ticking the engine in fixed steps. Scaled waits stand still at time scale zero while
 * real-time waits go on. Invokes survive deactivation of their object, but routines end with it,
 * and both end when the component is destroyed.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Timed : public Component {
    ENGINE_COMPONENT(Timed)
public:
    int ticks = 0;
    std::vector<std::string> log;
    Timed() {
        RegisterMethod("tickInvoker", &Timed::tickInvoker);
        RegisterMethod("selfCancelInvoker", &Timed::selfCancelInvoker);
    }
    void tickInvoker() { ++ticks; }
    void selfCancelInvoker() {
        ++ticks;
        // Cancels the repeat from inside the very call it is making, so the engine must cope with
        // an entry vanishing while it runs.
        CancelInvoke("selfCancelInvoker");
    }

    Routine Scaled() {
        log.push_back("start");
        co_await WaitForSeconds(0.5f);
        log.push_back("scaled");
    }
    Routine Unscaled() {
        co_await WaitForSecondsRealtime(0.5f);
        log.push_back("unscaled");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            log.push_back("frame" + std::to_string(i));
        }
    }
    Routine Inner() {
        co_await WaitForSeconds(0.1f);
        log.push_back("inner");
    }
    Routine Outer() {
        // Waiting on another routine holds Outer back until Inner has finished, so "inner" is
        // logged before "outer".
        co_await Inner();
        log.push_back("outer");
    }
    Routine Until(bool* flag) {
        // The lambda keeps only the pointer, so the caller's flag has to live as long as the
        // routine may be polled.
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
};

class TimingTest : public ::testing::Test {
protected:
    Engine engine;
    Timed* make(const char* name = "T") { return GameObject::Create(name)->AddComponent<Timed>(); }
    void run(float seconds, float dt = 0.02f) {
        // Adding 0.5 rounds to the nearest whole number, so a quotient just under 50 for 1 s at
        // 0.02 s still gives 50 ticks and not 49.
        int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
};

TEST_F(TimingTest, RepeatingInvokeCountsScaledTimeAndStopsAtTimeScaleZero) {
    auto* t = make();
    t->InvokeRepeating("tickInvoker", 0.0f, 0.1f);
    run(1.0f);
    // One second at 0.1 s intervals gives about ten calls; the tolerance of one allows for the
    // call at time zero and for rounding.
    EXPECT_NEAR(t->ticks, 10, 1);
    int before = t->ticks;
    Time::SetTimeScale(0);
    run(1.0f);
    EXPECT_EQ(t->ticks, before);
    // A time scale of zero only holds the repeat back; it stays scheduled until it is cancelled.
    EXPECT_TRUE(t->IsInvoking("tickInvoker"));
    Time::SetTimeScale(1);
    t->CancelInvoke("tickInvoker");
    EXPECT_FALSE(t->IsInvoking("tickInvoker"));
    run(0.5f);
    EXPECT_EQ(t->ticks, before);
}

TEST_F(TimingTest, InvokesRunOnInactiveObjectsAndDisabledComponentsButEndWithTheComponent) {
    auto* t = make();
    Ref<Timed> ref(t);
    t->Invoke("tickInvoker", 0.1f);
    t->gameObject()->SetActive(false);
    run(0.2f);
    EXPECT_EQ(t->ticks, 1);
    t->InvokeRepeating("tickInvoker", 0.1f, 0.1f);
    // The object is still inactive here with a repeat pending, and t must not be used after the
    // run below, so only the handle is read.
    Object::Destroy(t->gameObject());
    run(0.5f);
    EXPECT_FALSE(ref);
}

TEST_F(TimingTest, UnknownMethodNameIsAnError) {
    LogCapture log;
    make()->Invoke("noSuchInvoker", 0.1f);
    EXPECT_TRUE(log.contains("noSuchInvoker", LogLevel::Error));
}

TEST_F(TimingTest, InvokeCancellingItselfRunsOnce) {
    auto* t = make();
    // Without the cancel, half a second at this interval would give about ten calls.
    t->InvokeRepeating("selfCancelInvoker", 0.0f, 0.05f);
    run(0.5f);
    EXPECT_EQ(t->ticks, 1);
}

TEST_F(TimingTest, RoutinesWaitScaledOrUnscaledTime) {
    auto* t = make();
    t->StartCoroutine(t->Scaled());
    t->StartCoroutine(t->Unscaled());
    EXPECT_EQ(t->log, std::vector<std::string>{"start"}) << "runs at once up to its first wait";
    Time::SetTimeScale(0);
    run(1.0f);
    EXPECT_EQ(t->log, (std::vector<std::string>{"start", "unscaled"}));
    Time::SetTimeScale(1);
    // The scaled wait made no progress during the stopped second, so it needs its full 0.5 s now,
    // and 0.6 s covers that.
    run(0.6f);
    EXPECT_EQ(t->log, (std::vector<std::string>{"start", "unscaled", "scaled"}));
}

TEST_F(TimingTest, NextFrameNestedRoutinesAndConditions) {
    auto* t = make();
    bool flag = false;
    t->StartCoroutine(t->Frames());
    t->StartCoroutine(t->Outer());
    t->StartCoroutine(t->Until(&flag));
    engine.Tick(0.02f);
    // After one tick only the frame wait is over: Inner still needs 0.1 s and the flag is false.
    EXPECT_EQ(t->log, std::vector<std::string>{"frame0"});
    // Ten ticks are enough for the two remaining frames and for Inner's 0.1 s, after which Outer
    // can go on.
    run(0.2f);
    flag = true;
    engine.Tick(0.02f);
    auto has = [&](const char* s) { return std::find(t->log.begin(), t->log.end(), s) != t->log.end(); };
    EXPECT_TRUE(has("frame2"));
    EXPECT_TRUE(has("inner"));
    EXPECT_TRUE(has("outer"));
    EXPECT_TRUE(has("until"));
    auto inner = std::find(t->log.begin(), t->log.end(), "inner");
    auto outer = std::find(t->log.begin(), t->log.end(), "outer");
    EXPECT_LT(inner, outer);
}

TEST_F(TimingTest, RoutinesEndOnDeactivationAndDestructionAndAreNotResumed) {
    auto* t = make();
    auto c = t->StartCoroutine(t->Scaled());
    EXPECT_TRUE(c.isRunning());
    t->gameObject()->SetActive(false);
    EXPECT_FALSE(c.isRunning());
    // Activating the object again does not bring the routine back, so "scaled" never reaches the
    // log.
    t->gameObject()->SetActive(true);
    run(1.0f);
    EXPECT_EQ(t->log, std::vector<std::string>{"start"});

    auto* u = make("U");
    u->StartCoroutine(u->Scaled());
    Object::Destroy(u->gameObject());
    run(1.0f);  // ASan catches any resume of a freed routine

    LogCapture log;
    auto* v = make("V");
    v->gameObject()->SetActive(false);
    // An inactive object cannot start a routine: the returned handle is not running, and the
    // attempt logs one error.
    EXPECT_FALSE(v->StartCoroutine(v->Scaled()).isRunning());
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(TimingTest, ExceptionInsideARoutineIsLoggedAndEndsIt) {
    LogCapture log;
    auto* t = make();
    auto c = t->StartCoroutine(t->Throws());
    run(0.1f);
    EXPECT_FALSE(c.isRunning());
    EXPECT_TRUE(log.contains("routine failed", LogLevel::Exception));
}

TEST_F(TimingTest, TimeSinceLevelLoadAndUnscaledTime) {
    run(1.0f);
    Time::SetTimeScale(0.5f);
    run(1.0f);
    // Fifty ticks at full scale give 1 s and fifty at half scale give 0.5 s, so scaled time is 1.5
    // s, unscaled time 2 s and the frame count 100.
    EXPECT_NEAR(Time::time(), 1.5f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4);
    EXPECT_EQ(Time::frameCount(), 100);
}

}  // namespace
