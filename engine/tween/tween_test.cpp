/*
 * Checks value and transform tweens by stepping a test engine in frames of 0.125 s, so eight
 * frames make one second. A dial component records each write made through its setter, and the
 * fixture counts completions; tests compare these with values worked out from duration, ease and
 * loops. Many of the fades are linear, so that the expected value is simply the fraction of time
 * played.
 */
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/value_tweens.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::Ease;
using engine::LoopMode;
using engine::Tween;
using engine::TweenClock;
using engine::Vec3;

namespace {

constexpr double Frame = 0.125; // a binary fraction, so that times add up exactly

// A value with a journal of what the tweens wrote into it.
class Dial : public engine::Component {
public:
    float value = 0;
    std::vector<float> written;
    // alpha() and setAlpha() are what makes fade() accept a dial. Assigning value directly changes
    // it without a journal entry, which the delay test relies on.
    float alpha() const { return value; }
    void setAlpha(float a) {
        value = a;
        written.push_back(a);
    }
};

struct TweenTest : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    Dial* dial = e->createObject("dial")->addComponent<Dial>();
    int completions = 0;

    void frames(int n) { testing_support::runFrames(*e, n, Frame); }
    // A linear fade of the dial, counting completions.
    Tween fadeDial(float from, float to, float seconds) {
        // Setting onComplete again on the returned tween replaces this counting callback.
        return engine::fade(*dial, from, to, seconds).ease(Ease::Linear).onComplete([this] {
            ++completions;
        });
    }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadraticAndTheHandleOutlivesTheTween) {
    Tween t = engine::fade(*dial, 0, 1, 1);
    EXPECT_TRUE(t.isPlaying());
    frames(4);
    // Four frames are half of the duration; the default ease gives 1 - 0.5 * 0.5 = 0.75, where a
    // linear one would give 0.5.
    EXPECT_FLOAT_EQ(dial->value, 0.75f);
    frames(4);
    EXPECT_FLOAT_EQ(dial->value, 1);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_TRUE(t.hasEnded());
    EXPECT_EQ(engine::Tweens::of(*e).count(), 0u);
    t.kill(true); // ended: nothing happens, nothing is touched
    EXPECT_TRUE(Tween().hasEnded());
}

TEST_F(TweenTest, TimeScaleZeroHoldsTheGameClockButNotTheRealClock) {
    Dial* other = e->createObject("other")->addComponent<Dial>();
    fadeDial(0, 1, 1);
    engine::fade(*other, 0, 1, 1).ease(Ease::Linear).clock(TweenClock::Real);
    e->time().setScale(0);
    frames(4);
    // The tween still plays each frame with a step of 0, but the setter runs only on a changed
    // value, so there is one entry.
    EXPECT_EQ(dial->written, std::vector<float>{0}); // shows its start and holds there
    EXPECT_FLOAT_EQ(other->value, 0.5f);
    e->time().setScale(0.5f);
    frames(4); // half speed: 0.25 s of game time
    EXPECT_FLOAT_EQ(dial->value, 0.25f);
    EXPECT_FLOAT_EQ(other->value, 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
    engine::fade(*dial, 1, 1).ease(Ease::Linear).delay(0.5f);
    frames(2);
    dial->value = 0.5f; // changed during the delay: the tween starts from here
    frames(1);
    EXPECT_TRUE(dial->written.empty());
    frames(1);
    // The fourth frame ends the delay exactly, reads 0.5 and writes it back. Two frames later, a
    // quarter of the way from 0.5 to 1 is 0.625.
    EXPECT_EQ(dial->written, std::vector<float>{0.5f});
    frames(2);
    EXPECT_FLOAT_EQ(dial->value, 0.625f);
}

TEST_F(TweenTest, YoyoLoopsPlayEveryOtherLoopBackwards) {
    fadeDial(0, 1, 1).loops(3, LoopMode::Yoyo);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        frames(4);
        seen.push_back(dial->value);
    }
    // Samples are half a second apart: the second loop runs from 1 to 0, and the third plays
    // forwards again and ends at 1.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStart) {
    fadeDial(0, 1, 1).loops(2);
    frames(10);
    // Ten frames are 1.25 s, a quarter into the second loop. At 16 frames the last loop holds its
    // end instead of wrapping to 0.
    EXPECT_FLOAT_EQ(dial->value, 0.25f);
    frames(6);
    EXPECT_FLOAT_EQ(dial->value, 1);
    EXPECT_EQ(completions, 1);
    frames(4);
    EXPECT_FLOAT_EQ(dial->value, 1);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    Tween t = fadeDial(0, 1, 0.5f).loops(engine::EndlessLoops, LoopMode::Yoyo);
    frames(400); // 50 s, an even number of loops: back at the start
    EXPECT_FLOAT_EQ(dial->value, 0);
    EXPECT_TRUE(t.isPlaying());
    frames(2);
    EXPECT_FLOAT_EQ(dial->value, 0.5f);
    t.kill();
    frames(4);
    EXPECT_FLOAT_EQ(dial->value, 0.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.isPlaying());
}

