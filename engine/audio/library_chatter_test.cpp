// Opening sound prints the game's own line, not the sound libraries' diagnostics. Without a sound
// card the ALSA driver fails to open and both libraries would print; with one they stay quiet
// anyway. Every test runs in a process of its own, so each chooses the driver before the first
// device opens.
#include "engine/audio/audio.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// What the terminal would show while `run` runs.
std::string standardErrorOf(const std::function<void()>& run) {
    testing_support::TempFolder folder;
    std::filesystem::path file = folder.path() / "stderr.txt";
    std::fflush(stderr);
    int saved = dup(2);
    FILE* sink = std::fopen(file.c_str(), "w");
    dup2(fileno(sink), 2);
    run();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SoundLibraryChatter, OnlyTheGamesLineWhenTheCardDoesNotOpen) {
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    unsetenv("ALSOFT_LOGLEVEL");
    std::string shown = standardErrorOf([] {
        auto e = testing_support::makeTestEngine();
        engine::Audio::of(*e);
    });
    EXPECT_EQ(shown.find("ALSA lib"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("AL lib"), std::string::npos) << shown;
}

TEST(SoundLibraryChatter, ALogLevelTheUserSetIsKept) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("ALSOFT_LOGLEVEL", "2", 1);
    auto e = testing_support::makeTestEngine();
    engine::Audio::of(*e);
    ASSERT_NE(std::getenv("ALSOFT_LOGLEVEL"), nullptr);
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "2");
}

} // namespace
