// The rifle on the range: shots along the view, the bolt-action cycle, reloads, and the rifle
// holder's commands.

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "rifle/fps_controller.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "rifle/look_pad_response.h"
#include "rifle/rifle_test_support.h"

#include <cmath>

namespace {

using namespace engine;
using rifle_testing::RangeTest;
using rifle_testing::the;

constexpr float Frame = 1.0f / 60.0f;

Camera& viewOf(const Gun& gun) {
    return the(gun.NormalCamera);
}

TEST_F(RangeTest, AShotLeavesTheMiddleOfTheViewAndReachesThePlateItWasAimedAt) {
    frames(30); // the first FireRate after the start has passed
    SceneObject* disc = e->find("Plates/Plate 150/Disc");
    ASSERT_TRUE(disc);
    // Aim like a player: drag the view down until the plate sits under the crosshair.
    const Vec3 eye = viewOf(*gun).transform().position();
    const Vec3 toPlate = disc->transform().position() - eye;
    // The angle from level down to the plate, from its drop over its horizontal distance. The sign
    // of y is turned so that a plate below the eye gives a positive angle, which dragLook takes as
    // a downward drag.
    const float pitch =
        std::atan2(-toPlate.y, engine::math::length(Vec2(toPlate.x, toPlate.z))) * math::Rad2Deg;
    // With a 60 degree view on a 720 pixel screen a pixel is 1/12 degree. Rounding to whole pixels
    // then leaves an error of up to 1/24 degree, about 0.11 units at a distance of 150, well
    // inside the 0.45 allowed at the end.
    const float perPixel = look_pad::degreesPerPixel(look_pad::NormalSensitivity, viewOf(*gun).fieldOfView,
                                                     input->screenSize().y);
    dragLook(0, static_cast<int>(std::lround(pitch / perPixel)));
    RayHit aimed;
    const Transform& view = viewOf(*gun).transform();
    // Proves the aim before the shot, so that a miss further down can only come from the bullet.
    ASSERT_TRUE(PhysicsWorld::of(*e).castRay(view.position(), view.forward(), aimed, 300));
    EXPECT_EQ(aimed.object, disc);

    // The flag is static and keeps its value between shots, so it has to be lowered for the check
    // after the shot to mean anything.
    Gun::shot = false;
    holder->Shoot();
    ASSERT_EQ(bullets().size(), 1u);
    EXPECT_TRUE(Gun::shot);
    EXPECT_TRUE(e->log().contains("_________ Sounds/Shoot"));
    SceneObject& bullet = *bullets()[0];
    EXPECT_LT(engine::math::length(bullet.transform().position() - view.position()), 1e-4f);
    EXPECT_LT(engine::math::length(bullet.transform().forward() - view.forward()), 1e-4f);

    // The stand-in has no flight of its own: launch it as a bullet launches itself.
    Ref<SceneObject> flying = &bullet;
    bullet.getComponent<RigidBody>()->setVelocity(bullet.transform().forward() * 300.0f);
    Vec3 last = bullet.transform().position(), crossing{0};
    const float plateZ = disc->transform().position().z;
    // At 300 units a second the bullet moves 5 units a frame and can step right over the plate's
    // plane. The last position before the plane and the first one beyond it are interpolated
    // instead: from z 148 to 153 with the plate at 150, the crossing lies 2/5 of the way.
    ASSERT_GT(framesUntil([&] {
                  const Vec3 now = the(flying).transform().position();
                  if (now.z < plateZ) {
                      last = now;
                      return false;
                  }
                  crossing = math::lerp(last, now, (plateZ - last.z) / (now.z - last.z));
                  return true;
              }),
              0);
    EXPECT_LT(engine::math::length(crossing - disc->transform().position()), 0.45f);

    // The wait is counted from the crossing, not from the shot. `flying` is a Ref, so it can still
    // be asked about its object once that is destroyed.
    frames(static_cast<int>(5 / Frame));
    EXPECT_FALSE(flying); // gone after LifeTimeBullet
}

// The states seen here are 0 for ready, 1 for cooling down after a shot and 2 for working the
// bolt; the reload test adds 3 and 4. A shot is accepted in state 0 only.
TEST_F(RangeTest, TheBoltCycleCoolsDownThrowsTheCasingAt35PercentAndIgnoresTheTrigger) {
    frames(30);
    // The cartridge in the chamber is counted by AmmoIn, not by Clip. The shot empties AmmoIn at
    // once, and Clip drops by one only when the bolt starts.
    const int clip = gun->Clip;
    holder->Shoot();
    EXPECT_EQ(gun->gunState, 1);
    EXPECT_EQ(gun->AmmoIn, 0);
    frames(6);
    holder->Shoot(); // 0.1 s later: too early
    EXPECT_EQ(bullets().size(), 1u);

    const int cooled = framesUntil([&] { return gun->gunState == 2; });
    // Six frames had already run since the shot, so they are added. The cool-down of 0.8 s is 48
    // frames and one more is granted to notice its end; the tolerance accepts 48 to 50.
    EXPECT_NEAR(static_cast<float>(cooled + 6) * Frame, 0.8f + Frame, 1.5f * Frame);
    EXPECT_EQ(gun->Clip, clip - 1);
    EXPECT_TRUE(e->log().contains("_________ Sounds/Bolt"));
    EXPECT_TRUE(roots("Shell").empty());
    holder->Shoot(); // working the bolt
    EXPECT_EQ(bullets().size(), 1u);

    const int thrown = framesUntil([&] { return !roots("Shell").empty(); });
    // Counted from the start of the bolt: 35 % of 0.8 s is 0.28 s, or 16.8 frames, so 15 to 18
    // pass.
    EXPECT_NEAR(static_cast<float>(thrown) * Frame, 0.35f * 0.8f, 2 * Frame);
    Ref<SceneObject> shell = roots("Shell")[0];
    EXPECT_TRUE(the(shell).getComponent<RigidBody>());
    const int chambered = framesUntil([&] { return gun->gunState == 0; });
    // The second count began where the first stopped, so their sum is the time since the bolt
    // started: 0.72 s, about 43 frames.
    EXPECT_NEAR(static_cast<float>(thrown + chambered) * Frame, 0.9f * 0.8f, 2 * Frame);
    EXPECT_EQ(gun->AmmoIn, 1);
    EXPECT_EQ(roots("Shell").size(), 1u); // one casing per bolt

    holder->Shoot();
    EXPECT_EQ(bullets().size(), 2u);
    const float shellHeight = the(shell).transform().position().y;
    frames(60);
    ASSERT_TRUE(shell);
    EXPECT_LT(the(shell).transform().position().y, shellHeight - 0.5f); // it falls to the floor
    // Since it was thrown the casing has lived some 0.44 s until the chambering and 1 s of
    // falling; these 4 s bring it to about 5.44 s, past its end.
    frames(static_cast<int>(4 / Frame));
    EXPECT_FALSE(shell); // casings go after 5 s
}

TEST_F(RangeTest, FiringTheLastCartridgeReloadsThenTheBoltTakesTheFirstOfTheNewMagazine) {
    frames(30);
    // Empties the magazine only. The chambered cartridge is still there, so the shot below goes
    // off.
    gun->Clip = 0;
    gun->Zooming = true;
    holder->Shoot();
    EXPECT_EQ(gun->gunState, 3); // straight to reloading, no cool-down
    frames(1);
    EXPECT_EQ(gun->gunState, 4);
    EXPECT_FALSE(gun->Zooming); // a reload lowers the scope
    holder->Shoot();
    EXPECT_EQ(bullets().size(), 1u);

    const int reloaded = framesUntil([&] { return gun->gunState != 4; });
    // The expected 1.2 s is 72 frames, with two either way.
    EXPECT_NEAR(static_cast<float>(reloaded) * Frame, 0.8f * 1.5f, 2 * Frame);
    EXPECT_EQ(gun->Clip, gun->ClipSize);
    EXPECT_EQ(gun->AmmoIn, 0);
    // The reload fills the magazine but leaves the chamber empty, so the very next frame starts
    // the bolt, which takes one cartridge out of the full magazine.
    frames(1);
    EXPECT_EQ(gun->gunState, 2);
    EXPECT_EQ(gun->Clip, gun->ClipSize - 1);
    framesUntil([&] { return gun->gunState == 0; });
    EXPECT_EQ(gun->AmmoIn, 1);
}

TEST_F(RangeTest, ReloadsRefillFromTheReserveUnlessAmmunitionIsEndless) {
    struct Case {
        bool infinite;
        int clip, clipSize, pack;
        int clipAfter, packAfter;
    };
    const Case cases[] = {
        {true, 12, 30, 90, 30, 90},  // endless: the reserve stays
        {false, 12, 30, 90, 30, 60}, // the 12 left in the magazine are thrown away
        {false, 3, 30, 20, 20, 0},   // a short reserve fills what it can
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "infinite " << c.infinite << " pack " << c.pack);
        // The cases share one rifle, so each sets every field it depends on and starts from the
        // ready state.
        gun->gunState = 0;
        gun->InfinityAmmo = c.infinite;
        gun->Clip = c.clip;
        gun->ClipSize = c.clipSize;
        gun->AmmoPack = c.pack;
        holder->Reload();
        // Reload empties magazine and chamber at once, before any frame runs; the refill comes
        // later from the rifle's own frames.
        EXPECT_EQ(gun->Clip, 0);
        EXPECT_EQ(gun->AmmoIn, 0);
        // Stops between the refill and the bolt. A frame later the bolt would have taken a
        // cartridge and Clip would read 29 in place of 30.
        framesUntil([&] { return gun->gunState == 0 && gun->Clip > 0; });
        EXPECT_EQ(gun->Clip, c.clipAfter);
        EXPECT_EQ(gun->AmmoPack, c.packAfter);
        // Lets the bolt finish, so that the next case does not begin in the middle of a cycle.
        framesUntil([&] { return gun->gunState == 0 && gun->AmmoIn == 1; });
    }

