// The window tells the engine when the game is back in front of the player, and the engine then
// tries again the saves that could not be written.

#include "engine/platform/pref_store.h"
#include "engine/platform/window.h"
#include "tests/support/failing_files.h"
#include "tests/support/test_engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

using testing_support::FailingFiles;

SDL_Event windowEvent(engine::Window& window, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window.sdlWindow());
    e.window.event = static_cast<Uint8>(what);
    return e;
}

TEST(WindowForegroundTest, FocusRestoreAndTheAppsReturnRetryKeptSaves) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testing_support::TempFolder data;
    FailingFiles files; // before the store opens its file, which then goes through it
    auto e = testing_support::makeTestEngine({.dataDir = data.path()});
    engine::Window* window = nullptr;
    try {
        window = &e->addModule<engine::Window>(
            *e, engine::WindowOptions{.title = "foreground test", .resizable = false, .visible = false});
    } catch (const std::exception& error) {
        GTEST_SKIP() << "no window can be opened here: " << error.what();
    }
    window->pollInput(); // whatever the window said about itself on opening

    SDL_Event app{};
    app.type = SDL_APP_DIDENTERFOREGROUND;
    const SDL_Event backInFront[] = {windowEvent(*window, SDL_WINDOWEVENT_FOCUS_GAINED),
                                     windowEvent(*window, SDL_WINDOWEVENT_RESTORED), app};
    engine::PrefStore& prefs = e->prefs();
    int n = 0;
    for (SDL_Event event : backInFront) {
        SCOPED_TRACE("event " + std::to_string(n));
        files.failAt(1, FailingFiles::Write | FailingFiles::Create, true);
        prefs.setInt("TestCoins", ++n);
        prefs.save();
        EXPECT_FALSE(prefs.flush());
        files.heal();
        window->pollInput();
        EXPECT_FALSE(prefs.flush()) << "retried with nothing to say so";

        SDL_PushEvent(&event);
        window->pollInput();
        EXPECT_TRUE(prefs.flush());
        EXPECT_TRUE(prefs.canSave());
    }
}

} // namespace
