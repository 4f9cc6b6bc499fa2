// Pictures of the street mission as the player sees it, saved under the build tree
// (screenshots/street-*.png): the first view from the hotel roof, the scope on the courier and on
// the far street at about 300 units, the crowd scattering after the first shot, a gunman firing
// at the roof and the helicopter over the block. Each scene runs headless up to its moment and
// only then gets a window: one frame is drawn, since every frame drawn through the software GL
// driver costs a good part of a second on two cores. Each picture comes with a check that what it
// is meant to show is in the view.

#include "actors/attackers.h"
#include "actors/bezier_mover.h"
#include "actors/crowd.h"
#include "actors/enemy_bullet.h"
#include "bridge/language_manager.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "missions/mission_objective.h"
#include "rifle/gun.h"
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

    // Opens the window and draws one frame of the scene as it stands (two where the overlay must
    // first learn which characters its font lacks); saves the last.
    void draw(const std::string& name, int frames = 1) {
        Renderer& renderer = testing_support::openScreen(*e, Width, Height);
        Window& window = the(e->module<Window>());
        for (int i = 1; i < frames; ++i) {
            e->frame(1.0 / 60.0);
            window.present();
        }
        e->frame(1.0 / 60.0);
        std::shared_ptr<Picture> shown = renderer.capture();
        window.present();
        drawCalls = renderer.stats().drawCalls;
        std::filesystem::create_directories(SNIPER_SCREENSHOT_DIR);
        shown->savePng(std::string(SNIPER_SCREENSHOT_DIR) + "/street-" + name + ".png");
    }

    // How many of the people are inside the middle `share` of the view.
    int peopleInView(float share) const {
        int seen = 0;
        const SceneObject& people = the(e->find("People"));
        for (std::size_t i = 0; i < people.childCount(); ++i)
            seen += people.child(i)->activeSelf() && inView(chest(*people.child(i)), share);
        return seen;
    }
    // A shot into the fountain's basin, where it hurts no one.
    void fireIntoTheFountain() {
        hands.aim([] { return Vec3(0, 0.9f, 125); }, 2);
        hands.holder->Shoot();
        ASSERT_TRUE(Gun::shot);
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

TEST_F(StreetScreenshots, TheObjectiveReadsInChinese) {
    LanguageManager::mLanguage = Language::Chinese;
    ASSERT_TRUE(e->scenes().loadNow("Street")); // the objective's line is written at its start
    testing_support::runFrames(*e, 2);
    ASSERT_TRUE(hands.takeRifle(*e));
    draw("first-view-zh", 2);
    LanguageManager::mLanguage = Language::English;
    EXPECT_NE(the(e->findComponent<MissionObjective>()).objectiveChinese.find("红夹克"), std::string::npos);
}

TEST_F(StreetScreenshots, TheScopeFindsTheCourierByHisRedJacket) {
    const SceneObject& courier = the(e->find("People/Courier"));
    hands.aim([&] { return chest(courier); });
    EXPECT_TRUE(inView(chest(courier), 0.2f)) << "the scope is not on the courier";
    draw("scope-courier");
}

TEST_F(StreetScreenshots, TheScopeOnTheFarStreetShowsTrafficAndPassersBy) {
    // A vehicle on the far road, seen over the square from about 270 units.
    const SceneObject* vehicle = nullptr;
    const SceneObject& traffic = the(e->find("Traffic"));
    for (int i = 0; i < 60 * 90 && !vehicle; ++i) {
        testing_support::runFrames(*e, 1);
        for (std::size_t v = 0; v < traffic.childCount() && !vehicle; ++v) {
            const Vec3 at = traffic.child(v)->transform().position();
            if (at.z > 250 && at.x > -40 && at.x < -10) vehicle = traffic.child(v);
        }
    }
    ASSERT_TRUE(vehicle) << "no vehicle came along the far road";
    hands.aim([&] { return vehicle->transform().position() + Vec3(0, 1, 0); }, 2, 60);
    EXPECT_TRUE(inView(vehicle->transform().position(), 0.5f));
    EXPECT_GT(distanceTo(vehicle->transform().position()), 240);
    EXPECT_GE(peopleInView(0.9f), 1) << "no passer-by in the scope's view of the far street";
    draw("scope-far-street");
}

TEST_F(StreetScreenshots, TheCrowdScattersAtTheFirstShot) {
    const std::vector<Crowd*> crowd = e->findComponents<Crowd>();
    ASSERT_FALSE(crowd.empty());
    for (const Crowd* c : crowd)
        EXPECT_FLOAT_EQ(the(the(c->crowds).getComponent<BezierMover>()).speed, 0.5f);
    fireIntoTheFountain();
    hands.aim([] { return Vec3(0, 1, 120); }, 0, 90); // a second and a half after the shot
    for (const Crowd* c : crowd)
        EXPECT_FLOAT_EQ(the(the(c->crowds).getComponent<BezierMover>()).speed, 2.5f)
            << "a tourist did not run";
    EXPECT_GE(peopleInView(0.9f), 4);
    draw("crowd-scatters");
}

TEST_F(StreetScreenshots, AGunmanFiresAtTheRoof) {
    fireIntoTheFountain();
    const SceneObject* shooter = nullptr;
    for (int i = 0; i < 60 * 40 && !shooter; ++i) {
        testing_support::runFrames(*e, 1);
        for (const Attackers* a : e->findComponents<Attackers>())
            if (a->fire && !e->findComponents<EnemyBullet>().empty()) shooter = &a->object();
    }
    ASSERT_TRUE(shooter) << "no gunman fired within 40 s of the shot";
    hands.aim([&] { return chest(*shooter); }, 1, 20);
    EXPECT_TRUE(inView(chest(*shooter), 0.5f));
    // Nothing of the roof stands between the player and the gunman below.
    const Transform& eye = hands.gun->NormalCamera->transform();
    RayHit seen;
    ASSERT_TRUE(PhysicsWorld::of(*e).castRay(eye.position(), chest(*shooter) - eye.position(), seen, 80));
    EXPECT_TRUE(seen.object == shooter || seen.object->isDescendantOf(*shooter))
        << "the view of the gunman is blocked by " << seen.object->name();
    EXPECT_FALSE(e->findComponents<EnemyBullet>().empty());
    draw("gunman-fires");
}

TEST_F(StreetScreenshots, TheHelicopterCirclesTheBlockWithItsRotorTurning) {
    const SceneObject& helicopter = the(e->find("Helicopter"));
    const SceneObject& rotor = the(helicopter.findChild("MainRotor"));
    const Vec3 bladeBefore = rotor.transform().right();
    const Vec3 from = helicopter.transform().position();
    hands.aim([&] { return helicopter.transform().position(); }, 1, 30);
    EXPECT_GT(math::distance(from, helicopter.transform().position()), 3) << "the helicopter hangs still";
    EXPECT_LT(math::dot(bladeBefore, rotor.transform().right()), 0.999f) << "the rotor does not turn";
    EXPECT_TRUE(inView(helicopter.transform().position(), 0.5f));
    draw("helicopter");
}

} // namespace
