// The window on SDL's offscreen video: fullscreen covers the display, and leaving it gives the
// window back its own size.

#include "engine/platform/window.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

TEST(Window, FullscreenCoversTheDisplayAndLeavingItRestoresTheWindow) {
    auto e = testing_support::makeTestEngine();
    engine::WindowOptions options;
    options.width = 800;
    options.height = 600;
    options.visible = false;
    engine::Window& window = e->addModule<engine::Window>(*e, options);
    ASSERT_EQ(window.width(), 800);
    ASSERT_EQ(window.height(), 600);

    window.setFullscreen(true);
    window.pollInput();
    EXPECT_TRUE(window.fullscreen());
    const int wide = window.width(), high = window.height();
    EXPECT_TRUE(wide != 800 || high != 600) << "the display is the window's size already";

    for (int round = 0; round < 2; ++round) { // a second toggle restores as the first did
        window.setFullscreen(false);
        window.pollInput();
        EXPECT_FALSE(window.fullscreen());
        EXPECT_EQ(window.width(), 800);
        EXPECT_EQ(window.height(), 600);
        window.setFullscreen(true);
        window.pollInput();
        EXPECT_EQ(window.width(), wide);
        EXPECT_EQ(window.height(), high);
    }
}

} // namespace
