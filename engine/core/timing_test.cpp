/*
 * Drives a test engine in 0.1 s frames and checks when scheduled calls, routines and physics steps
 * run against the scaled game clock and the real one. Clocked is the probe: its routines write
 * what happened and in which frame into events, and its physics hook counts steps and stores their
 * lengths. The tests start work on that probe or change the clock, run frames and compare the
 * results.
 */
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::Routine;

namespace {

constexpr double Frame = 0.1; // long frames keep the arithmetic readable

class Clocked : public engine::Component {
public:
    std::vector<std::string> events;
    int physicsSteps = 0;
    std::vector<float> stepLengths;

    void note(const std::string& what) {
        // Rounds real time to tenths, which is the frame number here; without the 0.5, eight
        // summed frames fall just under 0.8 and would print as 7.
        events.push_back(what + "@" + std::to_string(static_cast<int>(engine().time().realNow() * 10 + 0.5)));
    }

    Routine gameWait() {
        co_await engine::waitSeconds(0.25f);
        note("game");
    }
    Routine realWait() {
        co_await engine::waitRealSeconds(0.25f);
        note("real");
    }
    Routine inner() {
        co_await engine::nextFrame();
        note("inner");
    }
    Routine outer() {
        note("outer-begins");
        co_await inner();
        note("outer-ends");
    }
    Routine forever() {
        while (true) {
            co_await engine::nextFrame();
            note("tick");
        }
    }

private:
    void onPhysicsStep() override {
        ++physicsSteps;
        stepLengths.push_back(engine().time().delta());
    }
};

struct TimingTest : ::testing::Test {
    // Declared before c, since members are initialised in order and c lives inside this engine.
    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    Clocked* c = e->createObject("clock")->addComponent<Clocked>();

    void frames(int n) { testing_support::runFrames(*e, n, Frame); }
};

TEST_F(TimingTest, TimeScaleZeroHoldsGameClockButNotRealClock) {
    c->schedule("call", 0.25f, [this] { c->note("call"); });
    c->startRoutine(c->gameWait());
    c->startRoutine(c->realWait());
    e->time().setScale(0);
    frames(5);
    // 0.25 s of real time is first passed at the third frame, 0.3; the two game waits have not
    // moved.
    EXPECT_EQ(c->events, (std::vector<std::string>{"real@3"}));
    EXPECT_DOUBLE_EQ(e->time().now(), 0.0);
    e->time().setScale(1);
    frames(3);
    // Game time passes 0.25 on the third running frame, real 0.8, and the scheduled call comes
    // before the routine.
    EXPECT_EQ(c->events, (std::vector<std::string>{"real@3", "call@8", "game@8"}));
}

TEST_F(TimingTest, RepeatingCallsKeepTheirIntervalAndCanBeCancelled) {
    int calls = 0;
    c->scheduleRepeating("tick", 0.15f, 0.2f, [&] { ++calls; });
    frames(2); // t = 0.2: first call at 0.15
    EXPECT_EQ(calls, 1);
    frames(4); // t = 0.6: calls at 0.35 and 0.55
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(c->isScheduled("tick"));
    c->cancelScheduled("tick");
    EXPECT_FALSE(c->isScheduled("tick"));
    frames(5);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimingTest, ScheduledCallsAreHeldWhileInactiveAndEndWithTheirComponent) {
    int calls = 0;
    c->schedule("once", 0.15f, [&] { ++calls; });
    c->object().setActive(false);
    frames(3);
    EXPECT_EQ(calls, 0);
    c->object().setActive(true);
    // The call came due at 0.15 while held, so it fires in the first frame after reactivation.
    frames(1);
    EXPECT_EQ(calls, 1);

    c->schedule("late", 0.15f, [&] { ++calls; });
    e->destroy(*c);
    frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimingTest, AwaitedRoutineRunsToItsEndFirst) {
    c->startRoutine(c->outer());
    // startRoutine runs the body up to its first wait, hence an entry before any frame.
    EXPECT_EQ(c->events, (std::vector<std::string>{"outer-begins@0"}));
    frames(1);
    EXPECT_EQ(c->events, (std::vector<std::string>{"outer-begins@0", "inner@1", "outer-ends@1"}));
    EXPECT_EQ(e->routines().count(), 0u);
}

TEST_F(TimingTest, RoutinesStopAllAtOnceAndOnDeactivation) {
    engine::RoutineId a = c->startRoutine(c->forever());
    c->startRoutine(c->forever());
    frames(1);
    EXPECT_EQ(c->events.size(), 2u);
    c->stopRoutine(a);
    frames(1);
    EXPECT_EQ(c->events.size(), 3u);
    c->stopAllRoutines();
    frames(2);
    EXPECT_EQ(c->events.size(), 3u);

    // Deactivation ends the routine and reactivation does not bring it back, so the count stays at
    // 3.
    c->startRoutine(c->forever());
    c->object().setActive(false);
    c->object().setActive(true);
    frames(2);
    EXPECT_EQ(c->events.size(), 3u);
    EXPECT_EQ(e->routines().count(), 0u);
}

TEST_F(TimingTest, RoutineEndsWithItsComponent) {
    c->startRoutine(c->forever());
    e->destroy(c->object());
    frames(2);
    EXPECT_EQ(e->routines().count(), 0u);
}

TEST_F(TimingTest, FrameTimeIsScaledAndClamped) {
    e->time().setScale(0.5f);
    e->frame(0.1);
    EXPECT_FLOAT_EQ(e->time().delta(), 0.05f);
    EXPECT_FLOAT_EQ(e->time().unscaledDelta(), 0.1f);
    e->frame(5.0); // a stall: the game clock takes at most maxDelta
    // The clamp comes before the scale: 5 s becomes 1/3, then half of that, while the real clock
    // takes all 5.
    EXPECT_FLOAT_EQ(e->time().delta(), e->time().maxDelta() * 0.5f);
    EXPECT_DOUBLE_EQ(e->time().realNow(), 5.1);
}

TEST_F(TimingTest, PhysicsStepsFollowTheFixedStepAndTheTimeScale) {
    e->time().setFixedStep(0.02f);
    frames(1); // 0.1 s of game time: five steps
    EXPECT_EQ(c->physicsSteps, 5);

    // Slow motion: the scale shrinks the frame's game time and the step alike.
    e->time().setScale(0.1f);
    e->time().setFixedStep(0.002f);
    c->stepLengths.clear();
    // 0.1 s at scale 0.1 is 0.01 s of game time, again five steps of 0.002.
    frames(1);
    EXPECT_EQ(c->stepLengths.size(), 5u);
    for (float length : c->stepLengths)
        EXPECT_FLOAT_EQ(length, 0.002f);

    e->time().setScale(0);
    c->physicsSteps = 0;
    frames(3);
    EXPECT_EQ(c->physicsSteps, 0);
}

} // namespace
