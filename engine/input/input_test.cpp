/*
 * Feeds hand-built SDL events to Input and checks what its queries answer on the frames that
 * follow. Each test makes its own InputRig, sends events between frames and runs a frame to have
 * them taken in, so a query made straight after send still describes the frame before.
 * Parameterized tests cover presses and releases, axes driven by keys and axes driven by a stick.
 * Single tests cover events that meet in one frame, devices that go away, and events or names that
 * make no sense.
 */
#include "engine/input/input.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/input/input_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using engine::Finger;
using engine::FingerPhase;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::MouseButton;
using namespace input_testing;

namespace {

// What one query answered at every physics step and frame update of one frame.
using Edges = std::array<bool, 3>; // pressed, held, released

// Calls read at each physics step and frame update and keeps the answers in order. read must be
// set before the first frame runs, as calling an empty std::function throws.
class EdgeProbe : public engine::Component {
public:
    std::function<Edges()> read;
    std::vector<Edges> seen;

private:
    void onPhysicsStep() override { seen.push_back(read()); }
    void onFrame() override { seen.push_back(read()); }
};

// down presses the source and up lets it go. name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct EdgeCase {
    const char* name;
    SDL_Event down, up;
    std::function<Edges(const Input&)> read;
};

Edges keyEdges(const Input& in, const char* k) {
    return {in.keyPressed(k), in.keyHeld(k), in.keyReleased(k)};
}
Edges mouseEdges(const Input& in, MouseButton b) {
    return {in.mousePressed(b), in.mouseHeld(b), in.mouseReleased(b)};
}
Edges namedEdges(const Input& in, const char* n) {
    return {in.buttonPressed(n), in.buttonHeld(n), in.buttonReleased(n)};
}

class InputEdges : public ::testing::TestWithParam<EdgeCase> {};

// Each frame is four physics steps and a frame update; every one of them must agree.
TEST_P(InputEdges, HoldForTheWholeFrameAndOnlyThatFrame) {
    InputRig rig;
    // A 1/60 s frame holds four steps of 1/240 s, which with the frame update makes the five
    // answers expected below.
    rig.engine->time().setFixedStep(1.0f / 240.0f);
    auto* probe = rig.engine->createObject("probe")->addComponent<EdgeProbe>();
    probe->read = [&] { return GetParam().read(rig.input); };
    rig.frame();

    // Runs one frame and compares each answer recorded during it. The size check matters because a
    // loop over an empty list would pass without testing anything. A failed ASSERT leaves only
    // this lambda, so the later calls still run.
    auto frameSees = [&](Edges expected, const char* when) {
        probe->seen.clear();
        rig.frame();
        ASSERT_GE(probe->seen.size(), 5u) << when;
        for (const Edges& e : probe->seen)
            EXPECT_EQ(e, expected) << when << " (pressed, held, released)";
    };
    rig.send(GetParam().down);
    frameSees({true, true, false}, "the frame of the press");
    frameSees({false, true, false}, "the frame after the press");
    rig.send(GetParam().up);
    frameSees({false, false, true}, "the frame of the release");
    frameSees({false, false, false}, "the frame after the release");
}

// Pad events come from id 3 with no device-added event before them, since a pad is added when
// first heard of. The triggers are axes to SDL but buttons to Input: 30000 of 32767, about 0.92 of
// the travel, has to count as down and 0 as up.
INSTANTIATE_TEST_SUITE_P(
    Sources, InputEdges,
    ::testing::Values(EdgeCase{"SpaceKey", key(true, SDLK_SPACE), key(false, SDLK_SPACE),
                               [](const Input& in) { return keyEdges(in, "space"); }},
                      EdgeCase{"LeftShiftKey", key(true, SDLK_LSHIFT), key(false, SDLK_LSHIFT),
                               [](const Input& in) { return keyEdges(in, "left shift"); }},
                      EdgeCase{"RightMouse", mouseButton(true, SDL_BUTTON_RIGHT),
                               mouseButton(false, SDL_BUTTON_RIGHT),
                               [](const Input& in) { return mouseEdges(in, MouseButton::Right); }},
                      EdgeCase{"JumpFromSpace", key(true, SDLK_SPACE), key(false, SDLK_SPACE),
                               [](const Input& in) { return namedEdges(in, "Jump"); }},
                      EdgeCase{"JumpFromPadA", padButton(true, 3, SDL_CONTROLLER_BUTTON_A),
                               padButton(false, 3, SDL_CONTROLLER_BUTTON_A),
                               [](const Input& in) { return namedEdges(in, "Jump"); }},
                      EdgeCase{"CancelFromEscape", key(true, SDLK_ESCAPE), key(false, SDLK_ESCAPE),
                               [](const Input& in) { return namedEdges(in, "Cancel"); }},
                      EdgeCase{"CancelFromThePhonesBackButton", key(true, SDLK_AC_BACK),
                               key(false, SDLK_AC_BACK),
                               [](const Input& in) { return namedEdges(in, "Cancel"); }},
                      EdgeCase{"CancelFromPadB", padButton(true, 3, SDL_CONTROLLER_BUTTON_B),
                               padButton(false, 3, SDL_CONTROLLER_BUTTON_B),
                               [](const Input& in) { return namedEdges(in, "Cancel"); }},
                      EdgeCase{"Fire1FromLeftMouse", mouseButton(true, SDL_BUTTON_LEFT),
                               mouseButton(false, SDL_BUTTON_LEFT),
                               [](const Input& in) { return namedEdges(in, "Fire1"); }},
                      EdgeCase{"Fire1FromRightTrigger", padAxis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000),
                               padAxis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0),
                               [](const Input& in) { return namedEdges(in, "Fire1"); }},
                      EdgeCase{"Fire2FromLeftTrigger", padAxis(3, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000),
                               padAxis(3, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0),
                               [](const Input& in) { return namedEdges(in, "Fire2"); }},
                      EdgeCase{"PadShoulder", padButton(true, 3, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
                               padButton(false, 3, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
                               [](const Input& in) -> Edges {
                                   return {in.gamepadPressed(GamepadButton::LeftShoulder),
                                           in.gamepadHeld(GamepadButton::LeftShoulder),
                                           in.gamepadReleased(GamepadButton::LeftShoulder)};
                               }}),
    [](const auto& test) { return std::string(test.param.name); });

