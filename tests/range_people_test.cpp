// The proving ground played through with the game's own rig, rifle, bullets and people: the
// player aims at each target's head through the look controller and fires through the rifle
// holder; the targets fall as ragdolls, the referee pays and the win panel opens. A shot at a
// bystander loses the exercise instead.

#include "ballistics/damage_manager.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "missions/range_objective.h"
#include "rifle/fps_controller.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "tests/support/test_engine.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

struct ProvingGround : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
        testing_support::runFrames(*e, 30);
        holder = e->findComponent<GunHanddle>();
        objective = e->findComponent<RangeObjective>();
        ASSERT_TRUE(holder && holder->CurrentGun && objective);
        gun = holder->CurrentGun.get();
        ASSERT_TRUE(gun && gun->NormalCamera && gun->FPSmotor);
    }

    // Raises the scope to its highest magnification, turns the view until the crosshair is on
    // `bone` of `person` (the aim point `up` above the bone's origin), and fires once ready.
    void shootAt(SceneObject& person, const char* bone, float up) {
        FPSController& look = *gun->FPSmotor;
        Camera& view = *gun->NormalCamera;
        SceneObject* part = person.findChild(bone);
        ASSERT_TRUE(part);
        auto ready = [&] { return gun->gunState == 0 && gun->AmmoIn == 1; };
        for (int i = 0; i < 900 && !ready(); ++i)
            testing_support::runFrames(*e, 1);
        ASSERT_TRUE(ready());
        if (!gun->Zooming) holder->Zoom();
        for (std::size_t i = 1; i < gun->ZoomFOVLists.size(); ++i)
            holder->ZoomAdjust(1);
        for (int step = 0; step < 120; ++step) {
            const Vec3 to = part->transform().transformPoint(Vec3(0, up, 0)) - view.transform().position();
            const Vec3 forward = view.transform().forward();
            const float yaw = std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z);
            const float pitch = std::atan2(to.y, std::hypot(to.x, to.z)) -
                                std::atan2(forward.y, std::hypot(forward.x, forward.z));
            look.rotationX += yaw * math::Rad2Deg;
            look.rotationY += pitch * math::Rad2Deg;
            testing_support::runFrames(*e, 1);
            RayHit aimed;
            if (step > 40 && std::fabs(view.fieldOfView - gun->ZoomFOVLists.back()) < 0.01f &&
                PhysicsWorld::of(*e).castRay(view.transform().position(), view.transform().forward(), aimed,
                                             500) &&
                aimed.object == part)
                break;
        }
        holder->Shoot();
        ASSERT_TRUE(Gun::shot);
    }

    // Frames until `person` is down, at most 15 s of game time (the bullet camera may slow it).
    bool downWithin15s(SceneObject& person) {
        for (int i = 0; i < 60 * 15 && person.activeSelf(); ++i)
            testing_support::runFrames(*e, 1);
        return !person.activeSelf();
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    GunHanddle* holder = nullptr;
    Gun* gun = nullptr;
    RangeObjective* objective = nullptr;
};

TEST_F(ProvingGround, TwoHeadShotsOnTheTargetsWinIt) {
    ASSERT_EQ(objective->targets.size(), 2u);
    EXPECT_EQ(objective->bystanders.size(), 5u);
    for (const auto& target : objective->targets) {
        SceneObject* aimed = target.get();
        ASSERT_TRUE(aimed);
        SceneObject& person = *aimed;
        SCOPED_TRACE(person.name());
        shootAt(person, "Hips/Spine/Chest/Neck/Head", 0.08f);
        ASSERT_TRUE(downWithin15s(person)) << "a head shot did not kill";
        EXPECT_TRUE(e->find("TargetHead")) << "no head-shot ragdoll";
    }
    EXPECT_TRUE(objective->won());
    EXPECT_EQ(General::score, 20);
    EXPECT_FALSE(objective->lost());
    testing_support::runFrames(*e, 60 * 4);
    EXPECT_TRUE(UIManager::Instance().GetPanel("WinPanel")) << "the win panel did not open";
}

TEST_F(ProvingGround, ABystanderShotLosesIt) {
    ASSERT_FALSE(objective->bystanders.empty());
    SceneObject* first = objective->bystanders.front().get();
    ASSERT_TRUE(first);
    SceneObject& bystander = *first;
    shootAt(bystander, "Hips/Spine/Chest/Neck/Head", 0.08f);
    ASSERT_TRUE(downWithin15s(bystander));
    testing_support::runFrames(*e, 60 * 5);
    EXPECT_TRUE(objective->lost());
    EXPECT_FALSE(objective->won());
    ASSERT_TRUE(GuiScript::Instance);
    EXPECT_LE(GuiScript::Instance->delaytimer, 0);
}

} // namespace
