// The road of one shot in a mission: the shooting range's own rig and rifle holder fire at a
// person, the head shot kills, the ragdoll replaces the person, the score completes the mission
// and the referee pays and shows the win panel. And a pause opened while the bullet camera
// follows the shot holds the game until resume, after which the shot finishes.

#include "ballistics/as_action_camera.h"
#include "core/pref_keys.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/pref_store.h"
#include "engine/render/camera.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "tests/mission_test_support.h"
#include "ui/pause_panel.h"
#include "ui/ui_manager.h"
#include "ui/win_panel.h"

#include <array>
#include <functional>

namespace {

using engine::Vec3;
using mission_testing::Character;
using testing_support::the;

constexpr int RangeIndex = 14; // mission 12: the referee completes it at 30 score

struct MissionShot : mission_testing::MissionTest {
    void SetUp() override {
        mission_testing::writeMissionData(data, "ShootingRange", RangeIndex);
        e = testing_support::makeTestEngine({.assetsDir = data.path()});
        ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
        ASSERT_EQ(e->scenes().activeBuildIndex(), RangeIndex);
        placeReferee();
        frames(30);
        holder = &the(e->findComponent<GunHanddle>());
        view = &the(the(holder->CurrentGun).NormalCamera);
    }

    // A person whose head sits under the crosshair `distance` units ahead; a head hit kills.
    Character personAhead(float distance) {
        Character man = character({0, 0, 0});
        man.headPart->DamageMult = 10;
        const Vec3 aim = view->transform().position() + view->transform().forward() * distance;
        man.root->transform().setPosition(aim - man.head->transform().position());
        frames(1);
        engine::RayHit hit;
        EXPECT_TRUE(engine::PhysicsWorld::of(*e).castRay(view->transform().position(),
                                                         view->transform().forward(), hit, distance + 5));
        EXPECT_EQ(hit.object, man.head)
            << "the crosshair is on " << (hit.object ? hit.object->name() : "nothing");
        return man;
    }

    // Frames until `done` holds, at most `limit`; false when it never did.
    bool runUntil(const std::function<bool()>& done, int limit = 60 * 20) {
        for (int i = 0; i < limit && !done(); ++i)
            frames(1);
        return done();
    }

    GunHanddle* holder = nullptr;
    engine::Camera* view = nullptr;
};

TEST_F(MissionShot, AHeadShotThroughTheRigKillsScoresAndWinsTheMission) {
    Character man = personAhead(50);
    e->prefs().setInt(PrefKeys::cash.name, 5);
    General::score = 20; // two kills before this one
    General::cash = 100;
    holder->Shoot();
    ASSERT_TRUE(runUntil([&] { return !man.root->activeSelf(); })) << "the person never died";
    const double killed = e->time().now();
    ASSERT_EQ(ragdolls().size(), 1u);
    EXPECT_EQ(ragdolls()[0]->name(), "TestRagdoll0") << "the head's dead body";
    EXPECT_EQ(General::score, 30);
    EXPECT_EQ(cashSaved(), 105);
    EXPECT_EQ(e->prefs().getInt(PrefKeys::numbered(PrefKeys::Level, RangeIndex), 0), 1);
    EXPECT_FALSE(the(holder->CurrentGun).Zooming) << "the scope is lowered";
    ASSERT_TRUE(runUntil([&] { return e->time().now() >= killed + 2.4; }));
    EXPECT_FALSE(UIManager::Instance().GetPanel<WinPanel>());
    ASSERT_TRUE(runUntil([&] { return e->time().now() >= killed + 2.6; }));
    EXPECT_TRUE(UIManager::Instance().GetPanel<WinPanel>());
    frames(60);
    EXPECT_EQ(cashSaved(), 105) << "paid once";
}

// Both ways to pause: the referee's classic pause button and the panel flow's pause panel.
TEST_F(MissionShot, APauseDuringTheBulletCameraHoldsUntilResumeAndTheShotFinishesAfter) {
    struct Way {
        const char* name;
        std::function<void(MissionShot&)> pause, resume;
    };
    const std::array<Way, 2> ways{{
        {"pause button", [](MissionShot& t) { t.referee->PauseButton(); },
         [](MissionShot& t) { t.referee->ResumeButton(); }},
        {"pause panel", [](MissionShot&) { UIManager::Instance().ShowPanel<PausePanel>(); },
         [](MissionShot&) { the(UIManager::Instance().GetPanel<PausePanel>()).Resume(); }},
    }};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
        placeReferee();
        frames(30);
        holder = &the(e->findComponent<GunHanddle>());
        view = &the(the(holder->CurrentGun).NormalCamera);
        AS_ActionCamera& camera = the(e->findComponent<AS_ActionCamera>(true));
        camera.RandomIndex = false;
        camera.PresetIndex = 0; // the follow preset
        Character man = personAhead(150);
        holder->Shoot();
        ASSERT_TRUE(runUntil([&] { return camera.InAction && e->time().scale() < 0.9f; }, 120));
        way.pause(*this);
        for (int i = 0; i < 240; ++i) {
            frames(1);
            ASSERT_EQ(e->time().scale(), 0) << "frame " << i << " of the pause";
        }
        EXPECT_TRUE(man.root->activeSelf()) << "nothing moved during the pause";
        way.resume(*this);
        EXPECT_TRUE(runUntil([&] { return !man.root->activeSelf(); })) << "the shot finishes after the pause";
        EXPECT_TRUE(runUntil([&] { return e->time().scale() == 1; })) << "and time returns to normal";
    }
}

} // namespace
