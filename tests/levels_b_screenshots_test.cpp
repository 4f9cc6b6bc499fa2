// Pictures of Level5 to Level8 as the player sees them, saved under the build tree
// (screenshots/levels-b-LevelN-*.png): the first view, with the objective line, and the scope at
// its highest magnification on the target the mission's rule names first. Each scene runs
// headless up to its moment and only then gets a window, for the one frame it draws.

#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "missions/ambush.h"
#include "missions/car_run.h"
#include "missions/level3.h"
#include "missions/level9a.h"
#include "tests/marksman.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::the;

constexpr int Width = 960, Height = 540;

std::vector<SceneObject*> wanted(Engine& e) {
    std::vector<SceneObject*> people;
    for (const Level3* rule : e.findComponents<Level3>())
        rule->appendTargets(people);
    for (const Level7a* rule : e.findComponents<Level7a>())
        rule->appendTargets(people);
    for (const Level9a* rule : e.findComponents<Level9a>())
        rule->appendTargets(people);
    for (const Level11* rule : e.findComponents<Level11>())
        rule->appendTargets(people);
    return people;
}

class LevelsBScreenshots : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Input::of(*e).setScreenSize({Width, Height}); // the HUD lays out for the window to come
        ASSERT_TRUE(hands.playFrom(*e, GetParam()));
    }
    bool inView(Vec3 point, float share) const {
        const Vec3 v = hands.gun->NormalCamera->worldToViewport(point);
        const float edge = (1 - share) / 2;
        return v.z > 0 && v.x > edge && v.x < 1 - edge && v.y > edge && v.y < 1 - edge;
    }
    // Opens the window, draws two frames of the scene as it stands (the overlay learns its font's
    // characters in the first) and saves the second.
    void draw(const std::string& name) {
        Renderer& renderer = testing_support::openScreen(*e, Width, Height);
        Window& window = the(e->module<Window>());
        e->frame(1.0 / 60.0);
        window.present();
        e->frame(1.0 / 60.0);
        std::shared_ptr<Picture> shown = renderer.capture();
        window.present();
        EXPECT_GT(renderer.stats().drawCalls, 0);
        std::filesystem::create_directories(SNIPER_SCREENSHOT_DIR);
        shown->savePng(std::string(SNIPER_SCREENSHOT_DIR) + "/levels-b-" + GetParam() + "-" + name + ".png");
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
};

TEST_P(LevelsBScreenshots, TheFirstView) {
    const std::vector<SceneObject*> targets = wanted(*e);
    ASSERT_FALSE(targets.empty());
    EXPECT_TRUE(inView(targets.front()->transform().position(), 0.9f));
    draw("first-view");
}

TEST_P(LevelsBScreenshots, TheScopeOnTheTarget) {
    const std::vector<SceneObject*> targets = wanted(*e);
    ASSERT_FALSE(targets.empty());
    SceneObject& target = *targets.front();
    auto head = [&] { return target.findChild("Hips/Spine/Chest/Neck/Head")->transform().position(); };
    hands.aim(head);
    EXPECT_TRUE(inView(head(), 0.2f)) << "the scope is not on " << target.name();
    draw("scope-target");
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelsBScreenshots,
                         ::testing::Values("Level5", "Level6", "Level7", "Level8"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

} // namespace
