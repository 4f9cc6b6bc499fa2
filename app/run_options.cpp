#include "app/run_options.h"

#include <CLI/CLI.hpp>

std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, int& exitCode,
                                          std::string& message) {
    RunOptions o;
    CLI::App app{"Sniper: a 3D sniper game", "sniper"};
    std::string scene;
    auto* sceneOpt = app.add_option("--scene", scene, "Start in the scene of this name");
    app.add_option("--build-index", o.buildIndex, "Start in the scene at this build index (default 0)")
        ->check(CLI::NonNegativeNumber)
        ->excludes(sceneOpt);
    auto* headlessOpt = app.add_flag("--headless", o.headless, "Run with no window on a virtual clock");
    app.add_option("--frames", o.frames, "Frames a headless run lasts")->check(CLI::PositiveNumber);
    app.add_option("--seconds", o.seconds, "Close a windowed run after this many seconds of real time")
        ->check(CLI::PositiveNumber)
        ->excludes(headlessOpt);
    app.add_flag("--profile", o.profile,
                 "Print the mean and 99th percentile cost of the frame's phases at the end");
    app.add_option("--dt", o.dt, "Virtual frame time of a headless run, in seconds")
        ->check(CLI::Range(1e-4, 1.0));
    app.add_option("--seed", o.seed, "Seed of the random numbers");
    app.add_option("--data-dir", o.dataDir, "Folder for the player's saved data");
    app.add_option("--assets", o.assetsDir, "The game's data folder")->check(CLI::ExistingDirectory);
    app.add_option("--lang", o.language, "Language of the texts")->check(CLI::IsMember({"en", "zh"}));
    app.add_option("--publisher", o.publisher, "Configuration of the stand-in publisher layer")
        ->check(CLI::ExistingFile);
    app.add_flag("--quiet", o.quiet, "Print only errors and the closing line");
    app.add_flag("--hash", o.printHash, "Print the hash of the world before the closing line");
    auto* shotOpt = app.add_option("--screenshot", o.screenshot,
                                   "Open the window, save the frame drawn at --screenshot-at as PNG and exit")
                        ->excludes(headlessOpt);
    app.add_option("--screenshot-at", o.screenshotAt,
                   "Game time of the screenshot, in seconds (default 0: the first frame)")
        ->check(CLI::NonNegativeNumber)
        ->needs(shotOpt);

    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them back to front
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        exitCode = app.exit(e, out, err);
        message = out.str() + err.str();
        return std::nullopt;
    }
    if (sceneOpt->count() > 0) o.scene = scene;
    return o;
}
