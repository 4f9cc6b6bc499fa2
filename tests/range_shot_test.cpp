// The whole shot on the shooting range, with the game's own rig, rifle, bullet and targets: the
// player aims through the look controller, fires through the rifle holder, and the plate the
// crosshair was on is struck and knocked back.

#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/input_test_support.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "rifle/fps_controller.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "rifle/look_pad_response.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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
    // Drag the look pad down until the plate sits under the crosshair.
    Vec3 toPlate = disc->transform().position() - view.transform().position();
    float pitch = std::atan2(-toPlate.y, std::hypot(toPlate.x, toPlate.z)) * math::Rad2Deg;
    const float perPixel =
        look_pad::degreesPerPixel(look_pad::NormalSensitivity, view.fieldOfView, input.screenSize().y);
    input.handleEvent(
        input_testing::mouseMotion(640, 360, 0, static_cast<int>(std::lround(pitch / perPixel))));
    testing_support::runFrames(*e, 1);
    RayHit aimed;
    ASSERT_TRUE(
        PhysicsWorld::of(*e).castRay(view.transform().position(), view.transform().forward(), aimed, 300));
    ASSERT_EQ(aimed.object, disc);

    auto* body = plate->getComponent<RigidBody>();
    ASSERT_TRUE(body);
    ASSERT_LT(std::fabs(body->velocity().z), 0.01f); // standing still before the shot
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
    testing_support::runFrames(*e, 60 * 12); // the bullet is spent and any slow motion is over
    EXPECT_FLOAT_EQ(e->time().scale(), 1);
    EXPECT_TRUE(view.enabled());
}

// Where the shot lands: at every magnification, the unzoomed view included, and at 50, 150 and
// 400 units, the bullet strikes the point that was under the crosshair's centre when it was
// fired, within the rifle's declared Spread (and a pixel of the view). The view's kick, the bolt's
// roll and the camera's sway run as in play; nothing is waited out but the bolt cycle and the
// scope settling on its magnification.
TEST(ShootingRange, TheBulletStrikesWhereTheCrosshairWasAtEveryMagnificationAndRange) {
    auto e = testing_support::makeTestEngine();
    ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
    testing_support::runFrames(*e, 30);
    auto* holder = e->findComponent<GunHanddle>();
    ASSERT_TRUE(holder);
    Gun* rifle = holder->CurrentGun.get();
    ASSERT_TRUE(rifle);
    Gun& gun = *rifle;
    Camera* camera = gun.NormalCamera.get();
    FPSController* look = gun.FPSmotor.get();
    ASSERT_TRUE(camera && look);
    Camera& view = *camera;
    look->rotationY = 12; // above the range's targets, into the open sky
    ASSERT_FALSE(gun.ZoomFOVLists.empty());

    const float spread = 0.001f * static_cast<float>(std::max(gun.Spread, 0)) * std::sqrt(3.0f) +
                         0.001f * engine::math::length(gun.Offset); // radians of scatter, at most
    for (int magnification = -1; magnification < static_cast<int>(gun.ZoomFOVLists.size()); ++magnification) {
        if (magnification == 0) holder->Zoom(); // the scope up, at its first magnification
        if (magnification > 0) holder->ZoomAdjust(1);
        const float fov =
            magnification < 0 ? gun.fovTemp : gun.ZoomFOVLists[static_cast<std::size_t>(magnification)];
        for (float range : {50.0f, 150.0f, 400.0f}) {
            const std::string shot = "magnification " + std::to_string(magnification) + " at " +
                                     std::to_string(static_cast<int>(range)) + " units";
            // Ready to fire, the scope settled on its magnification; raised again after a reload,
            // which lowers it.
            auto ready = [&] {
                return gun.gunState == 0 && gun.AmmoIn == 1 && std::fabs(view.fieldOfView - fov) < 0.01f;
            };
            for (int i = 0; i < 900 && !ready(); ++i) {
                if (magnification >= 0 && !gun.Zooming && gun.gunState == 0) holder->Zoom();
                testing_support::runFrames(*e, 1);
            }
            ASSERT_EQ(gun.gunState, 0) << shot;
            ASSERT_NEAR(view.fieldOfView, fov, 0.01f) << shot;

            // A wide board square across the line under the crosshair, its face `range` away.
            const Vec2 middle = view.screenSize() * 0.5f;
            const Ray aim = view.screenToRay(middle);
            const Vec3 aimed = aim.origin + aim.direction * range;
            SceneObject* board = e->createObject("Board");
            board->transform().setPosition(aimed + aim.direction * 0.5f);
            board->transform().setForward(aim.direction);
            board->addComponent<BoxCollider>()->size = Vec3(30, 30, 1);

            holder->Shoot();
            SceneObject* mark = nullptr;
            for (int i = 0; i < 60 * 15 && !mark; ++i) {
                testing_support::runFrames(*e, 1);
                mark = e->find("HitDust");
            }
            ASSERT_TRUE(mark) << shot << ": the board was never struck";
            const float pixel = range * 2 * std::tan(fov * 0.5f * math::Deg2Rad) / view.screenSize().y;
            const float off = math::distance(mark->transform().position(), aimed);
            EXPECT_LE(off, range * spread + pixel)
                << shot << ": struck " << off << " units (" << off / pixel << " pixels) from the crosshair";
            e->destroy(*board);
            e->destroy(*mark);
            testing_support::runFrames(*e, 1);
        }
    }
}
