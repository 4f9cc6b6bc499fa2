// Pointer events: which widget hears the mouse and the fingers, in draw order, through groups.

#include "engine/core/component_type.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_controls.h"
#include "engine/input/touch_pad.h"
#include "engine/widgets/button.h"
#include "engine/widgets/pointer_target.h"
#include "engine/widgets/text.h"
#include "engine/widgets/transparency_group.h"
#include "engine/widgets/widget_mesh.h"
#include "engine/widgets/widget_test_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace widget_testing;

// Drives a test rig with made-up mouse and finger input and compares the exact order of events
// that widgets hear. Recorders and the Switchboard append to this one list, which SetUp empties
// before each test and the tests clear between steps. Input calls only queue up what happens; the
// events are checked after rig.frame() has run, so a press and a release before one frame make a
// whole click in that frame.
std::vector<std::string> heard;

// Notes every event as "name event".
class Recorder : public PointerTarget {
protected:
    void note(const char* what) { heard.push_back(object().name() + " " + what); }
    void onPointerEnter(const PointerEvent&) override { note("enter"); }
    void onPointerExit(const PointerEvent&) override { note("exit"); }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
};

using Heard = std::vector<std::string>;

// Hears the calls a button's data makes.
class Switchboard : public Component {
public:
    void Ring() { heard.push_back("ring"); }
    void Dial(int number) { heard.push_back("dial " + std::to_string(number)); }
};

// Two overlapping squares, Front drawn after Back; Back's right part sticks out.
class Pointers : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is global and would otherwise carry events over from the test before.
        heard.clear();
        // On the 1920 by 1080 canvas, with its centre at (960, 540), Back spans x 860 to 1060 and
        // Front x 810 to 1010. Both span y 440 to 640. Front is made second, so it draws on top.
        back = rig.image("Back", nullptr, {0, 0}, {200, 200});
        back->object().addComponent<Recorder>();
        front = rig.image("Front", nullptr, {-50, 0}, {200, 200});
        front->object().addComponent<Recorder>();
    }

    WidgetRig rig;
    Image* back = nullptr;
    Image* front = nullptr;
    // x 940 lies in both squares, while 1040 is past Front's edge at 1010 but short of Back's at
    // 1060. Changing the squares in SetUp means checking these points again.
    const Vec2 overlap = screenAt({940, 540});
    const Vec2 backOnly = screenAt({1040, 540});
    const Vec2 nowhere = screenAt({100, 100});
};

TEST_F(Pointers, TheTopmostHearsTheMouse) {
    rig.mouseMove(overlap);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Front enter"}));
    // The pointer already hovers Front, so the press adds a down and no second enter.
    rig.mouseButton(true, overlap);
    rig.frame();
    rig.mouseButton(false, overlap);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Front enter", "Front down", "Front up", "Front click"}));

    heard.clear();
    // Going straight from one square to the other gives the exit first, then the enter.
    rig.mouseMove(backOnly);
    rig.frame();
    rig.mouseMove(nowhere);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Front exit", "Back enter", "Back exit"}));
}

// The press belongs to Front until release, though the hover moves on to Back. Front therefore
// still hears the up, but the target under the pointer is now Back, so neither gets a click.
TEST_F(Pointers, ReleasingElsewhereIsNoClick) {
    rig.mouseButton(true, overlap);
    rig.frame();
    rig.mouseMove(backOnly);
    rig.frame();
    rig.mouseButton(false, backOnly);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Front enter", "Front down", "Front exit", "Back enter", "Front up"}));
}

TEST_F(Pointers, DrawOrderFollowsTheTreeAndTheCanvases) {
    // Moved first among its siblings, Front now draws under Back.
    front->object().setParent(nullptr);
    // Front is put back first and Back after it, so Back ends up last among the siblings and on
    // top.
    front->object().setParent(&rig.canvas->object());
    back->object().setParent(nullptr);
    back->object().setParent(&rig.canvas->object());
    rig.mouseMove(overlap);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Back enter"}));

    // A canvas of a greater sort order lies over the first whatever the tree says.
    heard.clear();
    SceneObject* top = rig.engine->createObject("Top");
    auto* topCanvas = top->addComponent<Canvas>();
    // Cover fills the whole canvas, so only the sort order decides whether it or Back gets the
    // pointer.
    topCanvas->sortOrder = -1;
    top->addComponent<RectLayout>();
    rig.image("Cover", top, {0, 0}, {1920, 1080})->object().addComponent<Recorder>();
    // One unit to the side is still within the overlap, so Back stays hovered and no new enter is
    // heard.
    rig.mouseMove(overlap + Vec2(1, 0));
    rig.frame();
    EXPECT_EQ(heard, Heard{}) << "a lower sort order draws under the first canvas";
    // Raising the order alone moves the hover: Back loses it before Cover gains it.
    topCanvas->sortOrder = 1;
    rig.mouseMove(overlap);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Back exit", "Cover enter"}));
}