    // No reserve and no endless ammunition: the rifle waits between states 3 and 0 and cannot fire.
    gun->AmmoPack = 0;
    // The last case left InfinityAmmo off and a cartridge in the chamber. Reload discards that one
    // too, which is why the trigger pull at the end yields no bullet.
    holder->Reload();
    frames(120);
    EXPECT_EQ(gun->Clip, 0);
    EXPECT_EQ(gun->AmmoIn, 0);
    holder->Shoot();
    EXPECT_TRUE(bullets().empty());
}

TEST_F(RangeTest, SpreadScattersEachPelletAndOffsetTiltsEveryShot) {
    frames(30);
    gun->SemiAuto = true;
    gun->BulletNum = 3;
    gun->Spread = 20;
    holder->Shoot();
    ASSERT_EQ(bullets().size(), 3u);
    const Vec3 forward = viewOf(*gun).transform().forward();
    std::vector<Vec3> directions;
    for (SceneObject* b : bullets()) {
        const Vec3 d = b->transform().forward();
        // The bound fits an offset of up to Spread * 0.001 = 0.02 on each of three axes: its
        // length is at most 0.0346, about 1.98 degrees off the view. The last term covers the
        // small error of taking length for angle.
        EXPECT_LE(math::angle(d, forward), std::sqrt(3.0f) * 20 * 0.001f * math::Rad2Deg + 1e-3f);
        directions.push_back(d);
    }
    // The sum is zero only if all three directions agree, so one pellet that differs is enough to
    // pass.
    EXPECT_GT(engine::math::length(directions[0] - directions[1]) +
                  engine::math::length(directions[1] - directions[2]),
              1e-4f);
    EXPECT_EQ(roots("Shell").size(), 1u); // semi-automatic: the casing flies with the shot
    // Unlike the bolt-action shot in the first test, this one leaves the flag down.
    EXPECT_FALSE(Gun::shot);

    gun->BulletNum = 1;
    gun->Spread = 0;
    holder->OffsetAdjust({3, -2});
    // About 0.22 s, after which the semi-automatic rifle has to accept the next shot.
    frames(13);
    holder->Shoot();
    ASSERT_EQ(bullets().size(), 4u);
    // The offset is added along the world's axes, not the view's: (3, -2) becomes (0.003, -0.002,
    // 0), a tilt of about 0.2 degrees. Spread is 0 here, so the direction can be checked closely.
    const Vec3 expected =
        engine::math::normalizedOrZero(viewOf(*gun).transform().forward() + 0.001f * Vec3(3, -2, 0));
    EXPECT_LT(engine::math::length(bullets().back()->transform().forward() - expected), 1e-5f);
}

