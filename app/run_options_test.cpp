/*
 * Hands argument lists to parseRunOptions and checks three things: the options that come out, the
 * refusal of bad input with its exit code, and the wording of range errors. The tests go through a
 * small helper that supplies the output parameters, so each reads back just what it needs.
 */
#include "app/run_options.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Starts the exit code at -1, a value that shows when the parser has left it alone; a successful
// parse does not set it.
std::optional<RunOptions> parse(std::vector<std::string> args, int* code = nullptr,
                                std::string* said = nullptr) {
    int exitCode = -1;
    std::string message;
    auto o = parseRunOptions(args, exitCode, message);
    if (code) *code = exitCode;
    if (said) *said = message;
    return o;
}

TEST(RunOptions, DefaultsAndEveryOption) {
    // The options of an empty command line, also used further down as the baseline for the window
    // size, the frame rate and the bot.
    auto d = parse({});
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->scene);
    EXPECT_EQ(d->buildIndex, 0);
    EXPECT_FALSE(d->headless);
    EXPECT_DOUBLE_EQ(d->dt, 1.0 / 60.0);
    EXPECT_TRUE(d->screenshot.empty());
    EXPECT_DOUBLE_EQ(d->screenshotAt, 0);

    auto o = parse({"--scene", "Level3", "--headless", "--frames", "90", "--dt", "0.02", "--seed", "7",
                    "--data-dir", "/tmp/x", "--lang", "zh", "--quiet", "--hash"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->scene, "Level3");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 90);
    EXPECT_DOUBLE_EQ(o->dt, 0.02);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->language, "zh");
    EXPECT_TRUE(o->quiet);
    EXPECT_TRUE(o->printHash);
    // Not on this command line, so they must keep their defaults among all the options that are.
    EXPECT_FALSE(o->profile);
    EXPECT_DOUBLE_EQ(o->seconds, 0);

    auto timed = parse({"--scene", "MainMenu", "--seconds", "60", "--profile"});
    ASSERT_TRUE(timed);
    EXPECT_DOUBLE_EQ(timed->seconds, 60);
    EXPECT_TRUE(timed->profile);

    auto shot = parse({"--scene", "Demo", "--screenshot", "/tmp/shot.png", "--screenshot-at", "2.5"});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->screenshot, "/tmp/shot.png");
    EXPECT_DOUBLE_EQ(shot->screenshotAt, 2.5);
    EXPECT_FALSE(shot->headless);
    EXPECT_EQ(d->fps, 0);
    EXPECT_EQ(parse({"--fps", "30"})->fps, 30);

    // A portrait size, with the width below the height, would show the two numbers being swapped.
    auto tall = parse({"--window-size", "720x1280"});
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->windowWidth, 720);
    EXPECT_EQ(tall->windowHeight, 1280);
    EXPECT_EQ(d->windowWidth, 1280);
    EXPECT_EQ(d->windowHeight, 720);

    // A bot's run lasts long enough for the mission's countdown, unless told otherwise.
    EXPECT_EQ(d->autoplay, AutoplayMode::Off);
    // 150 s of game time at 0.02 s a frame makes the 7500 frames expected below.
    auto bot = parse({"--headless", "--autoplay", "marksman", "--dt", "0.02"});
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->autoplay, AutoplayMode::Marksman);
    EXPECT_EQ(bot->frames, 7500);
    // --headless comes after the --autoplay that needs it: the need is judged once the whole line
    // is read, so the order does not matter. The 50 frames asked for must survive the bot's longer
    // default.
    auto shortBot = parse({"--frames", "50", "--autoplay", "idle", "--headless"});
    ASSERT_TRUE(shortBot);
    EXPECT_EQ(shortBot->autoplay, AutoplayMode::Idle);
    EXPECT_EQ(shortBot->frames, 50);

    // The option accepts existing files only, so the test names one from the game's data. Just the
    // file name is compared, as the folder depends on where the tests run.
    auto published =
        parse({"--publisher", (testing_support::gameAssets() / "publisher/default.json").string()});
    ASSERT_TRUE(published);
    EXPECT_EQ(published->publisher.filename(), "default.json");
}

TEST(RunOptions, BadArgumentsAreRefused) {
    // Each row breaks one rule. "0x720" and "-960x720" are well-formed numbers below the smallest
    // side of 64, while "960x" and "960x720x2" fail on their form. The first clock has the right
    // shape but a thirteenth month.
    const std::vector<std::vector<std::string>> bad = {
        {"--lang", "fr"},
        {"--frames", "0"},
        {"--dt", "-1"},
        {"--build-index", "-2"},
        {"--scene", "A", "--build-index", "1"},
        {"--no-such-flag"},
        {"--screenshot", "a.png", "--headless"}, // a headless run draws nothing to save
        {"--screenshot-at", "1"},                // a time with no screenshot to take
        {"--screenshot", "a.png", "--screenshot-at", "-1"},
        {"--publisher", "/no/such/publisher.json"},
        {"--fps", "-1"},
        {"--clock", "2026-13-01 00:00:00"},
        {"--clock", "tomorrow"},
        {"--window-size", "960"},
        {"--window-size", "0x720"},
        {"--window-size", "960x"},
        {"--window-size", "960x720x2"},
        {"--window-size", "-960x720"},
        {"--seconds", "0"},
        {"--seconds", "5", "--headless"}, // a headless run is as long as its frames
        {"--autoplay", "marksman"},       // the bot plays headless runs only
        {"--headless", "--autoplay", "sniper"},
    };
    for (const auto& args : bad) {
        int code = 0;
        // A failure is labelled by the row's first option alone, so rows that share one, such as
        // --window-size, look alike in the output.
        EXPECT_FALSE(parse(args, &code)) << args[0];
        EXPECT_NE(code, 0) << args[0];
    }
    // Help returns no options either, just like an error; the exit code of 0 is what tells the
    // caller them apart.
    int code = -1;
    EXPECT_FALSE(parse({"--help"}, &code));
    EXPECT_EQ(code, 0);
}

TEST(RunOptions, RangeErrorsNameTheRangeInPlainNumbers) {
    // Pairs of a command line and the words its message must contain. The rows cover a range with
    // no upper bound, one with both bounds, and text that is no number at all.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--build-index", "-1"}, "-1 is not 0 or more"},
        {{"--frames", "0"}, "0 is not 1 or more"},
        {{"--dt", "2"}, "2 is not in range 0.0001 to 1"},
        {{"--dt", "fast"}, "fast is not a number"},
        {{"--screenshot", "a.png", "--screenshot-at", "-0.5"}, "-0.5 is not 0 or more"},
    };
    for (const auto& [args, wanted] : cases) {
        int code = 0;
        std::string said;
        EXPECT_FALSE(parse(args, &code, &said));
        EXPECT_NE(code, 0);
        // Searched for rather than compared, because the library puts its own words around the
        // validator's.
        EXPECT_NE(said.find(wanted), std::string::npos) << said;
        // Six zeros in a row would betray a bound printed with six decimals, such as 0.000000.
        EXPECT_EQ(said.find("000000"), std::string::npos) << said;
        // The leading digits of the largest double, which must not appear where a range has no
        // upper bound.
        EXPECT_EQ(said.find("1797693"), std::string::npos) << said;
    }
}

} // namespace
