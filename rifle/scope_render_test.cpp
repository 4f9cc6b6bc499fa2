// The range as a player sees it, drawn by the real renderer: the crosshair over the view with the
// rifle at the lower right, and the scope picture in a square of screen height with the scene
// still showing at its sides. Frames are checked by structure, not pixel by pixel.

#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay.h"
#include "engine/render/render_test_support.h"
#include "engine/widgets/widget_renderer.h"
#include "rifle/fps_controller.h"
#include "rifle/fps_input_controller_mobile.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "rifle/rifle_test_support.h"
#include "tests/support/test_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace engine;
using namespace render_testing;

class ScopeView : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (HasFatalFailure()) return;
        rifle_testing::writeRangeData(assets);
        Input::of(*engine);
        engine->addModule<WidgetRenderer>(*engine, *window);
        engine->addModule<Overlay>(*engine, *window);
        ASSERT_TRUE(engine->scenes().loadNow("ShootingRange"));
        engine->frame(1.0 / 60.0);
        // The offscreen video driver cannot hold the cursor for mouse look; nothing else may fail.
        for (const Log::Line& line : engine->log().captured())
            if (line.level == Log::Level::Error) {
                EXPECT_NE(line.text.find("cursor cannot be locked"), std::string::npos) << line.text;
            }
        engine->log().clearCaptured();
        holder = engine->findComponent<GunHanddle>();
        ASSERT_TRUE(holder);
        gun = holder->CurrentGun.get();
        ASSERT_TRUE(gun);
    }
    // The frame at `seconds` of game time from now.
    std::shared_ptr<Picture> frameAfter(float seconds) {
        testing_support::runFramesUndrawn(*engine, static_cast<int>(seconds * 60) - 1);
        return frame();
    }
    // A point in pixels of the 1280 x 720 frame, as the fractions sample() takes.
    static Color at(const Picture& p, float x, float y, int radius = 2) {
        return sample(p, x / static_cast<float>(p.width()), y / static_cast<float>(p.height()), radius);
    }

    GunHanddle* holder = nullptr;
    Gun* gun = nullptr;
};

TEST_F(ScopeView, HipViewShowsTheCrosshairOverTheRangeAndTheRifleAtTheLowerRight) {
    auto f = frameAfter(1.5f);
    ASSERT_EQ(f->width(), 1280);
    const float cx = 640, cy = 360;
    // The crosshair's ticks are white, its open middle shows the range behind.
    EXPECT_GT(brightness(at(*f, cx + 13, cy, 0)), 0.8f);
    EXPECT_GT(brightness(at(*f, cx, cy - 13, 0)), 0.8f);
    EXPECT_GT(difference(at(*f, cx + 4, cy + 4), Color::white), 0.1f);
    // Sky above (below the HUD's read-outs), and the rifle, dark steel and wood, below and right
    // of the middle.
    EXPECT_TRUE(mostlyBlue(at(*f, 640, 220)));
    EXPECT_LT(brightness(at(*f, 900, 480)), 0.35f);
    EXPECT_TRUE(rifle_testing::the(gun->NormalCamera).isLive());
}

TEST_F(ScopeView, ScopeViewIsASquareOfScreenHeightWithTheSceneAtItsSides) {
    gun->Zooming = true;
    auto f = frameAfter(1.5f);
    const float side = 720, left = (1280 - side) / 2;
    // The tube: black in the corners of the square.
    EXPECT_TRUE(nearlyBlack(at(*f, left + 12, 12)));
    EXPECT_TRUE(nearlyBlack(at(*f, left + side - 12, side - 12)));
    // The heavy posts of the reticle left and right of the middle.
    EXPECT_TRUE(nearlyBlack(at(*f, left + side * 0.1f, 360)));
    EXPECT_TRUE(nearlyBlack(at(*f, left + side * 0.9f, 360)));
    // Through the lens, and beside the square, the scene shows.
    EXPECT_FALSE(nearlyBlack(at(*f, 640 + 90, 360 - 90)));
    EXPECT_FALSE(nearlyBlack(at(*f, 640 - 90, 360 + 90)));
    EXPECT_FALSE(nearlyBlack(at(*f, 150, 300)));
    EXPECT_FALSE(nearlyBlack(at(*f, 1180, 150)));
    // The rifle is put away while the scope is up.
    EXPECT_FALSE(rifle_testing::the(rifle_testing::the(gun->FPSmotor).GunView).enabled());
    EXPECT_NEAR(rifle_testing::the(gun->NormalCamera).fieldOfView, gun->ZoomFOVLists[0], 0.5f);
}