// Both events fall into the same frame, so press and release are both reported there, while held
// tells the state after the last event.
TEST(Input, TapWithinOneFrameIsPressedAndReleasedInIt) {
    InputRig rig;
    rig.frame();
    rig.send(key(true, SDLK_f));
    rig.send(key(false, SDLK_f));
    rig.frame();
    EXPECT_TRUE(rig.input.keyPressed("f"));
    EXPECT_TRUE(rig.input.keyReleased("f"));
    EXPECT_FALSE(rig.input.keyHeld("f"));
}

TEST(Input, KeyRepeatDoesNotPressAgain) {
    InputRig rig;
    rig.send(key(true, SDLK_w));
    rig.frame();
    // SDL sends further key-down events with the repeat flag while a key stays down; taking this
    // one as a new press would make pressed true again.
    rig.send(key(true, SDLK_w, true));
    rig.frame();
    EXPECT_FALSE(rig.input.keyPressed("w"));
    EXPECT_TRUE(rig.input.keyHeld("w"));
}

TEST(Input, EventsBetweenFramesWaitForTheNextFrame) {
    InputRig rig;
    rig.frame();
    rig.send(key(true, SDLK_ESCAPE));
    EXPECT_FALSE(rig.input.keyHeld("escape")) << "the frame that ended must not change";
    rig.frame();
    EXPECT_TRUE(rig.input.keyPressed("escape"));
}

struct KeyAxisCase {
    std::vector<SDL_Keycode> held;
    const char* axis;
    float expected;
};

class KeyAxes : public ::testing::TestWithParam<KeyAxisCase> {};

TEST_P(KeyAxes, ReadFromHeldKeys) {
    InputRig rig;
    for (SDL_Keycode k : GetParam().held)
        rig.send(key(true, k));
    rig.frame();
    rig.frame(); // held, not just pressed, keys drive axes
    EXPECT_FLOAT_EQ(rig.input.axis(GetParam().axis), GetParam().expected);
}

// With a and d held, the positive key gives 1 and the negative one takes 1 away, leaving 0. The
// case of w on Horizontal checks that a key does not leak into the other axis.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAxes,
    ::testing::Values(KeyAxisCase{{SDLK_d}, "Horizontal", 1}, KeyAxisCase{{SDLK_a}, "Horizontal", -1},
                      KeyAxisCase{{SDLK_RIGHT}, "Horizontal", 1},
                      KeyAxisCase{{SDLK_a, SDLK_d}, "Horizontal", 0}, KeyAxisCase{{SDLK_w}, "Vertical", 1},
                      KeyAxisCase{{SDLK_DOWN}, "Vertical", -1}, KeyAxisCase{{SDLK_w}, "Horizontal", 0},
                      KeyAxisCase{{}, "Vertical", 0}));

struct PadAxisCase {
    SDL_GameControllerAxis axis;
    Sint16 value;
    const char* named;
    float expected;
};

class PadAxes : public ::testing::TestWithParam<PadAxisCase> {};

TEST_P(PadAxes, ReadFromTheStick) {
    InputRig rig;
    rig.send(padAxis(5, GetParam().axis, GetParam().value));
    rig.frame();
    EXPECT_NEAR(rig.input.axis(GetParam().named), GetParam().expected, 1e-4);
}

