#pragma once
// Helpers shared by the tests: a quiet headless engine whose log is captured, and a temporary
// data folder that tests can fill with scene and template files.

#include "engine/core/engine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Renderer;
}

namespace testing_support {

// A folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    // Writes text to a file below the folder, creating folders on the way.
    void write(const std::string& relative, const std::string& text) const;
    // Copies a folder with everything below it to a folder below this one.
    void copyFolder(const std::filesystem::path& from, const std::string& relative) const;

private:
    std::filesystem::path path_;
};

struct TestEngineOptions {
    std::filesystem::path assetsDir; // empty: the game's own data folder
    std::filesystem::path dataDir;   // empty: preferences in memory
    std::uint64_t seed = 1;
    std::string language; // the device's, as the platform spells it
};

// Builds an engine that captures its log and prints only errors.
std::unique_ptr<engine::Engine> makeTestEngine(const TestEngineOptions& options = {});

// The game's own data folder, as the test runner names it in SNIPER_ASSETS (the one variable
// that says where the data is, for the game and its tests alike); fails the test when unset.
std::filesystem::path gameAssets();

// Runs frames of `dt` seconds.
void runFrames(engine::Engine& e, int frames, double dt = 1.0 / 60.0);
// The same for frames nothing looks at: the engine's window, if it has one, draws none of them
// (drawing through the software GL driver is what makes the drawing tests slow).
void runFramesUndrawn(engine::Engine& e, int frames, double dt = 1.0 / 60.0);

// Gives a headless engine a hidden window of `width` x `height` with what draws into it (the
// scene, the widgets and the overlay), for a test that looks at the frames from now on.
engine::Renderer& openScreen(engine::Engine& e, int width, int height);

} // namespace testing_support