TEST_F(RangeTest, TheScopeStepsThroughItsMagnificationsAndTheViewFollows) {
    gun->ZoomFOVLists = {20, 10, 5};
    gun->IndexZoom = 0;
    gun->Zooming = false;
    // Starting lowered at index 0, the first toggle raises the scope and already moves on to index
    // 1. The toggle after the last entry lowers it and returns the index to 0.
    const std::pair<bool, int> toggles[] = {{true, 1}, {true, 2}, {false, 0}};
    for (auto [zoomed, index] : toggles) {
        holder->ZoomToggle();
        EXPECT_EQ(gun->Zooming, zoomed);
        EXPECT_EQ(gun->IndexZoom, index);
    }
    // Three steps up from 0 stop at 2, the last index of the list. The -5 below then moves by one
    // step only: the sign counts, not the size.
    holder->ZoomAdjust(1);
    holder->ZoomAdjust(1);
    holder->ZoomAdjust(1);
    EXPECT_EQ(gun->IndexZoom, 2);
    holder->ZoomAdjust(-5);
    EXPECT_EQ(gun->IndexZoom, 1);

    gun->Zooming = true;
    // Index 1 selects 10 degrees. The field of view eases towards its goal, hence the second of
    // frames and the tolerance.
    frames(60);
    EXPECT_NEAR(viewOf(*gun).fieldOfView, 10, 0.1f);
    gun->Zooming = false;
    frames(60);
    EXPECT_NEAR(viewOf(*gun).fieldOfView, 60, 0.2f);
    // Leaves IndexZoom at 1 with no entry behind it, so the view has to keep its unzoomed field
    // without reading the list.
    gun->ZoomFOVLists.clear();
    gun->Zooming = true;
    frames(10);
    EXPECT_NEAR(viewOf(*gun).fieldOfView, 60, 0.2f); // nothing to zoom to
}