// SDL's stick y grows downward, so the vertical axes flip its sign. 3000 is about 0.09 of full
// travel and must read as centred. A look axis is a rate: 1 x 600 pixels a second x 0.1 per pixel
// x 1/60 s gives 1.
INSTANTIATE_TEST_SUITE_P(
    Sticks, PadAxes,
    ::testing::Values(PadAxisCase{SDL_CONTROLLER_AXIS_LEFTX, 32767, "Horizontal", 1},
                      PadAxisCase{SDL_CONTROLLER_AXIS_LEFTX, -32768, "Horizontal", -1},
                      PadAxisCase{SDL_CONTROLLER_AXIS_LEFTY, -32768, "Vertical", 1}, // pushed away: up
                      PadAxisCase{SDL_CONTROLLER_AXIS_LEFTX, 3000, "Horizontal", 0}, // resting off centre
                      PadAxisCase{SDL_CONTROLLER_AXIS_LEFTX, 32767, "Vertical", 0},
                      // Right stick fully over for one 1/60 s frame turns like 10 pixels of mouse.
                      PadAxisCase{SDL_CONTROLLER_AXIS_RIGHTX, 32767, "Mouse X", 1},
                      PadAxisCase{SDL_CONTROLLER_AXIS_RIGHTY, 32767, "Mouse Y", -1}));

