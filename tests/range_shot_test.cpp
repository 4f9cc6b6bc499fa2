// The whole shot on the shooting range, with the game's own rig, rifle, bullet and targets: the
// player aims through the look controller, fires through the rifle holder, and the plate the
// crosshair was on is struck and knocked back.

#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/input_test_support.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(ShootingRange, AnAimedShotStrikesThePlateAt150UnitsAndKnocksItBack) {
    auto e = testing_support::makeTestEngine();
    Input& input = Input::of(*e);
    ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
    testing_support::runFrames(*e, 30);
    auto* holder = e->findComponent<GunHanddle>();
    ASSERT_TRUE(holder);
    Gun* gun = holder->CurrentGun.get();
    ASSERT_TRUE(gun);
    Camera* camera = gun->NormalCamera.get();
    ASSERT_TRUE(camera);
    Camera& view = *camera;

    SceneObject* plate = e->find("Plates/Plate 150");
    SceneObject* disc = e->find("Plates/Plate 150/Disc");
    ASSERT_TRUE(plate && disc);
    // Drag the look pad down until the plate sits under the crosshair (0.08 degrees a pixel).
    Vec3 toPlate = disc->transform().position() - view.transform().position();
    float pitch = std::atan2(-toPlate.y, std::hypot(toPlate.x, toPlate.z)) * math::Rad2Deg;
    input.handleEvent(input_testing::mouseMotion(640, 360, 0, static_cast<int>(std::lround(pitch / 0.08f))));
    testing_support::runFrames(*e, 1);
    RayHit aimed;
    ASSERT_TRUE(PhysicsWorld::of(*e).castRay(view.transform().position(), view.transform().forward(), aimed, 300));
    ASSERT_EQ(aimed.object, disc);

    auto* body = plate->getComponent<RigidBody>();
    ASSERT_TRUE(body);
    ASSERT_LT(std::fabs(body->velocity().z), 0.01f);  // standing still before the shot
    Vec3 before = plate->transform().position();
    holder->Shoot();
    EXPECT_TRUE(Gun::shot);
    // 150 units at 790 units a second, even in the bullet camera's slow motion: within 15 s.
    bool struck = false;
    for (int i = 0; i < 60 * 15 && !struck; ++i) {
        testing_support::runFrames(*e, 1);
        struck = body->velocity().z > 0.05f || plate->transform().position().z > before.z + 0.01f;
    }
    EXPECT_TRUE(struck) << "the plate was never pushed";
    EXPECT_TRUE(e->find("HitSparks") || e->find("BulletHole")) << "no mark where the bullet struck";
    testing_support::runFrames(*e, 60 * 12);  // the bullet is spent and any slow motion is over
    EXPECT_FLOAT_EQ(e->time().scale(), 1);
    EXPECT_TRUE(view.enabled());
}
