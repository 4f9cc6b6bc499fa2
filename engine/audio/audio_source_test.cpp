/*
 * Plays short generated tones through AudioSource and checks its playing state, clip time, clip
 * length and log lines. AudioSourceTest runs each of its tests once with the null device and once
 * with no device, and moves time with pass() so that both clocks advance. The AudioDataTest
 * fixtures cover missing and broken files, clip lengths, impossible values and the choice of
 * listener. Many checks count captured log lines, since a problem must be told exactly once
 * however often it is met.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_test_support.h"
#include "engine/data/assets.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <thread>

using audio_testing::Tone;
using audio_testing::writeTone;
using engine::Audio;
using engine::AudioListener;
using engine::AudioSource;
using engine::Engine;

namespace {

// These tests play on OpenAL's null device: silent, but keeping time as a sound card would. The
// library reads this once, when the first device opens.
const bool useNullDevice = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

// Test parameters print as their names.
template <class Case>
requires requires(const Case& c) {
    // Limits PrintTo to case types with a name member. BadPath has none and brings its own
    // PrintTo.
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// One way of running the sources. The field audible says whether the device is expected to open,
// and the first test compares it with hasDevice().
struct Output {
    const char* name;
    const char* device; // empty: the default, OpenAL's null device in these tests
    bool audible;
};

// Tests run against the null device (silent, keeping the wall clock) and against no device at all
// (silent voices keeping the engine's clock): sources must behave alike.
class AudioSourceTest : public ::testing::TestWithParam<Output> {
protected:
    // Declared before the engine, so it is destroyed after it and the sound files outlive
    // everything that may read them.
    testing_support::TempFolder data;
    std::unique_ptr<Engine> e;
    Audio* audio = nullptr;

    // Short ends within a single longer pass(), while Long outlasts all the waits of any one test,
    // so a source playing Long stops only when told to.
    void SetUp() override {
        writeTone(data.path() / "sounds/Short.wav", {.seconds = 0.15});
        writeTone(data.path() / "sounds/Long.wav", {.seconds = 3});
        e = testing_support::makeTestEngine({.assetsDir = data.path()});
        audio = &e->addModule<Audio>(*e, GetParam().device);
    }

    // The clip is set after the component is added, and the tests start it themselves with play().
    AudioSource* speaker(const char* clip, bool loop = false) {
        auto* s = e->createObject("speaker")->addComponent<AudioSource>();
        s->clip = {clip};
        s->loop = loop;
        return s;
    }

    // The device plays on the wall clock, silent voices on the engine's real clock: move both.
    void pass(double seconds) {
        // Without a device the voices need no real time, so the sleep is skipped and frame() alone
        // moves them. With one, the sleep comes first and the frame then sees what the device has
        // played.
        if (audio->hasDevice()) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        e->frame(seconds);
    }

    // Counts lines, not occurrences: a line holding the text twice still counts once.
    int linesWith(std::string_view text) const {
        int n = 0;
        for (const auto& line : e->log().captured())
            n += line.text.find(text) != std::string::npos;
        return n;
    }
};

// The second device name matches nothing that can be opened, which forces the silent voices. The
// last argument names each run after its case.
INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceTest,
                         ::testing::Values(Output{"NullDevice", "", true},
                                           Output{"NoDevice", "no such device", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(AudioSourceTest, OpensTheDeviceOrSaysOnceThatThereIsNone) {
    EXPECT_EQ(audio->hasDevice(), GetParam().audible);
    EXPECT_EQ(linesWith("no sound device"), GetParam().audible ? 0 : 1);
}

TEST_P(AudioSourceTest, PlayPauseUnpauseRewindAndStop) {
    AudioSource* s = speaker("Sounds/Long");
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // The bound lies far below the 0.2 s that pass, because a device moves on in its own steps and
    // may lag a little.
    pass(0.2);
    EXPECT_GT(s->time(), 0.05f);

    s->pause();
    EXPECT_FALSE(s->isPlaying());
    // The time is taken after the pause, so it must come back exactly equal, however long the
    // wait.
    float held = s->time();
    pass(0.1);
    EXPECT_FLOAT_EQ(s->time(), held);
    s->unpause();
    EXPECT_TRUE(s->isPlaying());
    pass(0.1);
    EXPECT_GT(s->time(), held);

    s->rewind();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.05f);
    // Rewinding keeps the state: the playing clip above played on, while this paused one stays
    // paused at 0 until unpause() starts it from there.
    s->pause();
    s->rewind();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
    s->unpause();
    EXPECT_TRUE(s->isPlaying());

    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
    s->unpause(); // a stopped clip stays stopped
    EXPECT_FALSE(s->isPlaying());
    // Time passes while the clip is stopped, to show that play() begins at the start and not at
    // some later point.
    pass(0.1);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.05f);
}

TEST_P(AudioSourceTest, ALoopPlaysOnPastItsEndUntilItsLoopIsSwitchedOff) {
    AudioSource* once = speaker("Sounds/Short");
    AudioSource* looping = speaker("Sounds/Short", true);
    once->play();
    looping->play();
    // 0.5 s is more than three lengths of the 0.15 s tone. The single play is over, and the loop
    // is about 0.05 s into its fourth round.
    pass(0.5);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0);
    EXPECT_TRUE(looping->isPlaying());
    // A looping clip's time wraps at its end, so it stays within the clip's 0.15 s; the extra
    // 0.001 allows for rounding.
    EXPECT_LT(looping->time(), 0.151f);

    looping->loop = false; // a field change reaches a playing source within the frame
    // This frame runs follow(), which hands the new loop value to the voice. pass() sleeps before
    // its own frame, so without this one a device would spend the whole wait still looping. The
    // 0.4 s after it outlast any rest of the round.
    e->frame(0.01);
    pass(0.4);
    EXPECT_FALSE(looping->isPlaying());
}

// After 0.3 s the fast source should stand near 0.6 s and the normal one near 0.3 s. Asking for a
// factor of 1.5 instead of 2 leaves room for uneven device timing.
TEST_P(AudioSourceTest, PitchSetsThePaceOfTheClip) {
    AudioSource* normal = speaker("Sounds/Long");
    AudioSource* fast = speaker("Sounds/Long");
    fast->pitch = 2;
    normal->play();
    fast->play();
    pass(0.3);
    EXPECT_GT(fast->time(), normal->time() * 1.5f);
}

TEST_P(AudioSourceTest, OneShotsLeaveTheOwnClipAlone) {
    AudioSource* s = speaker("Sounds/Long");
    s->play();
    pass(0.1);
    float before = s->time();
    // The three shots start together, so they overlap each other as well as the clip.
    for (int i = 0; i < 3; ++i)
        s->playOneShot({"Sounds/Short"}, 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip.path, "Sounds/Long");
    EXPECT_GE(s->time(), before);
    pass(0.3); // the one-shots are over
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(s->time(), before);
    EXPECT_FLOAT_EQ(s->clipLength(), 3);

    // This source has played nothing but a one-shot, so it has no voice of its own, and
    // isPlaying() and time() answer false and 0.
    AudioSource* quiet = speaker("Sounds/Long");
    quiet->playOneShot({"Sounds/Short"});
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_FLOAT_EQ(quiet->time(), 0);
}

TEST_P(AudioSourceTest, DisablingStopsItEnablingPlaysOnWakeAndDestroyingFreesIt) {
    AudioSource* s = speaker("Sounds/Long");
    s->play();
    s->playOneShot({"Sounds/Short"});
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // Refused because the source is disabled: nothing starts, and the attempt leaves the one log
    // line counted below.
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(linesWith("AudioSource on 'speaker' cannot play while it is disabled"), 1);
    // Enabling runs onEnable(), and playOnWake is still true, so the clip starts without a call to
    // play().
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());

    s->playOnWake = false;
    // Switching the object off and on disables and enables the source too, but with playOnWake off
    // it comes back silent.
    s->object().setActive(false);
    s->object().setActive(true);
    EXPECT_FALSE(s->isPlaying());

    // Destroyed while both its clip and a one-shot sound. The frame in pass() would reach a source
    // still on the module's list.
    s->play();
    s->playOneShot({"Sounds/Short"});
    e->destroy(s->object());
    pass(0.05); // the module goes on without it
    EXPECT_EQ(e->findComponent<AudioSource>(), nullptr);
}

// ---- bad data: the null device only ----

class AudioDataTest : public ::testing::Test {
protected:
    testing_support::TempFolder data;
    // Built from data.path(), so the folder must stay declared above it. No Audio module is added
    // here; the tests reach it through the sources or Audio::of().
    std::unique_ptr<Engine> e = testing_support::makeTestEngine({.assetsDir = data.path()});

    AudioSource* speaker(std::string clip) {
        auto* s = e->createObject("speaker")->addComponent<AudioSource>();
        s->clip = {std::move(clip)};
        return s;
    }
    int linesWith(std::string_view text) const {
        int n = 0;
        for (const auto& line : e->log().captured())
            n += line.text.find(text) != std::string::npos;
        return n;
    }
};

// A path that leads to no sound, and the reason the log must give for it.
struct BadPath {
    const char* path;
    const char* told;
    friend void PrintTo(const BadPath& c, std::ostream* out) { *out << c.path; }
};

class MissingSoundTest : public AudioDataTest, public ::testing::WithParamInterface<BadPath> {};

// The first path is well formed but has no file. The second climbs out of the sounds folder and
// the third lacks the "Sounds/" prefix, so both are refused as paths.
INSTANTIATE_TEST_SUITE_P(Paths, MissingSoundTest,
                         ::testing::Values(BadPath{"Sounds/Nowhere", "not found"},
                                           BadPath{"Sounds/../Nowhere", "not a sound path"},
                                           BadPath{"Nowhere", "not a sound path"}));

TEST_P(MissingSoundTest, PlaysNothingAndIsToldOnceHoweverOftenAskedFor) {
    // Each round asks for the sound four times, with two plays, a one-shot and a length: twelve
    // requests from three sources, yet one log line.
    for (int i = 0; i < 3; ++i) {
        AudioSource* s = speaker(GetParam().path);
        s->play();
        s->play();
        s->playOneShot({GetParam().path});
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->clipLength(), 0);
    }
    testing_support::runFrames(*e, 3);
    // The quotes are part of the search, so only a line naming exactly this path counts.
    EXPECT_EQ(linesWith("'" + std::string(GetParam().path) + "'"), 1);
    EXPECT_EQ(linesWith(GetParam().told), 1);
}

// A way to spoil a sound file. The write member is a plain function pointer, so the lambdas given
// for it cannot capture anything.
struct BrokenFile {
    const char* name;
    void (*write)(const std::filesystem::path& file);
    const char* told;
};

class BrokenSoundTest : public AudioDataTest, public ::testing::WithParamInterface<BrokenFile> {};

// The cases fail at different points: some are no sound file at all, while NoSamples and
// FourChannels are well-formed files whose content cannot be used.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSoundTest,
    ::testing::Values(
        BrokenFile{"Text", [](const std::filesystem::path& f) { std::ofstream(f) << "not a sound at all"; },
                   ""},
        BrokenFile{"Empty", [](const std::filesystem::path& f) { std::ofstream{f}; }, ""},
        BrokenFile{"NoSamples", [](const std::filesystem::path& f) { writeTone(f, {.seconds = 0}); },
                   "no samples"},
        BrokenFile{"FourChannels", [](const std::filesystem::path& f) { writeTone(f, {.channels = 4}); },
                   "4 channels"},
        BrokenFile{"UnknownEncoding",
                   [](const std::filesystem::path& f) {
                       writeTone(f);
                       // Opening for both reading and writing keeps the valid file that writeTone
                       // made; writing alone would empty it.
                       std::fstream wav(f, std::ios::in | std::ios::out | std::ios::binary);
                       // The RIFF header takes 12 bytes and the chunk's own header 8, so the tag
                       // starts at byte 20.
                       wav.seekp(20); // the format chunk's encoding tag
                       wav.write("\x34\x12", 2);
                   },
                   ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(BrokenSoundTest, IsToldClearlyAndPlaysNothing) {
    // Needed because some cases write with a bare ofstream, which does not create folders.
    std::filesystem::create_directories(data.path() / "sounds");
    GetParam().write(data.path() / "sounds/Broken.wav");
    // A second source asks for the same broken file, to show that the failure is not logged again.
    for (int i = 0; i < 2; ++i) {
        AudioSource* s = speaker("Sounds/Broken");
        s->play();
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_EQ(linesWith("sound 'Sounds/Broken' cannot be played from"), 1);
    EXPECT_EQ(linesWith(GetParam().told), 1);
}

struct LengthCase {
    const char* name;
    const char* path;
    void (*write)(const std::filesystem::path& sounds); // into the test's data folder
    double seconds;                                     // negative: the generated file's length
};

class ClipLengthTest : public AudioDataTest, public ::testing::WithParamInterface<LengthCase> {};

// Measures the file with libsndfile directly, so the expected value does not come from the code
// under test. It returns -1 when the file cannot be opened, which the caller's ASSERT_GT turns
// into a failure.
double generatedLength(Engine& e, const char* name) {
    std::filesystem::path file = e.assets().generatedRoot() / "sounds" / (std::string(name) + ".wav");
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) return -1;
    sf_close(in);
    // The cast comes before the division, since both counts are integers: 11025 frames at 44100
    // would otherwise give 0 instead of 0.25.
    return static_cast<double>(info.frames) / info.samplerate;
}

// Generated writes nothing, so its sound must come from the generated folder. Flac and OggStereo
// share the path "Sounds/Tone", which shows that the extension is found by the engine and not
// given by the clip.
INSTANTIATE_TEST_SUITE_P(
    Files, ClipLengthTest,
    ::testing::Values(LengthCase{"Generated", "Sounds/SniperShoot", [](const std::filesystem::path&) {}, -1},
                      LengthCase{"DataFolderFirst", "Sounds/Bolt",
                                 [](const std::filesystem::path& sounds) {
                                     writeTone(sounds / "Bolt.wav", {.seconds = 0.25});
                                 },
                                 0.25},
                      LengthCase{"Flac", "Sounds/Tone",
                                 [](const std::filesystem::path& sounds) {
                                     writeTone(sounds / "Tone.flac",
                                               {.seconds = 0.3, .format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16});
                                 },
                                 0.3},
                      LengthCase{"OggStereo", "Sounds/Tone",
                                 [](const std::filesystem::path& sounds) {
                                     writeTone(sounds / "Tone.ogg",
                                               {.seconds = 0.5,
                                                .channels = 2,
                                                .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS});
                                 },
                                 0.5}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(ClipLengthTest, IsTheLengthOfTheFile) {
    std::filesystem::create_directories(data.path() / "sounds");
    GetParam().write(data.path() / "sounds");
    // The name can be fixed here because Generated is the only case with a negative length.
    double expected = GetParam().seconds >= 0 ? GetParam().seconds : generatedLength(*e, "SniperShoot");
    ASSERT_GT(expected, 0);
    AudioSource* s = speaker(GetParam().path);
    EXPECT_NEAR(s->clipLength(), expected, 0.001);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // A good file must load and play without a single log line.
    EXPECT_TRUE(e->log().captured().empty());
}

TEST_F(AudioDataTest, ImpossibleValuesAreToldOnceAndReplaced) {
    writeTone(data.path() / "sounds/Long.wav", {.seconds = 3});
    AudioSource* s = speaker("Sounds/Long");
    s->volume = 3;
    s->pitch = -1;
    s->play();
    // Each frame checks the fields again through follow(), and so does the second play(), yet each
    // bad field is told only once.
    testing_support::runFrames(*e, 3);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(linesWith("AudioSource on 'speaker': volume 3 is outside 0..1; using 1"), 1);
    EXPECT_EQ(linesWith("AudioSource on 'speaker': pitch -1 is not above 0; using 1"), 1);

    // The scale is checked apart from the fields, so it is still told after they have been
    // reported.
    s->playOneShot({"Sounds/Long"}, -2);
    EXPECT_EQ(linesWith("one-shot volume scale -2 is outside 0..1; using 0"), 1);

    Audio& audio = Audio::of(*e);
    audio.setVolume(2);
    EXPECT_FLOAT_EQ(audio.volume(), 1);
    // NaN counts as out of range and gives 1. With the 2 above that makes two log lines, and the
    // valid 0.25 adds none.
    audio.setVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio.volume(), 1);
    audio.setVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.volume(), 0.25f);
    EXPECT_EQ(linesWith("audio volume"), 2);
}

TEST_F(AudioDataTest, TheLastEnabledListenerHears) {
    auto* first = e->createObject("first")->addComponent<AudioListener>();
    auto* second = e->createObject("second")->addComponent<AudioListener>();
    Audio& audio = Audio::of(*e);
    EXPECT_EQ(audio.listener(), second);
    // Enabling it again makes first the latest, although second was created after it.
    first->setEnabled(false);
    first->setEnabled(true);
    EXPECT_EQ(audio.listener(), first);
    first->object().setActive(false);
    EXPECT_EQ(audio.listener(), second);
    // With second destroyed and first still inactive, no listener is left.
    e->destroy(second->object());
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(audio.listener(), nullptr);
}

} // namespace
