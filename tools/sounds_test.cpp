/*
 * Checks the generated sound files against the recipe table, one test case per recipe. Most checks
 * read the written file back through the engine's asset lookup, so the sounds must have been
 * generated before the tests run; the repeatability check renders in memory instead. Looping
 * recipes get a second suite that examines the join between end and start.
 */
#include "engine/data/assets.h"
#include "tests/support/test_engine.h"
#include "tools/sound_recipes.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

using synth::SoundRecipe;

namespace synth {
// Must live in the namespace of SoundRecipe, because GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const SoundRecipe& recipe, std::ostream* out) {
    *out << recipe.name;
}
} // namespace synth

namespace {

struct Written {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

// The generated file as the engine finds it; empty when there is none.
Written readGenerated(const char* name) {
    auto e = testing_support::makeTestEngine();
    std::filesystem::path file = e->assets().find("sounds", name, {".wav"});
    // Zeroed because libsndfile expects the format field to be 0 when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* in = file.empty() ? nullptr : sf_open(file.c_str(), SFM_READ, &info);
    if (!in) return {};
    Written w{info.samplerate, info.channels,
              std::vector<float>(static_cast<std::size_t>(info.frames * info.channels))};
    sf_readf_float(in, w.samples.data(), info.frames);
    sf_close(in);
    return w;
}

// The range must lie inside the samples and count must not be zero, as it is the divisor.
float rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

class GeneratedSoundTest : public ::testing::TestWithParam<SoundRecipe> {};

// The recipe names become test names, so they must be unique and made of characters GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Recipes, GeneratedSoundTest,
                         ::testing::ValuesIn(synth::soundRecipes().begin(), synth::soundRecipes().end()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(GeneratedSoundTest, IsWrittenAtItsLengthAndLevel) {
    const SoundRecipe& r = GetParam();
    Written w = readGenerated(r.name);
    ASSERT_FALSE(w.samples.empty()) << r.name << " was not generated";
    EXPECT_EQ(w.sampleRate, synth::SampleRate);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.samples.size(), static_cast<std::size_t>(std::lround(r.seconds * synth::SampleRate)));
    float peak = 0;
    for (float s : w.samples)
        peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, r.peak, 0.001f);                              // levelled, neither silent nor clipped
    EXPECT_GT(rms(w.samples, 0, w.samples.size()), r.peak * 0.02f); // more than a lone click
    if (!r.loops) {
        EXPECT_LT(std::fabs(w.samples.back()), 0.001f); // ends in silence, without a click
    }
}

TEST_P(GeneratedSoundTest, IsTheSameEveryTime) {
    // Compares floats exactly, so a recipe may not draw on the clock or on a seed that changes
    // between calls.
    EXPECT_EQ(synth::render(GetParam()), synth::render(GetParam()));
}

std::vector<SoundRecipe> loopingRecipes() {
    std::vector<SoundRecipe> loops;
    for (const SoundRecipe& r : synth::soundRecipes())
        if (r.loops) loops.push_back(r);
    return loops;
}

class LoopingSoundTest : public ::testing::TestWithParam<SoundRecipe> {};

TEST_P(LoopingSoundTest, JoinsItsEndToItsStartWithoutASeam) {
    Written w = readGenerated(GetParam().name);
    // Stops here on a missing or tiny file, before the first and last samples are read.
    ASSERT_GT(w.samples.size(), 1000u);
    const std::vector<float>& s = w.samples;
    // The step from the last sample to the first must look like any step inside the loop.
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i)
        steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Places the step that 99.9 percent of the steps do not exceed. Of 500000 steps that is index
    // 499500, so a few sharp attacks cannot raise the limit for the join.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                     steps.end());
    float usualLargest = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s.front() - s.back()), usualLargest);
    // Sound runs through the join: neither end is a gap of silence.
    std::size_t window = synth::SampleRate / 20;
    // Without this a loop that fades to nothing at both ends would pass the step check, yet be
    // heard as a pause.
    EXPECT_GT(rms(s, 0, window), 0.01f);
    EXPECT_GT(rms(s, s.size() - window, window), 0.01f);
    EXPECT_GE(s.size(), static_cast<std::size_t>(8 * synth::SampleRate));
    EXPECT_LE(s.size(), static_cast<std::size_t>(16 * synth::SampleRate));
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopingSoundTest, ::testing::ValuesIn(loopingRecipes()),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
