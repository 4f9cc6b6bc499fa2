/*
 * Turns the command line into RunOptions. CLI11 writes most values straight into the struct, and
 * the checks attached to the options refuse bad text while it parses. The scene name, the clock
 * and the window size land in local strings first and are carried over once the whole line has
 * been accepted. The frame count of a bot's run is worked out at that point too, because it
 * depends on the frame time, which may stand anywhere on the line.
 */
#include "app/run_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

namespace {

// Long enough for the mission strip's two-minute countdown to run out, with room for the bullet
// camera's slow motion.
constexpr double AutoplaySeconds = 150;

constexpr int SmallestWindow = 64; // pixels a side; smaller is no game to play
constexpr int LargestWindow = 16384;

// "1280x720" as two numbers; false for anything else.
bool readWindowSize(const std::string& text, int& width, int& height) {
    // The cut is at the first 'x', so "960x720x2" leaves "720x2" as the height, which the helper
    // below refuses.
    std::size_t cut = text.find('x');
    if (cut == std::string::npos) return false;
    auto number = [](std::string_view part, int& value) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so the end must be checked as
        // well: "720x2" reads 720 but does not reach the end. An empty part, as in "960x", is an
        // error of its own. The value is written before the range test, so a false result can
        // leave the outputs changed.
        return error == std::errc() && end == part.data() + part.size() && value >= SmallestWindow &&
               value <= LargestWindow;
    };
    return number(std::string_view(text).substr(0, cut), width) &&
           number(std::string_view(text).substr(cut + 1), height);
}

// A stream's default format drops trailing zeros: 1e-4 prints as 0.0001 and 1.0 as 1.
std::string plainNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A number from `low` to `high`, with both bounds in plain figures in the message (the library's
// own checks print six decimals, and the largest double for "no upper bound").
CLI::Validator numberIn(double low, double high = std::numeric_limits<double>::infinity()) {
    // The same words serve twice: as the option's description in the help and at the end of the
    // error message.
    std::string range = high == std::numeric_limits<double>::infinity()
                            ? plainNumber(low) + " or more"
                            : "in range " + plainNumber(low) + " to " + plainNumber(high);
    // Captured by value, because the validator is kept by the option and runs long after this
    // function has returned.
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            // For empty text strtod leaves `end` on the terminating zero, just as after a good
            // number, so emptiness needs its own test. Text left over, as in "2s", fails the other
            // one.
            if (text.empty() || *end != '\0') return text + " is not a number";
            // Written as a negated "inside" test so that "nan", which strtod reads as a number, is
            // refused: both comparisons are false for it.
            if (!(value >= low && value <= high)) return text + " is not " + range;
            return {};
        },
        range);
}

} // namespace