TEST_F(Pointers, ChildrenPassEventsToTheTargetAbove) {
    // A label on the front square: the pointer lands on the label, the square hears it.
    auto* label = rig.rect("Label", &front->object(), {0, 0}, {100, 40})->object().addComponent<Text>();
    label->text = "OK";
    rig.mouseButton(true, overlap);
    rig.mouseButton(false, overlap);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Front enter", "Front down", "Front up", "Front click"}));

    // Not a raycast target: the pointer goes through it to what is beneath.
    heard.clear();
    // Both flags must go: with the label still a raycast target, the pointer would land on it and
    // climb to Front again. Front starts this step hovered from the click before, hence its exit.
    front->raycastTarget = false;
    label->raycastTarget = false;
    rig.mouseButton(true, overlap);
    rig.mouseButton(false, overlap);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Front exit", "Back enter", "Back down", "Back up", "Back click"}));
}

TEST_F(Pointers, GroupsBlockOrPassThePointer) {
    auto* group = front->object().addComponent<TransparencyGroup>();
    // A group that is not interactable still catches the pointer, so the search stops with no
    // target instead of trying Back.
    group->interactable = false;
    rig.mouseMove(overlap);
    rig.mouseButton(true, overlap);
    rig.mouseButton(false, overlap);
    rig.frame();
    EXPECT_EQ(heard, Heard{}) << "the dead group still covers Back";

    // A group that lets the pointer through shows what lies beneath.
    group->interactable = true;
    // Here the visual is passed over in the hit search itself, and Back becomes the topmost hit.
    group->blocksPointer = false;
    rig.mouseButton(true, overlap);
    rig.mouseButton(false, overlap);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Back enter", "Back down", "Back up", "Back click"}));
}

TEST_F(Pointers, AGroupHoldsForItsWholeSubtree) {
    SceneObject* panel = &rig.rect("Panel", nullptr, {0, 0}, {1920, 1080})->object();
    auto* outer = panel->addComponent<TransparencyGroup>();
    outer->alpha = 0.5f;
    // Only the outer group refuses. The inner one keeps its default, so a refusal has to reach the
    // button through it.
    outer->interactable = false;
    auto* inner = rig.rect("Inner", panel, {0, 0}, {1920, 1080})->object().addComponent<TransparencyGroup>();
    inner->alpha = 0.5f;
    // The button is made after the squares and centred at (960, 540), so it covers them at the
    // clicked point.
    auto* button = rig.image("Button", &inner->object(), {0, 0}, {100, 100}, {1, 1, 1, 0.8f});
    int clicks = 0;
    Subscription s = button->object().addComponent<Button>()->onClick.listen([&] { ++clicks; });
    rig.mouseButton(true, screenAt({960, 540}));
    rig.mouseButton(false, screenAt({960, 540}));
    rig.frame();
    EXPECT_EQ(clicks, 0);

    // Alpha multiplies down the tree, onto the visual's own.
    rig.widgets.layout();
    WidgetMesh mesh;
    rig.widgets.buildMesh(mesh);
    ASSERT_FALSE(mesh.vertices().empty());
    // The button is drawn last, so the last vertex is its own: 0.5 * 0.5 from the groups times its
    // 0.8 gives 0.2.
    EXPECT_NEAR(mesh.vertices().back().color.a, 0.8f * 0.25f, 1e-5f);

    // The same click now counts, which shows that the outer group alone held it back.
    outer->interactable = true;
    rig.mouseButton(true, screenAt({960, 540}));
    rig.mouseButton(false, screenAt({960, 540}));
    rig.frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, EachFingerIsItsOwnPointer) {
    // Both fingers go down in one frame, and the first one's enter and down are complete before
    // the second one's begin.
    rig.finger(SDL_FINGERDOWN, 1, overlap);
    rig.finger(SDL_FINGERDOWN, 2, backOnly);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Front enter", "Front down", "Back enter", "Back down"}));
    heard.clear();
    // A finger lifted in place exits after its click, unlike the mouse, which would go on
    // hovering.
    rig.finger(SDL_FINGERUP, 2, backOnly);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Back up", "Back click", "Back exit"}));
    heard.clear();
    // Lifted away from Front, the finger moves its hover first, so the exit comes before the up
    // and there is no click.
    rig.finger(SDL_FINGERUP, 1, nowhere);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"Front exit", "Front up"}));
}

