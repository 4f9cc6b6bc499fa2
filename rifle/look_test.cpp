// The look controller on the range: turning from the look pad, the kick, the pointer
// sensitivities the rifle hands over, and the pause.

#include "engine/input/touch_controls.h"
#include "engine/input/touch_pad.h"
#include "engine/render/camera.h"
#include "rifle/fps_controller.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "rifle/rifle_test_support.h"

#include <algorithm>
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
    const float turned = 100 * 60.0f / 720; // unzoomed on a 720-pixel screen: a twelfth of a degree a pixel
    dragLook(100, 0);                       // to the right
    EXPECT_NEAR(look->rotationX, turned, 1e-4f);
    EXPECT_GT(the(look->FPSmain).transform().forward().x, 0.1f);
    dragLook(0, -1000); // far up: held at the pitch limit
    EXPECT_FLOAT_EQ(look->rotationY, 60);

    e->time().setScale(0);
    const Quat before = the(look->FPSmain).transform().rotation();
    dragLook(300, 300);
    EXPECT_FLOAT_EQ(look->rotationX, turned);
    EXPECT_EQ(the(look->FPSmain).transform().rotation(), before);
}

// A drag over half the screen's height, with the pad factor the mission HUD gives each step (5 up
// to the first band of the zoom slider, 0.5 above it), turns the view by a like share of what the
// scope shows: from the unzoomed 60 degrees to the highest step's 2.
TEST_F(RangeTest, ADragAcrossTheScopeMovesALikeShareOfItAtEveryMagnification) {
    engine::TouchPad* pad = input->touchControls().pad("MouseLook");
    ASSERT_TRUE(pad);
    const float half = input->screenSize().y / 2;
    struct Step {
        bool zoomed;
        int index;
        float factor;
    };
    const Step steps[] = {{false, 0, 5},   {true, 0, 5},    {true, 1, 0.5f},
                          {true, 2, 0.5f}, {true, 3, 0.5f}, {true, 4, 0.5f}};
    float least = 1e9f, most = 0;
    for (const Step& step : steps) {
        gun->Zooming = step.zoomed;
        gun->IndexZoom = step.index;
        frames(120); // the field of view settles
        const float fov = the(gun->NormalCamera).fieldOfView;
        pad->sensitivity = step.factor;
        look->rotationX = 0;
        dragLook(static_cast<int>(half), 0);
        const float share = look->rotationX / fov;
        SCOPED_TRACE(fov);
        EXPECT_GT(share, 0.25f);
        EXPECT_LT(share, 0.55f);
        least = std::min(least, share);
        most = std::max(most, share);
    }
    EXPECT_LT(most / least, 2);
    pad->sensitivity = 0;
    look->rotationX = 0;
    dragLook(100, 0);
    EXPECT_EQ(look->rotationX, 0);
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
