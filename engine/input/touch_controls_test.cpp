/*
 * Drives the touch controls with made-up finger, mouse and key events and checks what they report
 * by name. TouchRig builds the landscape layout on an input rig; a test then sends events, calls
 * frame to let them take effect, and reads the buttons and axes. Pressed, released and pad motion
 * last a single frame, so the calls to frame between the checks are part of what is tested. Unless
 * a test changes it, the pad's sensitivity is 0.1, so 10 pixels of drag read as 1.
 */
#include "engine/input/touch_controls.h"

#include "engine/core/engine.h"
#include "engine/input/input_test_support.h"
#include "engine/input/screen_rect.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_pad.h"

#include <gtest/gtest.h>

using engine::TouchButton;
using engine::TouchControls;
using engine::TouchPad;
using namespace input_testing;

namespace {

// The landscape layout on a 1000 x 500 screen: the fire button spans x 800..950, y 310..440;
// the look pad covers x from 333 on.
struct TouchRig : InputRig {
    TouchControls& touch = input.touchControls();
    engine::SceneObject* controls = engine->createObject("Touch Controls");

    TouchRig() {
        TouchControls::addLandscapeLayout(*controls);
        frame();
    }
    void fingerAt(Uint32 type, SDL_FingerID id, float px, float py) {
        // SDL finger events carry positions as fractions of the window, so pixels are divided by
        // the screen size: (870, 370) is sent as (0.87, 0.74), inside the Fire button.
        send(finger(type, id, px / 1000, py / 500));
    }
    std::array<bool, 3> fire() const {
        return {touch.pressed("Fire"), touch.held("Fire"), touch.released("Fire")};
    }
};

using Edges = std::array<bool, 3>; // pressed, held, released

TEST(TouchControls, AFingerOnTheButtonPressesItUntilLifted) {
    TouchRig rig;
    rig.fingerAt(SDL_FINGERDOWN, 1, 870, 370);
    rig.frame();
    EXPECT_EQ(rig.fire(), (Edges{true, true, false}));
    // Sliding off does not let go: the finger owns the button until it is lifted.
    rig.fingerAt(SDL_FINGERMOTION, 1, 600, 100);
    rig.frame();
    EXPECT_EQ(rig.fire(), (Edges{false, true, false}));
    rig.fingerAt(SDL_FINGERUP, 1, 600, 100);
    rig.frame();
    EXPECT_EQ(rig.fire(), (Edges{false, false, true}));
    // A frame without new events shows that released lasts for one frame.
    rig.frame();
    EXPECT_EQ(rig.fire(), (Edges{false, false, false}));
}

TEST(TouchControls, AFingerThatStartsOffTheButtonDoesNotPressIt) {
    TouchRig rig;
    // This point lies on the look pad, left of Fire's edge at x 800. Where the finger went down
    // settles what it drives, so sliding onto the button later does not press it.
    rig.fingerAt(SDL_FINGERDOWN, 1, 600, 370);
    rig.frame();
    rig.fingerAt(SDL_FINGERMOTION, 1, 870, 370);
    rig.frame();
    EXPECT_EQ(rig.fire(), (Edges{false, false, false}));
    // The drag from x 600 to 870 is 270 pixels, times the default sensitivity of 0.1.
    EXPECT_FLOAT_EQ(rig.touch.axis("MouseLook", "Horizontal"), 27) << "it drags the look pad instead";
}

TEST(TouchControls, OnAnyScreenShapeTheButtonsStayRoundAndTakeTouchesOnlyThere) {
    TouchRig rig;
    const TouchButton* fire = nullptr;
    for (const TouchButton* b : rig.controls->getComponents<TouchButton>())
        if (b->name == "Fire") fire = b;
    ASSERT_NE(fire, nullptr);
    for (engine::Vec2 screen : {engine::Vec2{1000, 500}, engine::Vec2{500, 1000}, engine::Vec2{2200, 1000}}) {
        // The area that takes touches is a square as wide as the place's shorter side, with the
        // same centre. Fire's place is 150 by 130 pixels on the first screen, 75 by 260 on the
        // second and 330 by 260 on the third, giving sides of 130, 75 and 260.
        const engine::overlay::Rect a = fire->area(screen);
        EXPECT_FLOAT_EQ(a.width, a.height) << screen.x << "x" << screen.y;
        const engine::overlay::Rect r = engine::toPixels(fire->rect, screen);
        EXPECT_FLOAT_EQ(a.x + a.width / 2, r.x + r.width / 2);
        EXPECT_FLOAT_EQ(a.y + a.height / 2, r.y + r.height / 2);
        EXPECT_FLOAT_EQ(std::min(r.width, r.height), a.width);
    }
    // Tall: the button is 75 pixels across in a 75 by 260 place; above it is the look pad's.
    rig.input.setScreenSize({500, 1000});
    // The finger is lifted and a frame run before returning, so that one tap cannot leave the
    // button held for the next.
    auto tap = [&](float x, float y) {
        rig.send(finger(SDL_FINGERDOWN, 1, x / 500, y / 1000));
        rig.frame();
        const bool held = rig.touch.held("Fire");
        rig.send(finger(SDL_FINGERUP, 1, x / 500, y / 1000));
        rig.frame();
        return held;
    };
    // Fire's place is centred on (437.5, 750) here and its square spans y 712.5 to 787.5. The
    // second tap, at y 650, is inside the place, which starts at 620, but outside the square.
    EXPECT_TRUE(tap(437, 750));
    EXPECT_FALSE(tap(437, 650));
}

TEST(TouchControls, ATapWithinOneFramePressesAndReleases) {
    TouchRig rig;
    rig.fingerAt(SDL_FINGERDOWN, 1, 100, 420); // the jump button, on the left
    // Both events arrive before the frame is run. Both edges must be reported although the button
    // is already up again, or a quick tap would be lost.
    rig.fingerAt(SDL_FINGERUP, 1, 100, 420);
    rig.frame();
    EXPECT_TRUE(rig.touch.pressed("Jump"));
    EXPECT_TRUE(rig.touch.released("Jump"));
    EXPECT_FALSE(rig.touch.held("Jump"));
}

TEST(TouchControls, DraggingThePadGivesItsMotionTimesSensitivity) {
    TouchRig rig;
    rig.controls->getComponent<TouchPad>()->sensitivity = 0.5f;
    rig.fingerAt(SDL_FINGERDOWN, 4, 500, 200);
    rig.frame();
    // Going down is not motion: the axis stays at 0 until the finger moves.
    EXPECT_FLOAT_EQ(rig.touch.axis("MouseLook", "Horizontal"), 0);

    rig.fingerAt(SDL_FINGERMOTION, 4, 520, 190);
    // Two moves in one frame add up: 500 to 520 to 530 is 30 pixels, and 30 times 0.5 is 15. The y
    // position falls from 200 to 180, which reads as positive because the axis points up.
    rig.fingerAt(SDL_FINGERMOTION, 4, 530, 180);
    rig.frame();
    EXPECT_NEAR(rig.touch.axis("MouseLook", "Horizontal"), 15, 1e-3); // 30 pixels right
    EXPECT_NEAR(rig.touch.axis("MouseLook", "Vertical"), 10, 1e-3);   // 20 pixels up

    rig.frame(); // the finger rests
    EXPECT_FLOAT_EQ(rig.touch.axis("MouseLook", "Horizontal"), 0);
    EXPECT_FLOAT_EQ(rig.touch.axis("MouseLook", "Vertical"), 0);
}

TEST(TouchControls, AProgramsFingerDragsThePadAndPressesButtonsAsAHandDoes) {
    TouchRig rig;
    rig.controls->getComponent<TouchPad>()->sensitivity = 0.5f;
    rig.input.touchDown(7, {500, 200});
    rig.input.touchDown(8, {870, 370});        // fire
    rig.fingerAt(SDL_FINGERDOWN, 7, 600, 300); // a hand's finger of the same id is another finger
    rig.frame();
    // The half pixel must survive into the axis: 30.5 times 0.5 is 15.25. The hand's finger with
    // id 7 rests at (600, 300); were the two taken for one, the motion would not come out as this
    // distance.
    rig.input.touchMove(7, {530.5f, 180});
    rig.frame();
    EXPECT_NEAR(rig.touch.axis("MouseLook", "Horizontal"), 15.25f, 1e-3); // 30.5 pixels right
    EXPECT_NEAR(rig.touch.axis("MouseLook", "Vertical"), 10, 1e-3);       // 20 pixels up
    EXPECT_TRUE(rig.touch.held("Fire"));
    rig.input.touchUp(8, {870, 370});
    rig.frame();
    EXPECT_TRUE(rig.touch.released("Fire"));
}

TEST(TouchControls, AFingerOnAButtonDoesNotDragThePadUnderIt) {
    TouchRig rig;
    rig.fingerAt(SDL_FINGERDOWN, 1, 870, 370); // fire
    rig.fingerAt(SDL_FINGERDOWN, 2, 500, 200); // look
    rig.frame();
    // Fire lies over the look pad, so if this finger's 10 pixels leaked through, the axis would
    // read 5 instead of 4.
    rig.fingerAt(SDL_FINGERMOTION, 1, 880, 370);
    rig.fingerAt(SDL_FINGERMOTION, 2, 540, 200);
    rig.frame();
    EXPECT_TRUE(rig.touch.held("Fire"));
    EXPECT_NEAR(rig.touch.axis("MouseLook", "Horizontal"), 4, 1e-3); // only the second finger's 40 pixels
}

TEST(TouchControls, TheMouseIsAFingerOnTheButtons) {
    TouchRig rig;
    rig.send(mouseButton(true, SDL_BUTTON_LEFT, 870, 370));
    rig.frame();
    EXPECT_EQ(rig.fire(), (Edges{true, true, false}));
    rig.send(mouseButton(false, SDL_BUTTON_LEFT, 870, 370));
    rig.frame();
    EXPECT_EQ(rig.fire(), (Edges{false, false, true}));

    // The cursor is free here, so the left button counts as a finger at its position and not as
    // Fire's own mouse button. The locked case is in DesktopControls below.
    rig.send(mouseButton(true, SDL_BUTTON_LEFT, 100, 100)); // nowhere near the button
    rig.frame();
    EXPECT_FALSE(rig.touch.held("Fire"));
}

// One desktop input and the touch button it should hold. The mouse cases click at (10, 10), away
// from all the buttons, so the position cannot be what presses them.
struct DesktopCase {
    const char* name;
    bool locked;
    SDL_Event down;
    const char* button;
};

class DesktopControls : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopControls, KeysAndMouseButtonsHoldTheSameNames) {
    TouchRig rig;
    rig.input.setCursorLocked(GetParam().locked);
    rig.send(GetParam().down);
    rig.frame();
    EXPECT_TRUE(rig.touch.pressed(GetParam().button));
    EXPECT_TRUE(rig.touch.held(GetParam().button));
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopControls,
                         ::testing::Values(DesktopCase{"FKey", false, key(true, SDLK_f), "Fire"},
                                           DesktopCase{"LeftMouseWhileLocked", true,
                                                       mouseButton(true, SDL_BUTTON_LEFT, 10, 10), "Fire"},
                                           DesktopCase{"ZKey", false, key(true, SDLK_z), "Zoom"},
                                           DesktopCase{"RightMouse", false,
                                                       mouseButton(true, SDL_BUTTON_RIGHT, 10, 10), "Zoom"},
                                           DesktopCase{"Space", false, key(true, SDLK_SPACE), "Jump"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TouchControls, LockedMouseMotionLooksAround) {
    TouchRig rig;
    // The last two arguments are the relative motion, 12 pixels right and none down.
    rig.send(mouseMotion(10, 10, 12, 0));
    rig.frame();
    EXPECT_FLOAT_EQ(rig.touch.axis("MouseLook", "Horizontal"), 0) << "a free cursor only points";

    rig.input.setCursorLocked(true);
    rig.send(mouseMotion(10, 10, 12, 8));
    rig.frame();
    // 12 and 8 pixels times 0.1. The mouse moved down, so the vertical axis is negative.
    EXPECT_NEAR(rig.touch.axis("MouseLook", "Horizontal"), 1.2f, 1e-4);
    EXPECT_NEAR(rig.touch.axis("MouseLook", "Vertical"), -0.8f, 1e-4);
}

TEST(TouchControls, UnknownOrDisabledControlsReadAsIdle) {
    TouchRig rig;
    // The key stays down through the whole test, so the last check reads false because Fire is
    // disabled, not because nothing is pressing it.
    rig.send(key(true, SDLK_f));
    rig.frame();
    EXPECT_FALSE(rig.touch.held("Reload"));
    EXPECT_FLOAT_EQ(rig.touch.axis("MouseLook", "Sideways"), 0);
    EXPECT_FLOAT_EQ(rig.touch.axis("Steering", "Horizontal"), 0);

    for (TouchButton* b : rig.controls->getComponents<TouchButton>())
        if (b->name == "Fire") b->setEnabled(false);
    rig.frame();
    EXPECT_FALSE(rig.touch.held("Fire"));
}

} // namespace