// The zoom button is the binding's own drawing: its ring over the touch area and the lens in the
// middle, where the touch kit's Zoom button takes the finger.
TEST_F(ScopeView, TheZoomButtonDrawsItsRingAndLens) {
    auto* binding = engine->findComponent<FPSInputControllerMobile>();
    ASSERT_TRUE(binding);
    auto f = frameAfter(0.5f);
    const Vec4 area = binding->touchZoom.AreaTouch;
    ASSERT_GT(area.z, 0);
    const Vec2 centre{area.x + area.z / 2, area.y + area.w / 2};
    // The lens's handle runs down and right from the middle; its rim sits left of the middle.
    const Color handle = at(*f, centre.x + 15, centre.y + 15, 1);
    const Color rim = at(*f, centre.x + area.z / 2 - 4, centre.y, 0);
    EXPECT_GT(brightness(handle), 0.85f);
    EXPECT_GT(brightness(rim), 0.7f);

    binding->touchZoom.ImgButton = {};
    binding->touchZoom.ImgBG = {};
    f = frameAfter(1.0f / 30);
    EXPECT_GT(difference(at(*f, centre.x + 15, centre.y + 15, 1), handle), 0.1f);
}

// A person through the scope, as the missions' scale has it: a target at 150 units at the 7°
// magnification, a police officer at 400 at 2°. Each stands where the crosshair was turned to,
// stands out from the range around it and shows what it wears.
TEST_F(ScopeView, APersonReadsThroughTheScopeAt150And400Units) {
    struct Sight {
        const char* role;
        float distance, fov;
        Color top; // what its chest shows, roughly
    };
    FPSController* controller = gun->FPSmotor.get();
    ASSERT_TRUE(controller && gun->NormalCamera);
    Camera& view = *gun->NormalCamera;
    for (const Sight& s : {Sight{"Target", 150, 7, Color{0.83f, 0.16f, 0.12f, 1}},
                           Sight{"Police", 400, 2, Color{0.11f, 0.17f, 0.34f, 1}}}) {
        SCOPED_TRACE(s.role);
        SceneObject* person = engine->scenes().instantiate(
            std::string("Characters/") + s.role, Vec3(3, 0, s.distance), math::fromEuler(Vec3(0, 190, 0)));
        ASSERT_TRUE(person);
        SceneObject* chest = person->findChild("Hips/Spine/Chest");
        ASSERT_TRUE(chest);
        gun->Zooming = true;
        gun->IndexZoom = static_cast<int>(
            std::find(gun->ZoomFOVLists.begin(), gun->ZoomFOVLists.end(), s.fov) - gun->ZoomFOVLists.begin());
        ASSERT_LT(gun->IndexZoom, static_cast<int>(gun->ZoomFOVLists.size()));
        std::shared_ptr<Picture> f;
        for (int step = 0; step < 4; ++step) { // the view settles on its magnification meanwhile
            const Vec3 to =
                chest->transform().transformPoint(Vec3(0, 0.05f, 0)) - view.transform().position();
            const Vec3 forward = view.transform().forward();
            controller->rotationX +=
                (std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z)) * math::Rad2Deg;
            controller->rotationY += (std::atan2(to.y, std::hypot(to.x, to.z)) -
                                      std::atan2(forward.y, std::hypot(forward.x, forward.z))) *
                                     math::Rad2Deg;
            f = frameAfter(0.5f);
        }
        ASSERT_NEAR(view.fieldOfView, s.fov, 0.05f);
        // How tall the person shows, in pixels of the 720 high frame.
        const float tall = 1.78f / (2 * s.distance * std::tan(s.fov * 0.5f * math::Deg2Rad)) * 720;
        EXPECT_GT(tall, 60);
        const Vec2 middle = whereIs(view, chest->transform().transformPoint(Vec3(0, 0.05f, 0)));
        // Beside the reticle's centre line, on the chest.
        const Color worn = sample(*f, middle.x + 5.0f / 1280, middle.y + 5.0f / 720, 1);
        EXPECT_LT(difference(worn, s.top), 0.22f) << worn.r << " " << worn.g << " " << worn.b;
        // The range floor beside the person does not wear its clothes; above the chest, up to
        // the top of the head, the person still stands out from that floor.
        const Color floor = sample(*f, middle.x + tall * 0.4f / 1280, middle.y, 1);
        EXPECT_GT(difference(floor, s.top), 0.15f);
        int headRows = 0;
        for (float dy = 4; dy < tall * 0.22f; ++dy)
            if (difference(sample(*f, middle.x + 2.0f / 1280, middle.y - dy / 720, 0), floor) > 0.12f)
                ++headRows;
        EXPECT_GE(headRows, static_cast<int>(tall * 0.1f));
        engine->destroy(*person);
    }
}

} // namespace
