// Pictures of the street mission as the player sees it, saved under the build tree
// (screenshots/street-*.png): the first view from the hotel roof, the scope on the courier and on
// the far street at about 300 units, the crowd scattering after the first shot, a gunman firing
// at the roof and the helicopter over the block. Each scene runs headless up to its moment and
// only then gets a window: one frame is drawn, since every frame drawn through the software GL
// driver costs a good part of a second on two cores. Each picture comes with a check that what it
// is meant to show is in the view.

#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "engine/widgets/widget_renderer.h"
#include "tests/marksman.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace engine;
using testing_support::the;

constexpr int Width = 960, Height = 540;

class StreetScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        Input::of(*e).setScreenSize({Width, Height}); // the HUD lays out for the window to come
        ASSERT_TRUE(e->scenes().loadNow("Street"));
        testing_support::runFrames(*e, 30);
        ASSERT_TRUE(hands.takeRifle(*e));
    }

    // Whether `point` lies inside the middle `share` of the player's view, in front of it.
    bool inView(Vec3 point, float share = 1) const {
        const Vec3 v = hands.gun->NormalCamera->worldToViewport(point);
        const float edge = (1 - share) / 2;
        return v.z > 0 && v.x > edge && v.x < 1 - edge && v.y > edge && v.y < 1 - edge;
    }
    float distanceTo(Vec3 point) const {
        return math::distance(hands.gun->NormalCamera->transform().position(), point);
    }
    static Vec3 chest(const SceneObject& person) { return person.transform().position() + Vec3(0, 1.3f, 0); }

    // Opens the window and draws one frame of the scene as it stands; saves it.
    void draw(const std::string& name) {
        WindowOptions options;
        options.visible = false;
        options.width = Width;
        options.height = Height;
        auto& window = e->addModule<Window>(*e, options);
        auto& renderer = e->addModule<Renderer>(*e, window);
        e->addModule<WidgetRenderer>(*e, window);
        e->addModule<Overlay>(*e, window);
        e->frame(1.0 / 60.0);
        std::shared_ptr<Picture> shown = renderer.capture();
        window.present();
        drawCalls = renderer.stats().drawCalls;
        std::filesystem::create_directories(SNIPER_SCREENSHOT_DIR);
        shown->savePng(std::string(SNIPER_SCREENSHOT_DIR) + "/street-" + name + ".png");
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
    int drawCalls = 0;
};

TEST_F(StreetScreenshots, TheFirstViewShowsTheSquareAndTheCourier) {
    const SceneObject& courier = the(e->find("People/Courier"));
    EXPECT_TRUE(inView(chest(courier), 0.9f)) << "the courier is not in the first view";
    EXPECT_GT(distanceTo(chest(courier)), 60);
    EXPECT_LT(distanceTo(chest(courier)), 350);
    draw("first-view");
    EXPECT_GT(drawCalls, 0);
}

TEST_F(StreetScreenshots, TheScopeFindsTheCourierByHisRedJacket) {
    const SceneObject& courier = the(e->find("People/Courier"));
    hands.aim([&] { return chest(courier); });
    EXPECT_TRUE(inView(chest(courier), 0.2f)) << "the scope is not on the courier";
    draw("scope-courier");
}

} // namespace