TEST(Input, MouseMotionAndWheelCountForTheirFrameOnly) {
    InputRig rig;
    rig.frame();
    // Motion adds up over the frame, 10 + 5 across and -20 + 0 down, while the position is that of
    // the last event. At 0.1 per pixel the 15 pixels read 1.5; the wheel is not scaled.
    rig.send(mouseMotion(110, 180, 10, -20));
    rig.send(mouseMotion(115, 180, 5, 0));
    rig.send(wheel(2));
    rig.frame();
    EXPECT_EQ(rig.input.mousePosition(), engine::Vec2(115, 180));
    EXPECT_EQ(rig.input.mouseMotion(), engine::Vec2(15, -20));
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse X"), 1.5f);
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse Y"), 2.0f); // moving up reads positive
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse ScrollWheel"), 2.0f);
    rig.frame();
    EXPECT_EQ(rig.input.mouseMotion(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse ScrollWheel"), 0);
    EXPECT_EQ(rig.input.mousePosition(), engine::Vec2(115, 180));
}

TEST(Input, GamepadsComeAndGo) {
    InputRig rig;
    // SDL puts a device index in an added event and an instance id in the other pad events; both
    // are 0 here, and together they must make one pad.
    rig.send(padDevice(true, 0));
    rig.send(padButton(true, 0, SDL_CONTROLLER_BUTTON_A));
    rig.send(padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    rig.frame();
    EXPECT_EQ(rig.input.gamepadCount(), 1);
    EXPECT_TRUE(rig.input.buttonHeld("Jump"));

    // No button-up or centred stick is sent first, so the release and the zero axis must come from
    // the removal alone.
    rig.send(padDevice(false, 0));
    rig.frame();
    EXPECT_EQ(rig.input.gamepadCount(), 0);
    EXPECT_TRUE(rig.input.buttonReleased("Jump")) << "unplugging lets go of what was held";
    EXPECT_FLOAT_EQ(rig.input.axis("Horizontal"), 0);
    rig.frame();
    EXPECT_FALSE(rig.input.buttonReleased("Jump"));
}

TEST(Input, TheFurthestPushedPadWins) {
    InputRig rig;
    // The centred pad is heard of last, so neither the latest event nor the last pad may decide;
    // the larger distance from centre does, whatever its sign.
    rig.send(padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    rig.send(padAxis(2, SDL_CONTROLLER_AXIS_LEFTX, 0));
    rig.frame();
    EXPECT_EQ(rig.input.gamepadCount(), 2);
    // -32768 / 32767 is about -1.00003, further from -1 than EXPECT_FLOAT_EQ allows, so the
    // reading has to be brought back to -1.
    EXPECT_FLOAT_EQ(rig.input.gamepadAxis(GamepadAxis::LeftX), -1);
}

TEST(Input, BadEventsAndNamesAreLoggedAndIgnored) {
    InputRig rig;
    // Input has 5 mouse buttons, 6 pad axes and 17 pad buttons, so these numbers lie outside its
    // arrays and must be turned away before they serve as an index.
    rig.send(mouseButton(true, 9));
    rig.send(padAxis(0, 12, 100));
    rig.send(padButton(true, 0, 200));
    rig.send(finger(SDL_FINGERDOWN, 1, std::nanf(""), 0.5f));
    rig.frame();
    EXPECT_TRUE(rig.engine->log().contains("mouse button 9"));
    EXPECT_TRUE(rig.engine->log().contains("gamepad axis 12"));
    EXPECT_TRUE(rig.engine->log().contains("gamepad button 200"));
    EXPECT_TRUE(rig.engine->log().contains("touch event with no position"));
    EXPECT_TRUE(rig.input.fingers().empty());

    EXPECT_FALSE(rig.input.keyHeld("hyperspace"));
    // The second query must give the same answer without adding a second log line.
    EXPECT_FALSE(rig.input.keyHeld("hyperspace"));
    EXPECT_FLOAT_EQ(rig.input.axis("Sideways"), 0);
    EXPECT_FALSE(rig.input.buttonHeld("Fire9"));
    std::size_t hyperspaceLines = 0;
    for (const auto& line : rig.engine->log().captured())
        if (line.text.find("hyperspace") != std::string::npos) ++hyperspaceLines;
    EXPECT_EQ(hyperspaceLines, 1u) << "an unknown name is reported once, not every frame";
    EXPECT_TRUE(rig.engine->log().contains("Sideways"));
    EXPECT_TRUE(rig.engine->log().contains("Fire9"));
}

TEST(Input, FingersArePixelsWithPhases) {
    InputRig rig;
    rig.send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    rig.frame();
    ASSERT_EQ(rig.input.fingers().size(), 1u);
    Finger f = rig.input.fingers()[0];
    EXPECT_EQ(f.id, 7);
    EXPECT_EQ(f.position, engine::Vec2(500, 250));
    EXPECT_EQ(f.phase, FingerPhase::Began);

    rig.send(finger(SDL_FINGERMOTION, 7, 0.6f, 0.4f));
    rig.frame();
    f = rig.input.fingers()[0];
    EXPECT_EQ(f.phase, FingerPhase::Moved);
    // The finger went from 500, 250 to 600, 200 on the 1000 x 500 screen. 0.6f and 0.4f are not
    // exact, hence the tolerance; start stays where the finger went down.
    EXPECT_NEAR(f.motion.x, 100, 1e-3);
    EXPECT_NEAR(f.motion.y, -50, 1e-3);
    EXPECT_EQ(f.start, engine::Vec2(500, 250));

    rig.frame();
    EXPECT_EQ(rig.input.fingers()[0].phase, FingerPhase::Stationary);
    EXPECT_EQ(rig.input.fingers()[0].motion, engine::Vec2(0, 0));

    rig.send(finger(SDL_FINGERUP, 7, 0.6f, 0.4f));
    // A lifted finger stays in the list for one frame as Ended, so that readers can see it go, and
    // is dropped on the next.
    rig.frame();
    EXPECT_EQ(rig.input.fingers()[0].phase, FingerPhase::Ended);
    rig.frame();
    EXPECT_TRUE(rig.input.fingers().empty());
}

TEST(Input, SystemEchoesOfTouchAndMouseAreNotCountedTwice) {
    InputRig rig;
    // SDL can make a mouse event from a touch and a touch event from the mouse, and marks each
    // with a special device id. The real event arrives as well, so taking the echo would count one
    // press twice.
    SDL_Event mouseFromTouch = mouseButton(true, SDL_BUTTON_LEFT, 10, 10);
    mouseFromTouch.button.which = SDL_TOUCH_MOUSEID;
    rig.send(mouseFromTouch);
    rig.send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    rig.frame();
    EXPECT_FALSE(rig.input.mouseHeld(MouseButton::Left));
    EXPECT_TRUE(rig.input.fingers().empty());
}

TEST(Input, TheMouseActsAsAFingerUnlessTheCursorIsLocked) {
    InputRig rig;
    rig.send(mouseButton(true, SDL_BUTTON_LEFT, 100, 200));
    rig.frame();
    ASSERT_EQ(rig.input.fingers().size(), 1u);
    EXPECT_EQ(rig.input.fingers()[0].id, Finger::MouseId);
    EXPECT_EQ(rig.input.fingers()[0].position, engine::Vec2(100, 200));

    rig.send(mouseMotion(130, 190, 30, -10));
    rig.frame();
    EXPECT_EQ(rig.input.fingers()[0].phase, FingerPhase::Moved);
    EXPECT_EQ(rig.input.fingers()[0].motion, engine::Vec2(30, -10));

    rig.send(mouseButton(false, SDL_BUTTON_LEFT, 130, 190));
    rig.frame();
    EXPECT_EQ(rig.input.fingers()[0].phase, FingerPhase::Ended);

    // A locked cursor points at no place on the screen, so the press makes no finger; it still
    // counts as a mouse button.
    rig.input.setCursorLocked(true);
    rig.send(mouseButton(true, SDL_BUTTON_LEFT, 100, 200));
    rig.frame();
    EXPECT_TRUE(rig.input.fingers().empty());
    EXPECT_TRUE(rig.input.mouseHeld(MouseButton::Left));
}

} // namespace
