// Pictures of Level9 to Level12 as the player sees them, saved under the build tree
// (screenshots/levelN-*.png): the first view from the roof, in English and in Chinese, and the
// scope on the first person the objective names. Each scene runs headless up to its moment and
// only then gets a window for the one frame it saves (frames drawn through the software GL
// driver are slow on two cores). Each picture comes with a check that what it is meant to show
// is in the view.

#include "bridge/language_manager.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "missions/mission_objective.h"
#include "tests/marksman.h"
#include "tests/mission_view.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::chest;
using testing_support::the;

constexpr int Width = 960, Height = 540;

struct Shot {
    const char* scene;
    const char* target;    // the first person the objective names
    const char* picture;   // the pictures' name prefix
    const char* zhKeyword; // what the Chinese objective names them by
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.scene;
}

const std::vector<Shot> shots = {
    {"Level9", "People/Criminal", "level9", "红夹克"},
    {"Level10", "Convoy/Brothers' Car/Elder Brother", "level10", "白西装"},
    {"Level11", "People/Robber 1", "level11", "劫匪"},
    {"Level12", "People/Runner", "level12", "红夹克"},
};

class LevelsCScreenshots : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override {
        Input::of(*e).setScreenSize({Width, Height}); // the HUD lays out for the window to come
        load();
    }
    void load() { ASSERT_TRUE(hands.playFrom(*e, GetParam().scene)); }
    bool inView(Vec3 point, float share) const {
        return testing_support::inView(*hands.gun->NormalCamera, point, share);
    }
    void draw(const std::string& name, int frames = 1) {
        drawCalls = testing_support::drawAndSave(
            *e, Width, Height,
            std::string(SNIPER_SCREENSHOT_DIR) + "/" + GetParam().picture + "-" + name + ".png", frames);
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
    int drawCalls = 0;
};

TEST_P(LevelsCScreenshots, TheFirstViewShowsWhereToLook) {
    EXPECT_TRUE(inView(chest(the(e->find(GetParam().target))), 0.9f));
    draw("first-view");
    EXPECT_GT(drawCalls, 0);
}

TEST_P(LevelsCScreenshots, TheObjectiveReadsInChinese) {
    LanguageManager::mLanguage = Language::Chinese;
    load(); // the objective's line is written at its start
    draw("first-view-zh", 2);
    LanguageManager::mLanguage = Language::English;
    EXPECT_NE(the(e->findComponent<MissionObjective>()).objectiveChinese.find(GetParam().zhKeyword),
              std::string::npos);
}

TEST_P(LevelsCScreenshots, TheScopeFindsTheTargetByWhatHeWears) {
    const SceneObject& target = the(e->find(GetParam().target));
    hands.aim([&] { return chest(target); });
    EXPECT_TRUE(inView(chest(target), 0.2f)) << "the scope is not on " << GetParam().target;
    draw("scope-target");
}

INSTANTIATE_TEST_SUITE_P(Missions, LevelsCScreenshots, ::testing::ValuesIn(shots),
                         [](const ::testing::TestParamInfo<Shot>& row) {
                             return std::string(row.param.scene);
                         });

} // namespace
