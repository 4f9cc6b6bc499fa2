// Headless runs are the same run every time: the frame and the local date and time both run on
// the virtual clock, from a fixed moment unless --clock sets another.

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

} // namespace