TEST_F(RangeTest, TheRifleRisesIntoViewAndSettlesAtItsSwayAboveRest) {
    const Vec3 rest = gun->positionTemp;
    frames(240);
    EXPECT_NEAR(gun->transform().localPosition().y, rest.y + 0.015f, 2e-3f);
    EXPECT_NEAR(gun->transform().localPosition().x, rest.x, 1e-3f);
    // The view camera settles 0.3 above its own rest pose.
    const Camera& view = viewOf(*gun);
    EXPECT_NEAR(view.transform().localPosition().y, look->localCameraPositionTemp.y + 0.3f, 1e-2f);

    holder->SwitchGun(0); // reselecting drops it one unit to rise again
    // Checked before another frame runs, as the rifle would already be rising again.
    EXPECT_NEAR(gun->transform().localPosition().y, rest.y - 1, 1e-5f);
}

TEST_F(RangeTest, SlowMotionLowersTheRiflesPitchToHalfAtMost) {
    auto* source = gun->object().addComponent<AudioSource>();
    source->playOnWake = false;
    gun->audiosource = source;
    // The time scale is used as the pitch down to a floor of 0.5, so 0.2 gives 0.5 while 0.8
    // passes unchanged. A frame has to run after each change for the rifle to set it.
    const std::pair<float, float> cases[] = {{0.2f, 0.5f}, {0.8f, 0.8f}, {1, 1}};
    for (auto [scale, pitch] : cases) {
        e->time().setScale(scale);
        frames(1);
        EXPECT_FLOAT_EQ(source->pitch, pitch);
    }
}

TEST_F(RangeTest, PhysicsStepsFollowTheTimeScale) {
    frames(30);
    holder->Shoot();
    Ref<SceneObject> bullet = bullets()[0];
    the(bullet).getComponent<RigidBody>()->setVelocity(the(bullet).transform().forward() * 60.0f);
    // Distance covered in 30 frames, half a second of real time: at 60 units a second that is 30
    // units at full scale and 15 at half. The scale stays set after the call.
    auto flown = [&](float scale) {
        e->time().setScale(scale);
        const Vec3 from = the(bullet).transform().position();
        frames(30);
        return engine::math::length(the(bullet).transform().position() - from);
    };
    // Within one physics step of the bullet's flight (1.2 units), as steps fall whole.
    EXPECT_NEAR(flown(1), 30, 1.25f);
    EXPECT_NEAR(flown(0.5f), 15, 1.25f);
    // Taken after the slow run, so that only steps made at scale 0 could change the count.
    const std::int64_t steps = PhysicsWorld::of(*e).stepCount();
    const Vec3 model = gun->transform().localPosition();
    EXPECT_EQ(flown(0), 0);
    EXPECT_EQ(PhysicsWorld::of(*e).stepCount(), steps);
    EXPECT_EQ(gun->transform().localPosition(), model); // the sway stands still too
}

// ---- the holder's choice of rifle, on a rig of three ----

TEST_F(RangeTest, SwitchingCyclesThroughTheRiflesAndNeedsTheViewCamera) {
    SceneObject* mount = gun->object().parent();
    std::vector<Gun*> rifles{gun};
    for (int i = 0; i < 2; ++i) {
        SceneObject* o = e->scenes().instantiate("Rifles/SniperRifle", mount);
        ASSERT_TRUE(o);
        rifles.push_back(o->getComponent<Gun>());
    }
    // The fixture's rifle comes first, so index 0 is the one already in hand and the first switch
    // leads to 1; after 2 the choice wraps to 0.
    holder->Guns.assign(rifles.begin(), rifles.end());
    for (int expected : {1, 2, 0, 1}) {
        holder->SwitchGun();
        EXPECT_EQ(holder->GunIndex, expected);
        EXPECT_EQ(holder->CurrentGun.get(), rifles[static_cast<std::size_t>(expected)]);
        // Both the rifle's own flag and its object's state are checked, so exactly one rifle may
        // be on after each switch.
        for (std::size_t i = 0; i < rifles.size(); ++i) {
            EXPECT_EQ(rifles[i]->Active, static_cast<int>(i) == expected);
            EXPECT_EQ(rifles[i]->object().activeSelf(), static_cast<int>(i) == expected);
        }
    }
    // With the view camera off the switch must change nothing: the index stays at 1 where it would
    // have gone to 2.
    the(holder->FPScamera).setEnabled(false);
    holder->SwitchGun();
    EXPECT_EQ(holder->GunIndex, 1);
    EXPECT_TRUE(rifles[1]->Active);
}

} // namespace
