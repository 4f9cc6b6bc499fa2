// The program's screenshot mode: it opens the window (SDL's offscreen video here), saves the
// frame drawn at the asked game time as PNG and exits 0.

#include "engine/render/picture.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int run(const std::string& arguments) {
    // The GL driver is unloaded before a sanitizer build's leak check, which then cannot tell
    // the driver's own allocations from ours; render_tests keeps it loaded and checks ours.
    std::string command = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " + std::string(SNIPER_EXE) +
                          " " + arguments + " 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenshotRun, SavesTheFrameDrawnAtTheAskedTime) {
    testing_support::TempFolder folder;
    const std::string data = " --quiet --data-dir " + folder.path().string();
    auto first = folder.path() / "first.png", later = folder.path() / "later.png";
    ASSERT_EQ(run("--scene Demo --screenshot " + first.string() + data), 0);
    ASSERT_EQ(run("--scene Demo --screenshot " + later.string() + " --screenshot-at 1.2" + data), 0);

    std::string error;
    auto a = engine::Picture::load(first, error);
    ASSERT_TRUE(a) << error;
    auto b = engine::Picture::load(later, error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(a->width(), 1280);
    EXPECT_EQ(a->height(), 720);
    EXPECT_NE(a->pixels(), b->pixels()); // the crates have turned and the first copies appeared

    EXPECT_NE(run("--scene Nowhere --screenshot " + (folder.path() / "none.png").string() + data), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.png"));
}

} // namespace
