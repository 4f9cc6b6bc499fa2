/*
 * Steps a test engine in quarter-second frames and checks the order, timing and values of
 * sequences. Two knobs take the tweened values, and callbacks write to a shared journal, stamped
 * with game time, so a test can compare both what moved and when something ran. Each timeline is
 * built before its sequence's first frame, since additions are refused once it plays; the last
 * test breaks that rule and looks for the log messages.
 */
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/tween/value_tweens.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

using engine::Ease;
using engine::LoopMode;
using engine::Sequence;
using engine::Tween;

namespace {

constexpr double Frame = 0.25; // a binary fraction, so that times add up exactly

class Knob : public engine::Component {
public:
    float value = 0;
};

// The engine is declared first because the knobs are created from it and members are initialised
// in order.
struct SequenceTest : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    Knob* a = e->createObject("a")->addComponent<Knob>();
    Knob* b = e->createObject("b")->addComponent<Knob>();
    std::vector<std::string> journal;

    void frames(int n) { testing_support::runFrames(*e, n, Frame); }
    double now() const { return e->time().now(); }
    void note(const std::string& what) { journal.push_back(fmt::format("{}@{}", what, now())); }
    // A linear tween of a knob that notes its completion.
    Tween slide(Knob& k, float from, float to, float seconds, std::string name) {
        // The knob is passed as owner as well as captured by reference: destroying it ends the
        // tween, after which neither lambda is called.
        return engine::tweenFloat(
                   k, [&k] { return k.value; }, [&k](float v) { k.value = v; }, from, to, seconds)
            .ease(Ease::Linear)
            .onComplete([this, name] { note(name); });
    }
    // The knobs' values after each of n frames.
    std::vector<std::string> sample(int n) {
        std::vector<std::string> values;
        for (int i = 0; i < n; ++i) {
            frames(1);
            values.push_back(fmt::format("{}/{}", a->value, b->value));
        }
        return values;
    }
};

// The joined tween ends at 0.5 s, but the call waits for the longer one at 1 s. The pause then
// holds both knobs until 1.5 s, which is why 1/2 shows three times before a falls back to 0 at 2
// s.
TEST_F(SequenceTest, AppendPlaysInTurnAndJoinPlaysAlongside) {
    Sequence s = Sequence::make(*e);
    s.append(slide(*a, 0, 1, 1, "a-up"))
        .join(slide(*b, 0, 2, 0.5f, "b-up"))
        .appendCall([this] { note("call"); })
        .appendDelay(0.5f)
        .append(slide(*a, 1, 0, 0.5f, "a-down"));
    s.onComplete([this] { note("done"); });
    EXPECT_EQ(sample(8),
              (std::vector<std::string>{"0.25/1", "0.5/2", "0.75/2", "1/2", "1/2", "1/2", "0.5/2", "0/2"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"b-up@0.5", "a-up@1", "call@1", "a-down@2", "done@2"}));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(engine::Tweens::of(*e).count(), 0u);
}

TEST_F(SequenceTest, RestartLoopsReplayEveryItemAndCall) {
    Sequence s = Sequence::make(*e);
    s.append(slide(*a, 0, 1, 0.5f, "a"))
        .appendCall([this] { note("call"); })
        .append(slide(*b, 0, 1, 0.5f, "b"));
    s.loops(2).onComplete([this] { note("done"); });
    // At 1 s the second loop begins: every item is back at its start.
    EXPECT_EQ(sample(6), (std::vector<std::string>{"0.5/0", "1/0", "1/0.5", "0/0", "0.5/0", "1/0"}));
    frames(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a@0.5", "call@0.5", "b@1", "a@1.5", "call@1.5", "b@2", "done@2"}));
}

// The turn at 1 s shows both ends, 1/1, where a restart shows 0/0. On the way back b falls first,
// since it was played last.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Sequence s = Sequence::make(*e);
    s.append(slide(*a, 0, 1, 0.5f, "a")).append(slide(*b, 0, 1, 0.5f, "b"));
    s.loops(2, LoopMode::Yoyo);
    EXPECT_EQ(sample(8),
              (std::vector<std::string>{"0.5/0", "1/0", "1/0.5", "1/1", "1/0.5", "1/0", "0.5/0", "0/0"}));
    EXPECT_TRUE(s.hasEnded());
}

TEST_F(SequenceTest, RealClockSequenceRunsAtTimeScaleZero) {
    Sequence s = Sequence::make(*e);
    s.append(slide(*a, 0, 1, 0.5f, "a")).appendDelay(0.25f).appendCall([this] { note("call"); });
    s.clock(engine::TweenClock::Real);
    e->time().setScale(0);
    frames(3);
    EXPECT_EQ(a->value, 1);
    // Three frames are 0.75 s of real time, enough for the tween and the pause, but the stamps
    // read game time, which stays at 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"a@0", "call@0"}));
}

TEST_F(SequenceTest, AKilledSequenceStopsItsTweensAndCompletingOneRunsThemAll) {
    Sequence s = Sequence::make(*e);
    Tween first = slide(*a, 0, 1, 1, "a");
    s.append(first).appendCall([this] { note("call"); }).append(slide(*b, 0, 1, 1, "b"));
    frames(1);
    EXPECT_TRUE(first.isPlaying());
    s.kill();
    EXPECT_FALSE(first.isPlaying());
    frames(8);
    EXPECT_EQ(a->value, 0.25f);
    EXPECT_TRUE(journal.empty());

    Sequence t = Sequence::make(*e);
    t.append(slide(*a, 0, 1, 1, "a")).appendCall([this] { note("call"); }).append(slide(*b, 0, 1, 1, "b"));
    // No frame has run for this sequence, so completing it has to carry both tweens to their ends
    // and run the call: two completions and one call make 3 notes.
    t.kill(true);
    EXPECT_EQ(a->value, 1);
    EXPECT_EQ(b->value, 1);
    EXPECT_EQ(journal.size(), 3u);
}

// Run under the sanitizers: the first tween's target is freed while the sequence plays on.
TEST_F(SequenceTest, ADestroyedTargetEndsOnlyItsOwnTween) {
    Sequence s = Sequence::make(*e);
    s.append(slide(*a, 0, 1, 1, "a")).join(slide(*b, 0, 1, 1, "b"));
    s.onComplete([this] { note("done"); });
    frames(1);
    e->destroy(a->object());
    a = e->createObject("a2")->addComponent<Knob>(); // sample() reads the new one
    frames(4);
    EXPECT_EQ(b->value, 1);
    // a's completion is missing because its target was destroyed, while the sequence still reaches
    // its end at 1 s.
    EXPECT_EQ(journal, (std::vector<std::string>{"b@1", "done@1"}));
}

// Refusing played leaves it running alone, so it ends once, at 1 s. fresh already belongs to s
// when other asks for it, and its single note at 0.5 s shows that it was not taken twice.
TEST_F(SequenceTest, OnlyUnstartedFreeTweensJoin) {
    Tween played = slide(*a, 0, 1, 1, "played");
    frames(1);
    Sequence s = Sequence::make(*e);
    s.append(played);
    EXPECT_TRUE(e->log().contains("only a tween that has not started"));
    Tween fresh = slide(*b, 0, 1, 0.25f, "fresh");
    s.append(fresh);
    Sequence other = Sequence::make(*e);
    other.append(fresh);
    frames(1);
    s.appendDelay(1);
    EXPECT_TRUE(e->log().contains("cannot change once it plays"));
    frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"fresh@0.5", "played@1"}));
}

} // namespace
