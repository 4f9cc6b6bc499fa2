// The look controller on the range: turning from the look pad, the kick, the pointer
// sensitivities the rifle hands over, and the pause.

#include "engine/render/camera.h"
#include "rifle/fps_controller.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "rifle/rifle_test_support.h"

#include <cmath>

namespace {

using namespace engine;
using rifle_testing::RangeTest;
using rifle_testing::the;

// The view's pitch above level, degrees.
float pitchOf(const FPSController& look) {
    const Vec3 f = the(look.FPSmain).transform().forward();
    return std::asin(f.y) * math::Rad2Deg;
}

TEST_F(RangeTest, TheLookPadTurnsTheViewWithinItsLimitsUnlessTheGameIsPaused) {
    dragLook(100, 0); // 0.08 degrees a pixel, to the right
    EXPECT_NEAR(look->rotationX, 8, 1e-4f);
    EXPECT_GT(the(look->FPSmain).transform().forward().x, 0.1f);
    dragLook(0, -1000); // far up: held at the pitch limit
    EXPECT_FLOAT_EQ(look->rotationY, 60);

    e->time().setScale(0);
    const Quat before = the(look->FPSmain).transform().rotation();
    dragLook(300, 300);
    EXPECT_FLOAT_EQ(look->rotationX, 8);
    EXPECT_EQ(the(look->FPSmain).transform().rotation(), before);
}

TEST_F(RangeTest, AShotKicksTheViewUpByTheKickPowerAndTheKickFadesByATwentiethAFrame) {
    frames(30);
    const float level = pitchOf(*look);
    gun->KickPower = 10;
    holder->Shoot();
    EXPECT_FLOAT_EQ(look->stunY, 10);
    frames(1);
    EXPECT_NEAR(pitchOf(*look) - level, 9.5f, 0.05f);
    frames(19);
    EXPECT_NEAR(look->stunY, 10 * std::pow(0.95f, 20.0f), 1e-3f); // about 36 % left
    EXPECT_NEAR(pitchOf(*look) - level, look->stunY, 0.05f);
}

TEST_F(RangeTest, TheRifleHandsItsPointerSensitivityToTheLookController) {
    gun->MouseSensitive = 1;
    frames(1);
    EXPECT_FLOAT_EQ(look->sensitivityXMult, 1);
    EXPECT_FALSE(look->Noise);

    gun->Zooming = true;
    gun->IndexZoom = 0; // 20 degrees
    frames(1);
    EXPECT_FLOAT_EQ(gun->MouseSensitiveZoom, 20 * 0.016f);
    frames(1);
    EXPECT_FLOAT_EQ(look->sensitivityXMult, 20 * 0.016f);
    EXPECT_FLOAT_EQ(look->sensitivityYMult, 20 * 0.016f);
    EXPECT_TRUE(look->Noise);
    // The weapon camera is off while the scope is up, and back when it comes down.
    EXPECT_FALSE(the(look->GunView).enabled());
    gun->Zooming = false;
    frames(1);
    EXPECT_TRUE(the(look->GunView).enabled());
}

TEST_F(RangeTest, WorkingTheBoltWithTheScopeUpRollsTheView) {
    frames(30);
    holder->Shoot();
    gun->Zooming = true;
    framesUntil([&] { return gun->gunState == 2; });
    EXPECT_EQ(look->localCameraRotationOffset, Vec3(0, 0, 20));
    EXPECT_FLOAT_EQ(look->stunY, 0.2f);
    framesUntil([&] { return gun->boltout; });
    EXPECT_EQ(look->localCameraRotationOffset, Vec3(0, 0, -5));
    frames(180);
    EXPECT_LT(engine::math::length(look->localCameraRotationOffset), 0.01f);
}

TEST(ClampAngle, WrapsOnceThenClamps) {
    EXPECT_FLOAT_EQ(FPSController::ClampAngle(-370, -360, 360), -10);
    EXPECT_FLOAT_EQ(FPSController::ClampAngle(365, -360, 360), 5);
    EXPECT_FLOAT_EQ(FPSController::ClampAngle(70, -60, 60), 60);
}

} // namespace
