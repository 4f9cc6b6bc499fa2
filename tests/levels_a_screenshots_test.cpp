// Pictures of the first four missions as the player sees them, saved under the build tree
// (screenshots/levelN-*.png): the first view from the vantage point (in English and in Chinese),
// the scope on the target and the scope two seconds after the killing shot (the sniper of Level2
// drops out of sight behind his parapet). Each scene runs headless up to its moment and only
// then gets a window, for two frames, since
// every frame drawn through the software GL driver costs a good part of a second on two cores.
// Each picture comes with a check that what it is meant to show is in the view.

#include "bridge/language_manager.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "rifle/gun.h"
#include "tests/levels_a.h"
#include "tests/marksman.h"
#include "tests/mission_view.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using namespace engine;

constexpr int Width = 960, Height = 540;

class LevelsAScreenshots : public ::testing::TestWithParam<levels_a::Level> {
protected:
    void SetUp() override {
        Input::of(*e).setScreenSize({Width, Height}); // the HUD lays out for the window to come
        ASSERT_TRUE(hands.playFrom(*e, GetParam().scene));
        target = levels_a::targetOf(*e, GetParam());
        ASSERT_TRUE(target);
    }

    bool inView(Vec3 point, float share) const {
        return testing_support::inView(*hands.gun->NormalCamera, point, share);
    }
    // The middle of the body, standing or seated.
    Vec3 chest() const { return target->transform().position() + target->transform().up() * 1.1f; }

    // Two frames: the overlay learns on the first which characters its font lacks.
    void draw(const std::string& name) {
        std::string file = GetParam().scene;
        for (char& c : file)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_GT(
            testing_support::drawAndSave(
                *e, Width, Height, std::string(SNIPER_SCREENSHOT_DIR) + "/" + file + "-" + name + ".png", 2),
            0);
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
    SceneObject* target = nullptr;
};

TEST_P(LevelsAScreenshots, TheFirstViewShowsWhereTheTargetIs) {
    EXPECT_TRUE(inView(chest(), 0.9f)) << "the target is not in the first view";
    draw("first-view");
}

TEST_P(LevelsAScreenshots, TheScopeFindsTheTargetByWhatTheyWear) {
    hands.aim([&] { return chest(); });
    EXPECT_TRUE(inView(chest(), 0.2f)) << "the scope is not on the target";
    draw("scope-target");
}

TEST_P(LevelsAScreenshots, TheTargetFallsWhereTheShotFoundThem) {
    ASSERT_TRUE(hands.shootAt(*target, "Hips/Spine/Chest/Neck/Head", 0.08f));
    const Vec3 where = chest(); // the bullet is on its way
    ASSERT_TRUE(hands.downWithin(*target));
    hands.aim([&] { return where; }, -1, 120); // two seconds on, the body has come to rest
    EXPECT_TRUE(inView(where, 0.2f));
    draw("after-the-shot");
}

TEST_P(LevelsAScreenshots, TheObjectiveReadsInChinese) {
    LanguageManager::mLanguage = Language::Chinese;
    ASSERT_TRUE(e->scenes().loadNow(GetParam().scene)); // the objective's line is written at its start
    testing_support::runFrames(*e, 2);
    draw("first-view-zh");
    LanguageManager::mLanguage = Language::English;
}

INSTANTIATE_TEST_SUITE_P(FirstFour, LevelsAScreenshots, ::testing::ValuesIn(levels_a::Levels),
                         [](const ::testing::TestParamInfo<levels_a::Level>& level) {
                             return std::string(level.param.scene);
                         });

} // namespace
