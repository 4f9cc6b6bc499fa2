// What the player would hear: OpenAL's wave writer mixes on the wall clock, as a sound card would,
// and records the mix into a file that these tests read back.
#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_test_support.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <thread>

using audio_testing::Sound;
using audio_testing::writeTone;
using engine::Audio;
using engine::AudioListener;
using engine::AudioSource;
using engine::Engine;
using engine::Vec3;

namespace {

constexpr int LeftEar = 0, RightEar = 1; // channels of the recording

// Test parameters print as their names.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// gtest looks for a PrintTo beside the parameter's type. The constraint limits this one to types
// with a `name`, leaving others to gtest's own printing.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class AudioOutputTest : public ::testing::Test {
protected:
    // The sound library reads its settings once per process, before its first device opens.
    static void SetUpTestSuite() {
        // gtest calls this for each suite derived from the fixture. The static folder is made once
        // and lasts until the process ends, so the settings and the recording keep the path that
        // the sound library has already read.
        static testing_support::TempFolder folder;
        recording() = folder.path() / "heard.wav";
        folder.write("alsoft.conf",
                     "[general]\ndrivers = wave\n[wave]\nfile = " + recording().string() + "\n");
        // The 1 replaces a value already in the environment, so a developer's own sound settings
        // cannot redirect the output.
        setenv("ALSOFT_CONF", (folder.path() / "alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    static std::filesystem::path& recording() {
        static std::filesystem::path file;
        return file;
    }

    testing_support::TempFolder data;

    void SetUp() override {
        // The names match what the scenes ask for: "Sounds/Tone440" is found as sounds/Tone440.wav
        // in this folder, which record() gives the engine as its data.
        for (int hz : {440, 1000, 1500})
            writeTone(data.path() / ("sounds/Tone" + std::to_string(hz) + ".wav"),
                      {.seconds = 0.3, .amplitude = 0.5f, .hz = static_cast<double>(hz)});
    }

    // Runs `scene` on a fresh engine, lets it play for `seconds` of wall time with frames between,
    // and reads back what the device wrote.
    Sound record(const std::function<void(Engine&)>& scene, double seconds = 0.45) {
        {
            // The inner block destroys the engine, and with it the sound device, before the file
            // is read: the wave writer finishes the file when its device closes.
            auto e = testing_support::makeTestEngine({.assetsDir = data.path()});
            EXPECT_TRUE(Audio::of(*e).hasDevice());
            scene(*e);
            // With the default 0.45 s this makes 23 frames (t = 0 to 0.44), long enough for a 0.3
            // s tone to play to its end.
            for (double t = 0; t < seconds; t += 0.02) {
                e->frame(0.02);
                // frame() only advances the game's time. The mixer follows the wall clock, so
                // without real sleeping almost nothing would be recorded.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // A log line fails the test here, so a missing clip or an exhausted device shows up as
            // its own message and not just as silence.
            EXPECT_TRUE(e->log().captured().empty());
        }
        // Every call records to the same path, so the sound is read into memory before another
        // scene can replace it.
        return audio_testing::readSound(recording());
    }

    // Gives the source its clip but does not start it; the scene can still change settings before
    // play().
    static AudioSource* speaker(Engine& e, const char* clip) {
        auto* s = e.createObject("speaker")->addComponent<AudioSource>();
        s->clip = {clip};
        return s;
    }
    // Takes the louder channel, so the result does not depend on which side a sound is on.
    static float peak(const Sound& s) { return std::max(s.peak(LeftEar), s.peak(RightEar)); }
};

struct Loudness {
    const char* name;
    float volume, listenerVolume;
    bool mute;
    float heard; // against volume 1 with the listener at 1
};

class HeardVolumeTest : public AudioOutputTest, public ::testing::WithParamInterface<Loudness> {};

INSTANTIATE_TEST_SUITE_P(Volumes, HeardVolumeTest,
                         ::testing::Values(Loudness{"Full", 1, 1, false, 1},
                                           Loudness{"HalfSource", 0.5f, 1, false, 0.5f},
                                           Loudness{"HalfOfHalf", 0.5f, 0.5f, false, 0.25f},
                                           Loudness{"Muted", 1, 1, true, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(HeardVolumeTest, IsTheSourcesVolumeTimesTheListeners) {
    // A reference made in the same way as the sound under test. Comparing the two as a ratio keeps
    // the device's absolute output level out of the expected values.
    Sound full = record([](Engine& e) { speaker(e, "Sounds/Tone440")->play(); });
    ASSERT_EQ(full.channels, 2);
    ASSERT_GT(full.frames(), 10000u);
    // This also keeps the division at the end away from zero.
    ASSERT_GT(peak(full), 0.1f); // a played clip is heard

    const Loudness& c = GetParam();
    Sound heard = record([&](Engine& e) {
        Audio::of(e).setVolume(c.listenerVolume);
        AudioSource* s = speaker(e, "Sounds/Tone440");
        s->volume = c.volume;
        s->mute = c.mute;
        s->play();
    });
    // HalfOfHalf expects 0.5 * 0.5 = 0.25 of the reference peak, give or take 0.03.
    EXPECT_NEAR(peak(heard) / peak(full), c.heard, 0.03f);
}

TEST_F(AudioOutputTest, OneShotsSoundOverTheClipAndOverEachOther) {
    Sound heard = record([](Engine& e) {
        AudioSource* s = speaker(e, "Sounds/Tone440");
        s->play();
        s->playOneShot({"Sounds/Tone1000"});
        s->playOneShot({"Sounds/Tone1500"});
    });
    // Three tones of one loudness and length, started together: each is as strong as the others.
    double a = heard.energyAt(440, LeftEar), b = heard.energyAt(1000, LeftEar),
           c = heard.energyAt(1500, LeftEar);
    // The ratio of the weakest tone to the strongest. If a one-shot had replaced the clip or the
    // other one-shot, the lost tone's energy would pull this towards 0.
    EXPECT_GT(std::min({a, b, c}) / std::max({a, b, c}), 0.5) << a << " " << b << " " << c;
}

TEST_F(AudioOutputTest, NothingPlayingIsSilence) {
    Sound heard = record([](Engine& e) {
        AudioSource* s = speaker(e, "Sounds/Tone440");
        s->play();
        // Paused before any frame has run. The limit below is half the 0.1 that a playing clip
        // must exceed in the volume test.
        s->pause();
    });
    EXPECT_LT(peak(heard), 0.05f);
}

enum class Side { Left, Right, Even };

struct Placement {
    const char* name;
    bool spatial;
    Vec3 source;       // world units; the listener is at the origin facing +Z unless turned or moved
    float listenerYaw; // degrees about +Y
    // Runs right after play() to move the source or the listener while the tone sounds; null when
    // nothing moves.
    std::function<void(Engine&, AudioSource&, AudioListener&)> afterPlay;
    Side louder;
};

class PlacementTest : public AudioOutputTest, public ::testing::WithParamInterface<Placement> {};

// Facing +Z, the listener has +X on its right. Turned 180 degrees about +Y it faces -Z, so the
// same source at x = 3 is now on its left.
INSTANTIATE_TEST_SUITE_P(
    Places, PlacementTest,
    ::testing::Values(Placement{"RightOfTheListener", true, {3, 0, 0}, 0, nullptr, Side::Right},
                      Placement{"LeftOfTheListener", true, {-3, 0, 0}, 0, nullptr, Side::Left},
                      Placement{"ListenerTurnedAround", true, {3, 0, 0}, 180, nullptr, Side::Left},
                      Placement{"SourceFollowsItsObject",
                                true,
                                {-3, 0, 0},
                                0,
                                [](Engine&, AudioSource& s, AudioListener&) {
                                    // From x = -3 to x = 3 the source changes sides, so the right
                                    // ear wins only if the playing voice is moved along with its
                                    // object.
                                    s.transform().setPosition({3, 0, 0});
                                },
                                Side::Right},
                      Placement{"ListenerFollowsItsObject",
                                true,
                                {3, 0, 0},
                                0,
                                [](Engine&, AudioSource&, AudioListener& l) {
                                    // The listener passes the source: from x = 6, facing the same
                                    // way, the source at x = 3 lies 3 units to its left.
                                    l.transform().setPosition({6, 0, 0});
                                },
                                Side::Left},
                      Placement{"FlatIgnoresPlace", false, {3, 0, 0}, 0, nullptr, Side::Even}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(PlacementTest, DecidesWhichEarHearsMore) {
    const Placement& c = GetParam();
    Sound heard = record([&](Engine& e) {
        auto* listener = e.createObject("ears")->addComponent<AudioListener>();
        listener->transform().setRotationDegrees({0, c.listenerYaw, 0});
        AudioSource* s = speaker(e, "Sounds/Tone440");
        s->spatial = c.spatial;
        s->transform().setPosition(c.source);
        s->play();
        if (c.afterPlay) c.afterPlay(e, *s, *listener);
    });
    float left = heard.rms(LeftEar), right = heard.rms(RightEar);
    // Rules out silence first, which would otherwise make the comparisons below meaningless.
    ASSERT_GT(left + right, 0.01f);
    switch (c.louder) {
    case Side::Right:
        // The factor of 1.5 asks for a clear difference between the ears, so that small mixing
        // differences cannot decide the result.
        EXPECT_GT(right, 1.5f * left);
        break;
    case Side::Left:
        EXPECT_GT(left, 1.5f * right);
        break;
    case Side::Even:
        EXPECT_NEAR(left / right, 1, 0.1);
        break;
    }
}

struct Distance {
    const char* name;
    float distance, minDistance, maxDistance; // world units
    float heard;                              // against the source at its minDistance
};

class DistanceTest : public AudioOutputTest, public ::testing::WithParamInterface<Distance> {};

// The expected level is minDistance divided by the distance after clamping it to min..max. 0.5 is
// clamped to 1, giving 1 / 1; 4 gives 1 / 4; 8 is clamped to 2, giving 1 / 2.
INSTANTIATE_TEST_SUITE_P(Distances, DistanceTest,
                         ::testing::Values(Distance{"Closer", 0.5f, 1, 500, 1},
                                           Distance{"FourTimes", 4, 1, 500, 0.25f},
                                           Distance{"BeyondMax", 8, 1, 2, 0.5f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(DistanceTest, FadesASpatialSourceBetweenItsMinAndMaxDistance) {
    auto ahead = [this](float distance, float minDistance, float maxDistance) {
        return record([=](Engine& e) {
            e.createObject("ears")->addComponent<AudioListener>();
            AudioSource* s = speaker(e, "Sounds/Tone440");
            s->spatial = true;
            s->minDistance = minDistance;
            s->maxDistance = maxDistance;
            // Straight ahead of the listener, so neither ear is favoured and only the distance
            // changes the level.
            s->transform().setPosition({0, 0, distance});
            s->play();
        });
    };
    const Distance& c = GetParam();
    // The reference is the same scene with the source at its minDistance, where it is at its
    // loudest, so the ratio shows the fade alone.
    Sound near = ahead(c.minDistance, c.minDistance, c.maxDistance);
    Sound heard = ahead(c.distance, c.minDistance, c.maxDistance);
    EXPECT_NEAR(peak(heard) / peak(near), c.heard, 0.04f);
}

} // namespace
