// sniper: the game. A windowed run opens the game window and drives the frame by the real clock
// until the window closes. Headless runs drive the frame with a virtual clock and end after their
// frames with one closing line that scripts can read. A screenshot run opens the window, steps
// the virtual clock to the asked game time, saves that frame and exits.

#include "app/autoplay.h"
#include "app/frame_profile.h"
#include "app/run_options.h"
#include "bridge/ad_show.h"
#include "bridge/desktop_publisher.h"
#include "bridge/language_manager.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/scene_manager.h"
#include "engine/data/world_hash.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_language.h"
#include "engine/platform/wall_clock.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/widgets/widget_renderer.h"
#include "engine/widgets/widgets.h"
#include "ui/load_error_screen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

constexpr const char* GameTitle = "Twelve Rooftops";

engine::EngineConfig configFor(const RunOptions& o) {
    engine::EngineConfig config;
    config.seed = o.seed;
    config.assetsDir = o.assetsDir;
    config.dataDir = o.dataDir.empty() ? engine::defaultDataFolder("sniper") : o.dataDir;
    config.language = o.language.empty() ? engine::desktopLocale() : o.language;
    config.headless = o.headless;
    config.quiet = o.quiet;
    return config;
}

// What stands in for the phone: its publisher layer, and the device language (for runs that start
// on a scene without the language manager, which would choose the same).
bool startPlatform(engine::Engine& e, const RunOptions& o) {
    LanguageManager::mLanguage = LanguageManager::of(e.config().language);
    std::string error;
    if (!installDesktopPublisher(e, o.publisher, !o.headless, error)) {
        std::cerr << "sniper: the publisher configuration cannot be used: " << error << "\n";
        return false;
    }
    return true;
}

bool loadFirstScene(engine::Engine& e, const RunOptions& o) {
    std::optional<std::string> first = o.scene ? o.scene : e.assets().sceneAt(o.buildIndex);
    if (!first) e.log().fail("build index {} is not in the build list", o.buildIndex);
    if (!first || !e.scenes().loadNow(*first)) {
        std::cerr << "sniper: the first scene could not be loaded (see the lines above)\n";
        return false;
    }
    return true;
}

int runHeadless(const RunOptions& o) {
    engine::Engine e(configFor(o));
    engine::WallClock::of(e).follow(o.clock); // the same dates in every run
    // Idle without a window, but there for everything that asks, with the screen layouts see.
    engine::Input::of(e).setScreenSize(
        {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)});
    engine::Widgets::of(e); // widgets lay out and take pointer events; nothing draws them
    if (!startPlatform(e, o) || !loadFirstScene(e, o)) return 1;

    std::optional<FrameProfile> profile;
    if (o.profile) profile.emplace(e, static_cast<std::size_t>(o.frames));
    std::optional<Autoplay> bot;
    if (o.autoplay != AutoplayMode::Off) bot.emplace(e, o.autoplay, o.dt);
    long frames = 0;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (frames < o.frames && !e.quitRequested() && !(bot && bot->finished())) {
        if (bot) bot->beforeFrame();
        e.frame(o.dt);
        if (profile) profile->record();
        ++frames;
    }
    if (bot && !o.quiet) std::printf("autoplay shots=%d\n", bot->shots());
    const double realMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (profile) profile->print(stdout);
    if (o.printHash) std::printf("hash=%016llx\n", static_cast<unsigned long long>(engine::worldHash(e)));
    std::printf("frames=%ld game_time=%.3f real_ms=%.0f scene=%s\n", frames, e.time().now(), realMs,
                e.scenes().activeName().c_str());
    if (bot) std::printf("mission=%s\n", std::string(outcomeName(bot->outcome())).c_str());
    return 0;
}