std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, int& exitCode,
                                          std::string& message) {
    RunOptions o;
    CLI::App app{"Twelve Rooftops: a 3D sniper game", "sniper"};
    std::string scene;
    auto* sceneOpt = app.add_option("--scene", scene, "Start in the scene of this name");
    // Excludes --scene because a named scene would win over the index, which would then be ignored
    // without a word.
    app.add_option("--build-index", o.buildIndex, "Start in the scene at this build index (default 0)")
        ->check(numberIn(0))
        ->excludes(sceneOpt);
    auto* headlessOpt = app.add_flag("--headless", o.headless, "Run with no window on a virtual clock");
    auto* framesOpt =
        app.add_option("--frames", o.frames, "Frames a headless run lasts (default 600)")->check(numberIn(1));
    // Off has no word here; it is what remains when --autoplay is not given.
    const std::map<std::string, AutoplayMode> autoplayModes{{"marksman", AutoplayMode::Marksman},
                                                            {"idle", AutoplayMode::Idle}};
    app.add_option("--autoplay", o.autoplay,
                   "A bot plays the mission of a headless run: \"marksman\" shoots its targets, \"idle\" "
                   "never fires; the run ends two seconds after the mission is decided and prints "
                   "mission=won, lost or running last (default frames: 150 s of game time)")
        ->transform(CLI::CheckedTransformer(autoplayModes))
        ->needs(headlessOpt);
    // Zero is below the range because in RunOptions it means "until the window closes".
    app.add_option("--seconds", o.seconds, "Close a windowed run after this many seconds of real time")
        ->check(numberIn(1e-3))
        ->excludes(headlessOpt);
    app.add_flag("--profile", o.profile,
                 "Print the mean and 99th percentile cost of the frame's phases at the end");
    // The lower bound also keeps the division for the bot's frame count sensible: 150 s at 0.0001
    // s a frame is 1,500,000 frames.
    app.add_option("--dt", o.dt, "Virtual frame time of a headless run, in seconds")
        ->check(numberIn(1e-4, 1.0));
    app.add_option("--seed", o.seed, "Seed of the random numbers");
    app.add_option("--data-dir", o.dataDir, "Folder for the player's saved data");
    app.add_option("--assets", o.assetsDir, "The game's data folder")->check(CLI::ExistingDirectory);
    app.add_option("--lang", o.language, "Language of the texts (default: the system's)")
        ->check(CLI::IsMember({"en", "zh"}));
    app.add_option("--publisher", o.publisher, "Configuration of the stand-in publisher layer")
        ->check(CLI::ExistingFile);
    app.add_option("--fps", o.fps,
                   "Frames a second the window shows at most where vertical sync does not hold it "
                   "(default 0: the display's refresh rate, else 60)")
        ->check(CLI::NonNegativeNumber);
    std::string clock;
    auto* clockOpt = app.add_option("--clock", clock,
                                    "Local date and time a headless or screenshot run starts at, "
                                    "\"yyyy-MM-dd HH:mm:ss\" (default " +
                                        o.clock.text() + ")")
                         ->check([](const std::string& text) {
                             // An empty string tells CLI11 that the text is accepted; any other is
                             // the error. The parsed value is dropped here and made again after
                             // the parse.
                             return engine::LocalDateTime::parse(text) ? std::string()
                                                                       : "expected \"yyyy-MM-dd HH:mm:ss\"";
                         });
    std::string windowSize;
    app.add_option("--window-size", windowSize,
                   "Size of the game window (or of a headless run's screen) in pixels, as WIDTHxHEIGHT "
                   "(default 1280x720)")
        ->check([](const std::string& text) {
            // Scratch values: a check may only judge the text, so the size is read a second time
            // into the options at the end.
            int w = 0, h = 0;
            return readWindowSize(text, w, h)
                       ? std::string()
                       : "expected WIDTHxHEIGHT, each from " + std::to_string(SmallestWindow) + " to " +
                             std::to_string(LargestWindow) + " pixels";
        });
    app.add_flag("--quiet", o.quiet, "Print only errors and the closing line");
    app.add_flag("--hash", o.printHash, "Print the hash of the world before the closing line");
    auto* shotOpt = app.add_option("--screenshot", o.screenshot,
                                   "Open the window, save the frame drawn at --screenshot-at as PNG and exit")
                        ->excludes(headlessOpt);
    app.add_option("--screenshot-at", o.screenshotAt,
                   "Game time of the screenshot, in seconds (default 0: the first frame)")
        ->check(numberIn(0))
        ->needs(shotOpt);

    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them back to front
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // CLI11 reports --help by an exception too. exit() writes the help or the error to the
        // streams given and returns the matching code, 0 for help, so both cases leave by this
        // path and nothing is printed here.
        exitCode = app.exit(e, out, err);
        message = out.str() + err.str();
        return std::nullopt;
    }
    // Set only when the option was given, so that an absent --scene stays nullopt and the build
    // index applies.
    if (sceneOpt->count() > 0) o.scene = scene;
    // Done after the parse so that --dt counts wherever it stands on the line: 150 s at 0.02 s a
    // frame gives 7500 frames. The count tells a --frames that was given, which is kept, from the
    // default of 600.
    if (o.autoplay != AutoplayMode::Off && framesOpt->count() == 0)
        o.frames = static_cast<long>(std::ceil(AutoplaySeconds / o.dt));
    // Dereferenced without a test: the option's check has already refused text that does not
    // parse.
    if (clockOpt->count() > 0) o.clock = *engine::LocalDateTime::parse(clock);
    // The result can be ignored for the same reason. Empty text here means the option was not
    // given, and the defaults stay.
    if (!windowSize.empty()) readWindowSize(windowSize, o.windowWidth, o.windowHeight);
    return o;
}
