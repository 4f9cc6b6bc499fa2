/*
 * Tests the Demo scene in two ways. In-process runs compare world hashes and count living copies,
 * while the command-line tests start the built program and judge it by its output and exit status.
 */
#include "engine/data/scene_manager.h"
#include "engine/data/world_hash.h"
#include "tests/support/test_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

std::uint64_t runDemo(std::uint64_t seed, int frames) {
    auto e = testing_support::makeTestEngine({.seed = seed});
    EXPECT_TRUE(e->scenes().loadNow("Demo"));
    testing_support::runFrames(*e, frames);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty log.
    EXPECT_TRUE(e->log().captured().empty()) << e->log().captured().front().text;
    return engine::worldHash(*e);
}

TEST(Demo, SameSeedGivesTheSameWorld) {
    std::uint64_t first = runDemo(42, 400);
    EXPECT_EQ(runDemo(42, 400), first);
    EXPECT_NE(runDemo(43, 400), first); // the seed does reach the world
    // One more frame must change the hash too, which shows that it follows the world's progress
    // and not just the seed.
    EXPECT_NE(runDemo(42, 401), first);
}

TEST(Demo, SpawnsCopiesThatLiveAndDie) {
    auto e = testing_support::makeTestEngine({.seed = 3});
    ASSERT_TRUE(e->scenes().loadNow("Demo"));
    // At 60 frames a second, 130 frames end near 2.17 s: after the third copy, before a fourth at
    // 2.77 s, and with the first still alive.
    testing_support::runFrames(*e, 130); // the spawner starts in frame 1: copies at 0.52, 1.27, 2.02 s
    EXPECT_EQ(e->findAllWithTag("Finish").size(), 1u + 3u); // the beacon and the copies
    testing_support::runFrames(*e, 600);
    EXPECT_EQ(e->findAllWithTag("Finish").size(), 1u); // the limit reached, every copy gone
}

// The program itself: a headless run closes with one line that scripts read.
std::string headlessOutput(const std::string& arguments) {
    // The folder lives until the function returns, so it outlasts the program that writes to it.
    testing_support::TempFolder data;
    std::string command = std::string(SNIPER_EXE) + " --headless --scene Demo --quiet --data-dir " +
                          data.path().string() + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "popen failed";
    std::string out;
    std::array<char, 256> buffer{};
    // Reading to the end before pclose lets the program finish writing; a line longer than the
    // buffer arrives in pieces and is joined again.
    while (fgets(buffer.data(), buffer.size(), pipe))
        out += buffer.data();
    // The added text breaks the callers' match on the ending, so a bad exit status fails the test
    // even when the output was right.
    if (pclose(pipe) != 0) out += "(failed)";
    return out;
}

TEST(Demo, HeadlessRunPrintsItsClosingLine) {
    // real_ms is measured, so only its form is known.
    EXPECT_THAT(headlessOutput("--frames 30"),
                ::testing::MatchesRegex("frames=30 game_time=0\\.500 real_ms=[0-9]+ scene=Demo\n"));
    const std::string profiled = headlessOutput("--frames 30 --profile");
    for (const char* phase : {"logic", "physics", "navigation", "animation", "drawing", "frame"})
        EXPECT_THAT(profiled, ::testing::ContainsRegex(std::string("profile phase=") + phase +
                                                       " frames=30 mean_ms=[0-9.]+ p99_ms=[0-9.]+\n"));
    EXPECT_THAT(profiled, ::testing::EndsWith(" scene=Demo\n"));
}

TEST(Demo, AMissingFirstSceneFailsTheRun) {
    std::string command = std::string(SNIPER_EXE) + " --headless --scene Nowhere --quiet 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    // The offscreen driver lets the windowed path run on a machine without a display.
    std::string windowed =
        "SDL_VIDEODRIVER=offscreen " + std::string(SNIPER_EXE) + " --scene Nowhere --quiet 2>/dev/null";
    EXPECT_NE(std::system(windowed.c_str()), 0);
}

} // namespace
