// Headless runs are the same run every time: the frame and the local date and time both run on
// the virtual clock, from a fixed moment unless --clock sets another. A bot plays a mission
// through to its end: the marksman wins the range and the street, and a player who never fires
// loses the street (the courier gets away) and never decides the range, which has no clock.

#include "core/pref_keys.h"
#include "engine/platform/pref_store.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The program's output, or empty when it failed.
std::string run(const std::string& arguments) {
    std::string command = std::string(SNIPER_EXE) + " " + arguments + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    return out;
}

std::string hashLine(const std::string& output) {
    const std::size_t at = output.find("hash=");
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

// The energy stamp the main menu saved in a run's data folder.
std::string savedBrawnStamp(const std::filesystem::path& folder) {
    auto e = testing_support::makeTestEngine({.dataDir = folder});
    return e->prefs().getString(PrefKeys::TestBrawnsTime.name);
}

TEST(HeadlessRun, TwoMainMenuRunsWithTheSameSeedEndInTheSameWorld) {
    const std::string common = " --headless --quiet --hash --seed 5 --frames 240 --scene Start --assets " +
                               testing_support::gameAssets().string() + " --data-dir ";
    testing_support::TempFolder first, second, dated;
    const std::string a = hashLine(run(common + first.path().string()));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(hashLine(run(common + second.path().string())), a);
    // The menu's energy stamp came from the virtual clock, not the computer's.
    EXPECT_EQ(savedBrawnStamp(first.path()).substr(0, 16), "2026-01-01 12:00");
    run(common + dated.path().string() + " --clock \"2030-05-06 07:08:09\"");
    EXPECT_EQ(savedBrawnStamp(dated.path()).substr(0, 13), "2030-05-06 07");
}

struct BotRun {
    const char* scene;
    const char* mode;
    const char* outcome;
};

class AutoplayRun : public ::testing::TestWithParam<BotRun> {};

TEST_P(AutoplayRun, EndsAsThePlayersHandsDecide) {
    const BotRun& bot = GetParam();
    testing_support::TempFolder data;
    const std::string out =
        run(std::string(" --headless --quiet --scene ") + bot.scene + " --autoplay " + bot.mode +
            " --assets " + testing_support::gameAssets().string() + " --data-dir " + data.path().string());
    // The closing line, then the mission's.
    const std::size_t summary = out.find("frames=");
    ASSERT_NE(summary, std::string::npos) << out;
    EXPECT_EQ(out.substr(out.find('\n', summary) + 1), std::string("mission=") + bot.outcome + "\n") << out;
}

INSTANTIATE_TEST_SUITE_P(
    Missions, AutoplayRun,
    ::testing::Values(BotRun{"ShootingRange", "marksman", "won"}, BotRun{"ShootingRange", "idle", "running"},
                      BotRun{"Street", "marksman", "won"}, BotRun{"Street", "idle", "lost"}),
    [](const auto& run) { return std::string(run.param.scene) + "_" + run.param.mode; });

} // namespace
