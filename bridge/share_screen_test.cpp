/*
 * Runs a whole screenshot share in a hidden window and reads the written file back. The fixture
 * builds an engine with a temporary data folder, a scripted transport that records what is sent,
 * and a clock held at one moment, so that both the file name and the toast can be foretold. Frames
 * are run by hand, because the share's routine moves on with them.
 */
#include "bridge/share_button_script.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/scripted_transport.h"
#include "engine/platform/wall_clock.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "engine/render/render_test_support.h"
#include "engine/render/screen_capture.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// A hidden window that draws a green wall, with the capture module last, as the game runs.
struct ScreenshotShare : render_testing::RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or failure in the base SetUp does not stop this one by itself, and the lines
        // below need what the base prepares.
        if (IsSkipped() || HasFatalFailure()) return;
        // The fixture's engine keeps preferences in memory; sharing needs a data folder.
        engine.reset();
        // Built only once the old engine is gone. `window` and `renderer` are assigned again below
        // so that they point at this engine's modules.
        engine = testing_support::makeTestEngine({.assetsDir = assets.path(), .dataDir = data.path()});
        engine::WindowOptions options;
        options.visible = false;
        window = &engine->addModule<engine::Window>(*engine, options);
        renderer = &engine->addModule<engine::Renderer>(*engine, *window);
        engine->addModule<engine::ScreenCapture>(*window, *renderer);
        layer = &engine::ScriptedTransport::install(*engine);
        // 07:30:05 on 25 December 2026 is where the expected name "2026-12-25-073005.png" comes
        // from.
        engine::WallClock::of(*engine).hold({2026, 12, 25, 7, 30, 5});
        addCamera("Camera", {0, 1, -5}, {0, 0, 1});
        // The camera looks along +z from z = -5 and the wall stands at z = 3, so the middle of the
        // picture shows green.
        addShape("Wall", {0, 1, 3}, {40, 20, 1}, engine::Color{0.1f, 0.8f, 0.2f, 1});
        share = engine->createObject("Share")->addComponent<ShareButtonScript>();
        share->message = "看我的成绩";
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(1.0 / 60.0);
    }

    testing_support::TempFolder data;
    engine::ScriptedTransport* layer = nullptr;
    ShareButtonScript* share = nullptr;
};

TEST_F(ScreenshotShare, TwoPressesInAFrameWriteOneScreenshotNamedByTheLocalTimeAndToastWhereItIs) {
    share->ButtonShare();
    share->ButtonShare(); // ignored: the first is under way
    EXPECT_TRUE(share->isProcessing);
    // The worker takes real time, so the number of frames needed varies. The limit of 300 ends the
    // loop if the share never finishes.
    for (int i = 0; i < 300 && share->isProcessing; ++i)
        frames(1);
    ASSERT_FALSE(share->isProcessing);

    const std::filesystem::path file = data.path() / "2026-12-25-073005.png";
    std::string error;
    std::shared_ptr<engine::Picture> written = engine::Picture::load(file, error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(written->width(), window->width());
    EXPECT_EQ(written->height(), window->height());
    engine::Color middle = render_testing::sample(*written, 0.5f, 0.5f);
    EXPECT_GT(middle.g, middle.r + 0.3f); // the green wall
    EXPECT_EQ(middle.a, 1);
    int files = 0;
    // A ".part" file counts too, so a leftover from an unfinished write would raise the total
    // above 1.
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        files += entry.path().extension() == ".png" || entry.path().extension() == ".part";
    EXPECT_EQ(files, 1);
    // The desktop has no share mechanism: the player is told where the file went.
    ASSERT_EQ(layer->sent().size(), 1u);
    // With the clock held, a second share would have used the same file name, so the file count
    // alone could not reveal it; the single message is the further sign.
    EXPECT_EQ(layer->sent()[0].command, "ADShowTost");
    EXPECT_NE(layer->sent()[0].parameter.find(file.string()), std::string::npos);

    share->ButtonShare(); // a later press shares again
    EXPECT_TRUE(share->isProcessing);
}

// The first case has one-digit fields after the year, each of which must gain a zero; the second
// has none that need padding.
TEST(ScreenshotName, IsTheLocalTimeWithZeroesKept) {
    EXPECT_EQ(ShareButtonScript::fileNameFor({2027, 1, 2, 3, 4, 5}), "2027-01-02-030405.png");
    EXPECT_EQ(ShareButtonScript::fileNameFor({2026, 12, 31, 23, 59, 59}), "2026-12-31-235959.png");
}

} // namespace