// Frames on the virtual clock until game time reaches `at`, then that frame goes to the file.
// Only that frame is drawn: through a software GL driver, drawing the ones before it would take
// most of the run.
int takeScreenshot(engine::Engine& e, engine::Window& window, engine::Renderer& renderer,
                   const RunOptions& o) {
    constexpr double Tolerance = 1e-9; // the clock sums float steps
    // The next frame's step as the clock will take it: the frame time, capped, then scaled.
    auto nextReachesTheTime = [&] {
        const engine::Time& t = e.time();
        const float step = std::min(static_cast<float>(o.dt), t.maxDelta()) * t.scale();
        return t.now() + step + Tolerance >= o.screenshotAt;
    };
    do {
        window.setDrawing(nextReachesTheTime());
        e.frame(o.dt);
        if (e.time().now() + Tolerance >= o.screenshotAt) break;
        window.present();
    } while (!window.closeRequested() && !e.quitRequested());
    if (e.time().now() + Tolerance < o.screenshotAt) {
        std::cerr << "sniper: the run ended before the screenshot was due\n";
        return 1;
    }
    std::shared_ptr<engine::Picture> frame = renderer.capture();
    window.present();
    if (!frame->savePng(o.screenshot)) {
        std::cerr << "sniper: the screenshot could not be written to " << o.screenshot << "\n";
        return 1;
    }
    if (!o.quiet)
        std::printf("screenshot=%s game_time=%.3f size=%dx%d\n", o.screenshot.string().c_str(),
                    e.time().now(), frame->width(), frame->height());
    return 0;
}

int runWindowed(const RunOptions& o) {
    engine::Engine e(configFor(o));
    engine::Window* window = nullptr;
    try {
        engine::WindowOptions shape;
        shape.width = o.windowWidth;
        shape.height = o.windowHeight;
        shape.title = GameTitle;
        shape.frameRate = o.screenshot.empty() ? o.fps : -1; // a screenshot runs as fast as it can
        shape.skipUnchangedFrames = o.screenshot.empty();    // an idle menu draws nothing
        window = &e.addModule<engine::Window>(e, shape);
    } catch (const std::runtime_error& error) {
        std::cerr << "sniper: " << error.what() << "\n";
        return 1;
    }
    engine::Input::of(e); // listens to the window's events from here on
    auto& renderer = e.addModule<engine::Renderer>(e, *window);
    e.addModule<engine::WidgetRenderer>(e, *window);       // canvases over the 3D cameras
    e.addModule<engine::Overlay>(e, *window);              // after the renderer: it draws over the scene
    e.addModule<engine::ScreenCapture>(*window, renderer); // last: the whole frame is drawn
    if (!o.screenshot.empty()) engine::WallClock::of(e).follow(o.clock); // as headless runs
    if (!startPlatform(e, o)) return 1;
    const bool started = loadFirstScene(e, o);
    if (!started) {
        // A scene named on the command line is the caller's mistake, told on the terminal.
        if (!o.screenshot.empty() || o.scene) return 1;
        // A player who started the game sees no terminal: the window says it too.
        LoadErrorScreen::Instance().Show(AdShow::AdFanYi("游戏无法启动", "The game could not start"),
                                         e.scenes().lastError(), LoadErrorScreen::Way::Quit);
    }
    if (!o.screenshot.empty()) return takeScreenshot(e, *window, renderer, o);

    // Room for the frames of the run at up to 250 a second, or of an hour at 60.
    std::optional<FrameProfile> profile;
    if (o.profile)
        profile.emplace(e, o.seconds > 0 ? static_cast<std::size_t>(o.seconds * 250) + 1 : 60 * 60 * 60);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    while (!window->closeRequested() && !e.quitRequested()) {
        if (o.seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= o.seconds) break;
        if (window->minimized()) {
            // The game holds still while nobody can see it; only the window's events move on.
            window->pollInput();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = Clock::now();
            continue;
        }
        Clock::time_point now = Clock::now();
        e.frame(std::chrono::duration<double>(now - last).count());
        if (profile) profile->record();
        last = now;
        window->present();
    }
    if (profile) profile->print(stdout);
    return started ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int exitCode = 0;
    std::string message;
    std::optional<RunOptions> options = parseRunOptions(args, exitCode, message);
    if (!options) {
        std::cout << message;
        return exitCode;
    }
    return options->headless ? runHeadless(*options) : runWindowed(*options);
}
