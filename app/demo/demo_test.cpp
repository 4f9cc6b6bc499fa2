#include "engine/data/scene_manager.h"
#include "engine/data/world_hash.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

std::uint64_t runDemo(std::uint64_t seed, int frames) {
    auto e = testing_support::makeTestEngine({.seed = seed});
    EXPECT_TRUE(e->scenes().loadNow("Demo"));
    testing_support::runFrames(*e, frames);
    EXPECT_TRUE(e->log().captured().empty()) << e->log().captured().front().text;
    return engine::worldHash(*e);
}

TEST(Demo, SameSeedGivesTheSameWorld) {
    std::uint64_t first = runDemo(42, 400);
    EXPECT_EQ(runDemo(42, 400), first);
    EXPECT_NE(runDemo(43, 400), first);  // the seed does reach the world
    EXPECT_NE(runDemo(42, 401), first);
}

TEST(Demo, SpawnsCopiesThatLiveAndDie) {
    auto e = testing_support::makeTestEngine({.seed = 3});
    ASSERT_TRUE(e->scenes().loadNow("Demo"));
    testing_support::runFrames(*e, 130);  // the spawner starts in frame 1: copies at 0.52, 1.27, 2.02 s
    EXPECT_EQ(e->findAllWithTag("Finish").size(), 1u + 3u);  // the beacon and the copies
    testing_support::runFrames(*e, 600);
    EXPECT_EQ(e->findAllWithTag("Finish").size(), 1u);  // the limit reached, every copy gone
}

// The program itself: a headless run closes with one line that scripts read.
TEST(Demo, HeadlessRunPrintsItsClosingLine) {
    testing_support::TempFolder data;
    std::string command = std::string(SNIPER_EXE) + " --headless --scene Demo --frames 30 --quiet --data-dir " +
                          data.path().string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out, "frames=30 game_time=0.500 real_ms=500 scene=Demo\n");
}

TEST(Demo, AMissingFirstSceneFailsTheRun) {
    std::string command = std::string(SNIPER_EXE) + " --headless --scene Nowhere --quiet 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::string windowed = "SDL_VIDEODRIVER=offscreen " + std::string(SNIPER_EXE) + " --scene Nowhere --quiet 2>/dev/null";
    EXPECT_NE(std::system(windowed.c_str()), 0);
}

}  // namespace
