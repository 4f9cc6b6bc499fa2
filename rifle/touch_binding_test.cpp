// The touch binding: the fire button fires on release, the zoom button toggles the scope, and
// the zoom slider picks the magnification.

#include "engine/input/input_test_support.h"
#include "engine/render/camera.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_bar.h"
#include "rifle/fps_input_controller_mobile.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "rifle/rifle_test_support.h"

namespace {

using namespace engine;
using rifle_testing::RangeTest;
using rifle_testing::the;

class TouchBinding : public RangeTest {
protected:
    void SetUp() override {
        RangeTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only, so without this
        // check the lookup below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        binding = e->findComponent<FPSInputControllerMobile>();
        ASSERT_TRUE(binding && binding->zoom);
        slider = binding->zoom.get();
    }
    // A finger on the screen at fractions of its width and height.
    void finger(Uint32 type, float x, float y) { input->handleEvent(input_testing::finger(type, 7, x, y)); }

    FPSInputControllerMobile* binding = nullptr;
    ScrollBar* slider = nullptr;
};

TEST_F(TouchBinding, TheShotLeavesWhenTheFingerLeavesTheFireButton) {
    frames(30);
    finger(SDL_FINGERDOWN, 0.87f, 0.75f);
    // Holding the button for 20 frames must not fire, which rules out a shot on press as well as
    // one on hold.
    frames(20);
    EXPECT_TRUE(bullets().empty());
    finger(SDL_FINGERUP, 0.87f, 0.75f);
    frames(1);
    EXPECT_EQ(bullets().size(), 1u);
}

TEST_F(TouchBinding, TheZoomButtonTogglesTheScopeAndTheSliderShowsOnlyWhileItIsUp) {
    EXPECT_FALSE(the(binding->ScrollHandle).activeSelf());
    finger(SDL_FINGERDOWN, 0.88f, 0.45f);
    frames(2);
    EXPECT_TRUE(gun->Zooming);
    EXPECT_TRUE(the(binding->ScrollHandle).activeSelf());
    const Image* image = slider->getComponent<Image>();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->enabled());
    // The finger has to lift, with a frame run in between, so that the next touch counts as a new
    // press and toggles the scope back.
    finger(SDL_FINGERUP, 0.88f, 0.45f);
    frames(1);
    finger(SDL_FINGERDOWN, 0.88f, 0.45f);
    frames(2);
    EXPECT_FALSE(gun->Zooming);
    EXPECT_FALSE(the(binding->ScrollHandle).activeSelf());
}

TEST_F(TouchBinding, TheSliderPicksOneOfFiveMagnificationsEveryFrame) {
    gun->Zooming = true;
    // Each band is 0.2 wide and owns its lower edge: 0.19 gives index 0 and 0.2 gives 1. The top
    // value 1 stays in the last band with 0.8 instead of giving index 5.
    const std::pair<float, int> cases[] = {{0, 0},    {0.19f, 0}, {0.2f, 1}, {0.39f, 1}, {0.4f, 2},
                                           {0.6f, 3}, {0.79f, 3}, {0.8f, 4}, {1, 4}};
    for (auto [value, index] : cases) {
        slider->value = value;
        frames(1);
        EXPECT_EQ(gun->IndexZoom, index) << value;
    }
    // The field of view eases towards its step, so it gets 60 frames to settle on the last case's
    // entry, index 4.
    frames(60);
    EXPECT_NEAR(the(gun->NormalCamera).fieldOfView, gun->ZoomFOVLists[4], 0.1f);

    // A value below 0 lies in no band: the index keeps the 4 left by the last case and a message
    // is logged.
    slider->value = -0.1f;
    frames(1);
    EXPECT_EQ(gun->IndexZoom, 4);
    EXPECT_TRUE(e->log().contains("WTH...!!"));
}

TEST_F(TouchBinding, TheSliderFollowsTheMouseWheelSoBothControlsAgree) {
    gun->Zooming = true;
    // 0.1 lies in the first band, so a single wheel notch must carry both the gun and the slider
    // to index 1.
    slider->value = 0.1f;
    frames(1);
    input->handleEvent(input_testing::wheel(1));
    frames(1);
    frames(1);
    EXPECT_EQ(gun->IndexZoom, 1);
    EXPECT_EQ(FPSInputControllerMobile::zoomIndexFor(slider->value), 1);
}

} // namespace
