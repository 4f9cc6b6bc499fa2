/*
 * Sets up what engine tests run on: scratch folders, an engine with its log captured, and helpers
 * that advance it. An engine from `makeTestEngine` has no window until `openScreen` adds one
 * together with the modules that draw into it; the frame runners work with or without it.
 */
#include "tests/support/test_engine.h"

#include "engine/data/assets.h"
#include "engine/overlay/overlay.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/widgets/widget_renderer.h"

#include <atomic>
#include <fstream>
#include <random>
#include <unistd.h>

namespace testing_support {

namespace fs = std::filesystem;

fs::path gameAssets() {
    engine::Log log;
    return engine::Assets::defaultRoot(log);
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter does so for
    // folders within one, as in sniper-test-4321-0 and sniper-test-4321-1.
    path_ = fs::temp_directory_path() /
            ("sniper-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error-code form does not throw on a file system error, which in a destructor would end
    // the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempFolder::write(const std::string& relative, const std::string& text) const {
    // `relative` must not start at the root: joining an absolute path would drop the folder in
    // front of it.
    fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void TempFolder::copyFolder(const fs::path& from, const std::string& relative) const {
    fs::create_directories(path_ / relative);
    fs::copy(from, path_ / relative, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::unique_ptr<engine::Engine> makeTestEngine(const TestEngineOptions& options) {
    engine::EngineConfig config;
    config.seed = options.seed;
    config.assetsDir = options.assetsDir;
    config.dataDir = options.dataDir;
    config.language = options.language;
    config.quiet = true;
    auto e = std::make_unique<engine::Engine>(config);
    e->log().setCapture(true);
    return e;
}

void runFrames(engine::Engine& e, int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        e.frame(dt);
}

engine::Renderer& openScreen(engine::Engine& e, int width, int height) {
    engine::WindowOptions options;
    options.visible = false;
    options.width = width;
    options.height = height;
    // The window comes first because the three modules after it are built on it.
    auto& window = e.addModule<engine::Window>(e, options);
    auto& renderer = e.addModule<engine::Renderer>(e, window);
    e.addModule<engine::WidgetRenderer>(e, window);
    e.addModule<engine::Overlay>(e, window);
    return renderer;
}

void runFramesUndrawn(engine::Engine& e, int frames, double dt) {
    engine::Window* window = e.module<engine::Window>();
    if (window) window->setDrawing(false);
    runFrames(e, frames, dt);
    // Drawing is on afterwards, whatever it was before the call.
    if (window) window->setDrawing(true);
}

} // namespace testing_support
