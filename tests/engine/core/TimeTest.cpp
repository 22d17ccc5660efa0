/*
 * Drives delayed calls and coroutines through an engine that advances in ticks of a sixtieth of a
 * second, and checks in which tick each one runs. Calls made by name need their methods registered
 * first, which the suite's set-up does once. Both kinds of work belong to a component: destroying
 * its object drops them, while hiding it does not. Scaled waits stop at time scale zero and
 * realtime waits go on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace df {
namespace {

// Writes down each call it receives, so tests can read the order and, for AfterMove, the frame
// number.
class Timer : public Component {
  public:
    std::vector<std::string> calls;
    void AfterMove() { calls.push_back("AfterMove@" + std::to_string(Time::frameCount())); }
    void Rearm() {
        calls.push_back("Rearm");
        // The method queues itself again from inside its own call. If a zero delay ran in the same
        // tick, this would never come to an end.
        Invoke(this, "Rearm", 0);
    }
};

class TimeTest : public ::testing::Test {
  protected:
    // Runs once, before the first fixture and its engine are built. The table ties a name to a
    // member function, not to an instance, so one registration serves every Timer.
    static void SetUpTestSuite() {
        Methods::Register("AfterMove", &Timer::AfterMove);
        Methods::Register("Rearm", &Timer::Rearm);
    }
    Timer* MakeTimer() { return GameObject::Create("Timer")->AddComponent<Timer>(); }
    Engine engine;
};

// 0.6 s is 36 ticks at 60 per second, so after 35 ticks nothing has run and the next one makes the
// call in frame 36.
TEST_F(TimeTest, DelayedCallByNameRunsWhenDue) {
    Timer* t = MakeTimer();
    Invoke(t, "AfterMove", 0.6f);
    EXPECT_TRUE(IsInvoking(t, "AfterMove"));
    engine.RunTicks(35);
    EXPECT_TRUE(t->calls.empty());
    engine.RunTicks(1);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"AfterMove@36"}));
    EXPECT_FALSE(IsInvoking(t, "AfterMove"));
}

TEST_F(TimeTest, ZeroDelayNeverRunsInsideItsCaller) {
    Timer* t = MakeTimer();
    Invoke(t, "Rearm", 0);
    EXPECT_TRUE(t->calls.empty());
    engine.Tick();
    EXPECT_EQ(t->calls.size(), 1u) << "the re-armed call waits for the next tick";
    engine.Tick();
    EXPECT_EQ(t->calls.size(), 2u);
}

TEST_F(TimeTest, HidingKeepsDelayedCallsAndDestroyingDropsThem) {
    Timer* hidden = MakeTimer();
    Timer* doomed = MakeTimer();
    int doomedCalls = 0;
    Invoke(hidden, "AfterMove", 0.1f);
    // "Anything" is not a registered method; the callable passed along is what would run.
    Invoke(doomed, "Anything", 0.1f, [&] { ++doomedCalls; });
    hidden->gameObject()->SetActive(false);
    Destroy(doomed->gameObject());
    engine.RunSeconds(0.2f);
    EXPECT_EQ(hidden->calls.size(), 1u);
    EXPECT_EQ(doomedCalls, 0);
}

TEST_F(TimeTest, CancelInvokeByName) {
    Timer* t = MakeTimer();
    Invoke(t, "AfterMove", 0.1f);
    Invoke(t, "Rearm", 0.1f);
    CancelInvoke(t, "AfterMove");
    engine.RunSeconds(0.2f);
    // Both calls share one delay and AfterMove was queued first, so without the cancel it would be
    // at the front. Rearm keeps adding entries, hence no check of the size.
    EXPECT_EQ(t->calls.front(), "Rearm");
}

TEST_F(TimeTest, TimeScaleZeroFreezesDelayedCallsAndSecondWaitsButNotRealtimeWaits) {
    Timer* t = MakeTimer();
    std::vector<std::string> done;
    Invoke(t, "AfterMove", 0.5f);
    // The lambda must stay a named local: a coroutine reaches its captures through the closure
    // object, which has to outlive every suspension.
    auto seconds = [&]() -> Routine {
        co_await WaitForSeconds{0.5f};
        done.push_back("seconds");
    };
    auto realtime = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        done.push_back("realtime");
    };
    StartCoroutine(t, seconds());
    StartCoroutine(t, realtime());
    engine.SetTimeScale(0);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"realtime"}));
    EXPECT_TRUE(t->calls.empty());
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    engine.SetTimeScale(1);
    // 0.55 s is 33 ticks, three more than the scaled waits need.
    engine.RunSeconds(0.55f);
    EXPECT_EQ(done, (std::vector<std::string>{"realtime", "seconds"}));
    EXPECT_EQ(t->calls.size(), 1u);
}

TEST_F(TimeTest, RoutineWaitsNestsAndStops) {
    Timer* t = MakeTimer();
    std::vector<std::string> steps;
    auto child = [&]() -> Routine {
        steps.push_back("child begins");
        co_await NextFrame{};
        steps.push_back("child ends");
    };
    auto parent = [&]() -> Routine {
        steps.push_back("parent begins");
        co_await child();
        steps.push_back("parent after child");
        co_await WaitForSeconds{0.1f};
        steps.push_back("parent after wait");
    };
    // Starting runs the parent into the child and up to NextFrame. The next tick finishes the
    // child and carries on with the parent at once, up to its own 0.1 s wait.
    RoutineHandle h = StartCoroutine(t, parent());
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "child begins"}))
        << "runs at once to its first wait";
    EXPECT_TRUE(h);
    engine.Tick();
    EXPECT_EQ(steps.back(), "parent after child");
    engine.RunSeconds(0.1f);
    EXPECT_EQ(steps.back(), "parent after wait");
    EXPECT_FALSE(h);
    StopCoroutine(h);  // finished: a no-op
    RoutineHandle none;
    StopCoroutine(none);  // null: a no-op
}

// Three routines share one body but end differently: a is stopped, b loses its object and c is
// only hidden. The count of 1 is c's.
TEST_F(TimeTest, StoppedOrOrphanedRoutinesNeverResume) {
    Timer* a = MakeTimer();
    Timer* b = MakeTimer();
    Timer* c = MakeTimer();
    int resumed = 0;
    auto body = [&]() -> Routine {
        co_await WaitForSeconds{0.1f};
        ++resumed;
    };
    RoutineHandle ha = StartCoroutine(a, body());
    StartCoroutine(b, body());
    StartCoroutine(c, body());
    StopCoroutine(ha);
    Destroy(b->gameObject());
    c->gameObject()->SetActive(false);  // hiding keeps it
    engine.RunSeconds(0.2f);
    EXPECT_EQ(resumed, 1);
}

TEST_F(TimeTest, RoutineCanAwaitAnotherStartedRoutine) {
    Timer* t = MakeTimer();
    std::vector<std::string> steps;
    auto slow = [&]() -> Routine {
        co_await WaitForSeconds{0.2f};
        steps.push_back("slow done");
    };
    RoutineHandle other = StartCoroutine(t, slow());
    // The handle is captured by value. Awaiting it waits for a routine that is already running,
    // unlike co_await child(), which starts a new one.
    auto waiter = [&, other]() -> Routine {
        co_await other;
        steps.push_back("waiter done");
    };
    StartCoroutine(t, waiter());
    engine.RunSeconds(0.4f);
    EXPECT_EQ(steps, (std::vector<std::string>{"slow done", "waiter done"}));
}

}  // namespace
}  // namespace df