TEST_F(Pointers, ButtonsTintAndClickOnlyWhileInteractable) {
    // The knob is centred at x 960 - 500 = 460, clear of both squares.
    Image* knob = rig.image("Knob", nullptr, {-500, 0}, {100, 100});
    const Vec2 onKnob = screenAt({460, 540});
    auto* button = knob->object().addComponent<Button>();
    int clicks = 0;
    Subscription s = button->onClick.listen([&] { ++clicks; });
    rig.mouseMove(onKnob);
    rig.frame();
    rig.frame();
    EXPECT_EQ(knob->tint(), button->highlightedColor);
    rig.mouseButton(true, onKnob);
    rig.frame();
    rig.frame();
    EXPECT_EQ(knob->tint(), button->pressedColor);
    rig.mouseButton(false, onKnob);
    rig.frame();
    EXPECT_EQ(clicks, 1);

    // The whole click lands on the knob, yet the count must stay at 1.
    button->interactable = false;
    rig.mouseButton(true, onKnob);
    rig.mouseButton(false, onKnob);
    rig.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(knob->tint(), button->disabledColor);
}

} // namespace

TEST_F(Pointers, AFingerThatGoesDownOnAWidgetLeavesTheOnScreenControlsAlone) {
    engine::SceneObject* controls = rig.engine->createObject("Controls");
    auto* pad = controls->addComponent<engine::TouchPad>();
    pad->name = "Look";
    auto* fire = controls->addComponent<engine::TouchButton>();
    fire->name = "Fire";
    // The overlap point at x 940 of 1920 is in this half too, so Fire would be held if the widget
    // did not claim the finger.
    fire->rect = {0, 0, 0.5f, 1}; // the left half, under the widgets too
    engine::TouchControls& touch = rig.input.touchControls();
    rig.frame(); // a first layout

    rig.finger(SDL_FINGERDOWN, 1, overlap);
    rig.frame();
    // The finger's later moves must stay away from the pad as well, not just its first touch.
    rig.finger(SDL_FINGERMOTION, 1, overlap + Vec2{40, 0});
    rig.frame();
    EXPECT_EQ(touch.axis("Look", "Horizontal"), 0);
    EXPECT_FALSE(touch.held("Fire"));
    rig.finger(SDL_FINGERUP, 1, overlap);
    rig.frame();

    // This point is in Fire's half but over no widget, so the control gets the finger; the other
    // finger, right of Fire, drives the pad.
    rig.finger(SDL_FINGERDOWN, 2, nowhere);
    const Vec2 open{1700, 900}; // on the pad, beside every widget and the button
    rig.finger(SDL_FINGERDOWN, 3, open);
    rig.frame();
    EXPECT_TRUE(touch.held("Fire"));
    rig.finger(SDL_FINGERMOTION, 3, open + Vec2{40, 0});
    rig.frame();
    EXPECT_GT(touch.axis("Look", "Horizontal"), 0);
}

// The click actions below name these methods as strings, so each must be listed here under the
// same name.
REGISTER_COMPONENT(Switchboard,
                   MESSAGE(Ring),
                   MESSAGE(Dial));

TEST_F(Pointers, AClickMakesTheButtonsCallsInOrderBeforeItsListeners) {
    auto* board = rig.engine->createObject("Switchboard")->addComponent<Switchboard>();
    // An offset of (600, 300) from the centre puts the button at (1560, 840), the point clicked
    // below.
    auto* button = rig.image("Call", nullptr, {600, 300}, {100, 100})->object().addComponent<Button>();
    // Ring takes no argument and Dial gets 110; the list order is the order of the calls.
    button->clickActions = {{&board->object(), "Ring", {}}, {&board->object(), "Dial", 110}};
    Subscription s = button->onClick.listen([] { heard.push_back("listener"); });
    const Vec2 on = screenAt({1560, 840});
    rig.mouseButton(true, on);
    rig.mouseButton(false, on);
    rig.frame();
    EXPECT_EQ(heard, (Heard{"ring", "dial 110", "listener"}));

    heard.clear();
    button->interactable = false;
    // Calling click() directly skips the pointer, so this shows that the button itself checks
    // interactable.
    button->click();
    EXPECT_EQ(heard, Heard{});
}