TEST_F(TweenTest, KillEndsWhereItIsOrCompletesToTheEnd) {
    Tween held = fadeDial(0, 1, 1);
    frames(2);
    held.kill();
    frames(8);
    EXPECT_FLOAT_EQ(dial->value, 0.25f);
    EXPECT_EQ(completions, 0);

    Tween finished = fadeDial(0, 0.8f, 1).loops(3, LoopMode::Yoyo);
    frames(2);
    finished.kill(true); // an odd number of yoyo loops ends at the far end
    EXPECT_FLOAT_EQ(dial->value, 0.8f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(finished.isPlaying());
    finished.kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PauseHoldsUntilResumed) {
    Tween t = fadeDial(0, 1, 1);
    frames(2);
    t.pause();
    EXPECT_FALSE(t.isPlaying());
    EXPECT_TRUE(t.isPaused());
    frames(4);
    EXPECT_FLOAT_EQ(dial->value, 0.25f);
    t.resume();
    frames(2);
    EXPECT_FLOAT_EQ(dial->value, 0.5f);
    EXPECT_TRUE(t.isPlaying());
}

// Run under the sanitizers: the setter captures the component, which is freed mid-tween.
TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    Dial& doomed = *dial;
    int writes = 0;
    Tween t = engine::tweenFloat(
                  doomed, [&doomed] { return doomed.value; },
                  [&doomed, &writes](float v) {
                      doomed.value = v;
                      ++writes;
                  },
                  1, 1)
                  .onComplete([this] { ++completions; });
    frames(2);
    EXPECT_EQ(writes, 2);
    e->destroy(doomed);
    frames(1); // the component is freed at the end of this frame
    // Counted after the frame that frees the dial, because the test allows a write during that
    // frame; a later one would touch freed memory.
    int beforeFree = writes;
    frames(8);
    EXPECT_EQ(writes, beforeFree);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_TRUE(t.hasEnded());
    t.kill(true);
    EXPECT_EQ(writes, beforeFree);
    EXPECT_EQ(completions, 0);
}

// The target goes during the delay, before a start position has been read: the tween must notice
// the lost owner rather than call the getter.
TEST_F(TweenTest, TweenOfADestroyedTransformNeverTouchesIt) {
    engine::Transform& moved = e->createObject("moved")->transform();
    Tween t = engine::moveTo(moved, {0, 0, 10}, 1).delay(0.5f);
    e->destroy(moved.object());
    frames(10);
    EXPECT_TRUE(t.hasEnded());
}

TEST_F(TweenTest, CounterShowsEveryWholeNumberOnce) {
    std::vector<int> shown;
    engine::countTo(
        *dial, [&](int n) { shown.push_back(n); }, 0, 3, 1);
    frames(10);
    // Halves round up here: 0.375 shows 0, 0.75 and 1.125 show 1, 1.5 shows 2 and 2.625 shows 3.
    // Repeats are not shown again.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));

    shown.clear();
    engine::countTo(
        *dial, [&](int n) { shown.push_back(n); }, 5, 2, 0.25f);
    frames(3);
    // Only two steps fit into 0.25 s: 3.5 rounds to 4, then comes the end, 2. Numbers passed
    // between frames are skipped.
    EXPECT_EQ(shown, (std::vector<int>{4, 2}));
}

TEST_F(TweenTest, TransformTweensReachTheirEnds) {
    engine::Transform& t = e->createObject("t")->transform();
    t.setLocalPosition({1, 2, 3});
    engine::scaleTo(t, {2, 2, 2}, 1);
    engine::moveHeightTo(t, 6, 1);
    frames(8);
    EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(t.localPosition(), Vec3(1, 6, 3)); // only the height moved

    engine::moveTo(t, {0, 0, 0}, {4, 0, 0}, 1).ease(Ease::Linear);
    engine::rotateEulerTo(t, {0, 0, 0}, {0, 90, 0}, 1).ease(Ease::Linear);
    frames(4);
    EXPECT_NEAR(t.localPosition().x, 2, 1e-5f);
    EXPECT_NEAR(t.localRotationDegrees().y, 45, 1e-3f);
    // Lets the angle tween finish first, as the next one writes the same local rotation.
    frames(4);

    engine::rotateTo(t, engine::math::fromEuler({0, 0, 0}), engine::math::fromEuler({0, 0, 90}), 1)
        .ease(Ease::Linear);
    frames(4);
    EXPECT_NEAR(t.localRotationDegrees().z, 45, 1e-3f);
    frames(4);
    EXPECT_NEAR(t.localRotationDegrees().z, 90, 1e-3f);
}

TEST_F(TweenTest, BadSettingsAreLoggedAndMadeSafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Tween t = fadeDial(0, 1, nan).delay(-1).loops(0);
    EXPECT_TRUE(e->log().contains("duration nan"));
    EXPECT_TRUE(e->log().contains("delay -1"));
    EXPECT_TRUE(e->log().contains("loop count 0"));
    frames(1); // no duration, no delay, one loop: done at once
    // Without a positive duration the tween takes its fraction as 1, so the first write is already
    // the end value.
    EXPECT_FLOAT_EQ(dial->value, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t.hasEnded());
}

TEST_F(TweenTest, CallbacksMayStartTweensThatPlayFromTheNextFrame) {
    fadeDial(0, 1, 0.125f).onComplete([this] { fadeDial(1, 0, 0.25f); });
    frames(1);
    EXPECT_FLOAT_EQ(dial->value, 1);
    frames(1);
    // The new fade is added during the first late frame but gets no time from it, so one frame
    // later it is halfway through its 0.25 s.
    EXPECT_FLOAT_EQ(dial->value, 0.5f);
}

} // namespace
