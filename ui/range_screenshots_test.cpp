// Pictures of the shooting range as a player sees it on 4:3, 16:9 and 20:9 windows and a tall
// one, saved under the build tree (screenshots/range-WxH.png). The on-screen buttons are found by
// what drawing them changes: each is a round disc centred in its place, its label or picture
// inside it.

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/touch_button.h"
#include "engine/overlay/overlay.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/widgets/widget_renderer.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using render_testing::difference;
using render_testing::sample;

struct Size {
    int width, height;
};

class RangeScreenshots : public ::testing::TestWithParam<Size> {};

TEST_P(RangeScreenshots, TheButtonsAreRoundAndTheirLabelsInsideThem) {
    const Size size = GetParam();
    auto e = testing_support::makeTestEngine();
    engine::WindowOptions options;
    options.visible = false;
    options.width = size.width;
    options.height = size.height;
    auto& window = e->addModule<engine::Window>(*e, options);
    engine::Input::of(*e);
    auto& renderer = e->addModule<engine::Renderer>(*e, window);
    e->addModule<engine::WidgetRenderer>(*e, window);
    e->addModule<engine::Overlay>(*e, window);
    ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
    testing_support::runFramesUndrawn(*e, 30);
    auto frame = [&] {
        e->frame(1.0 / 60.0);
        std::shared_ptr<engine::Picture> picture = renderer.capture();
        window.present();
        return picture;
    };
    std::shared_ptr<engine::Picture> shown = frame();
    std::filesystem::create_directories(SNIPER_SCREENSHOT_DIR);
    shown->savePng(std::string(SNIPER_SCREENSHOT_DIR) + "/range-" + std::to_string(size.width) + "x" +
                   std::to_string(size.height) + ".png");
    std::vector<engine::TouchButton*> buttons = e->findComponents<engine::TouchButton>();
    ASSERT_EQ(buttons.size(), 3u);
    for (engine::TouchButton* b : buttons)
        b->visible = false;
    // The zoom button is drawn by the rig's touch binding (a layer above this folder, reached
    // through its field table), over the kit's invisible Zoom control.
    engine::SceneObject* rig = e->find("Player");
    ASSERT_TRUE(rig);
    int cleared = 0;
    for (const auto& c : rig->components())
        for (const char* picture : {"touchZoom.ImgBG", "touchZoom.ImgButton"})
            if (const engine::FieldInfo* f = c->type().field(picture)) {
                static_cast<engine::PictureRef*>(f->address(*c))->path.clear();
                ++cleared;
            }
    ASSERT_EQ(cleared, 2);
    std::shared_ptr<engine::Picture> bare = frame();

    const engine::Vec2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    auto drawnAt = [&](float x, float y) {
        const float u = x / screen.x, v = y / screen.y;
        return difference(sample(*shown, u, v, 0), sample(*bare, u, v, 0)) > 0.05f;
    };
    for (const engine::TouchButton* b : buttons) {
        SCOPED_TRACE(b->name);
        const engine::overlay::Rect a = b->area(screen);
        EXPECT_FLOAT_EQ(a.width, a.height);
        const float cx = a.x + a.width / 2, cy = a.y + a.height / 2, r = a.width / 2;
        // On the disc, just inside its edge at the four compass points; nothing just outside.
        for (auto [dx, dy] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
            EXPECT_TRUE(drawnAt(cx + dx * r * 0.9f, cy + dy * r * 0.9f)) << dx << "," << dy;
            EXPECT_FALSE(drawnAt(cx + dx * (r + 6), cy + dy * (r + 6))) << dx << "," << dy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RangeScreenshots,
                         ::testing::Values(Size{960, 720}, Size{1280, 720}, Size{1600, 720}, Size{720, 1280}),
                         [](const auto& test) {
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

} // namespace
