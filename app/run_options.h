#pragma once
// The command line of the game.

#include "engine/platform/local_time.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Who plays a headless mission: nobody, a bot that shoots the mission's targets, or a bot that
// only watches (never fires) so that the mission runs its course.
enum class AutoplayMode { Off, Marksman, Idle };

struct RunOptions {
    std::optional<std::string> scene;          // --scene NAME
    int buildIndex = 0;                        // --build-index N, used when no scene is named
    bool headless = false;                     // no window, virtual clock
    long frames = 600;                         // headless runs end after this many frames
    AutoplayMode autoplay = AutoplayMode::Off; // headless: a bot plays; frames default to 150 s of game time
    double seconds = 0;     // windowed runs close after this much real time; 0: when closed
    bool profile = false;   // print what the frame's phases cost at the end
    double dt = 1.0 / 60.0; // virtual frame time of headless runs, seconds
    std::uint64_t seed = 0;
    std::filesystem::path dataDir;   // empty: the player's data folder
    std::filesystem::path assetsDir; // empty: found beside the program
    std::string language;            // "en" or "zh"; empty: the system's
    bool quiet = false;
    bool printHash = false;           // print the world hash before the last line
    std::filesystem::path screenshot; // windowed: save the frame drawn at screenshotAt as PNG, then exit
    double screenshotAt = 0;          // game time of that frame, seconds; 0: the first frame
    std::filesystem::path publisher;  // the desktop publisher's configuration; empty: the shipped one
    int fps = 0;                      // windowed frames a second at most; 0: the display's rate
    // The local date and time at the start of a run on the virtual clock (headless or screenshot),
    // which moves on with that clock: such runs never read the computer's clock.
    engine::LocalDateTime clock{2026, 1, 1, 12, 0, 0};
    int windowWidth = 1280; // --window-size WIDTHxHEIGHT: the window, or a headless screen; pixels
    int windowHeight = 720;
};

// Parses the arguments. On --help or a bad argument returns nothing and sets `exitCode`
// (0 or non-zero) with what to print in `message`.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, int& exitCode,
                                          std::string& message);
