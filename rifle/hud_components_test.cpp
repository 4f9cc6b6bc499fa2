// The mission HUD's small components: the touch controls shown after a delay, the opening camera
// that flies to the player, the vantage that faces its target, and the button that relays
// pointer events to calls.

#include "engine/core/component_type.h"
#include "engine/widgets/widget_test_rig.h"
#include "rifle/camera_mover.h"
#include "rifle/game_button.h"
#include "rifle/player_view.h"
#include "rifle/touch_gui_delay.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Writes down each relayed call in the order it arrives, so one comparison checks both which calls
// came and their sequence.
class Journal : public Component {
public:
    std::vector<std::string> heard;
    void Pressed() { heard.push_back("pressed"); }
    void Entered() { heard.push_back("entered"); }
    void Lifted() { heard.push_back("lifted"); }
};

} // namespace

// The button's lists name their methods as text, so these have to be registered as messages to be
// found.
REGISTER_COMPONENT(Journal,
                   MESSAGE(Pressed),
                   MESSAGE(Entered),
                   MESSAGE(Lifted));

namespace {

TEST(TouchGuiDelay, ShowsTheTouchControlsHalfASecondInAndSetsTheGameRunning) {
    auto e = testing_support::makeTestEngine();
    SceneObject* controls = e->createObject("TouchControls");
    controls->setActive(false);
    // Time starts out stopped, so the scale of 1 checked after the first frame can only have been
    // set by the delay.
    e->time().setScale(0);
    auto* delay = e->createObject("Delay")->addComponent<TouchGuiDelay>();
    delay->touchSystem = controls;
    testing_support::runFrames(*e, 1);
    EXPECT_FLOAT_EQ(e->time().scale(), 1);
    testing_support::runFrames(*e, 26); // 0.45 s
    EXPECT_FALSE(controls->activeSelf());
    // With the frame before, 27 had run; these make 33, or 0.55 s, just past the half second.
    testing_support::runFrames(*e, 6);
    EXPECT_TRUE(controls->activeSelf());
}

TEST(CameraMover, FliesToThePlayerLookingAtTheTargetThenHandsOver) {
    auto e = testing_support::makeTestEngine();
    SceneObject* player = e->createObject("Player");
    player->transform().setPosition({0, 0, 30});
    SceneObject* gun = e->createObject("Gun");
    SceneObject* hud = e->createObject("Hud");
    SceneObject* target = e->createObject("Target");
    target->transform().setPosition({0, 0, 100});
    SceneObject* camera = e->createObject("IntroCamera");
    auto* mover = camera->addComponent<CameraMover>();
    mover->cameraa = camera;
    mover->target = target;
    mover->player = player;
    mover->playergun = gun;
    mover->canvas1 = hud;
    mover->speed = 40; // the start sets 12 whatever the scene says

    // One second at 12 units a second takes the camera from the origin to z 12, leaving 18 of the
    // 30 units to the player. At the scene's speed of 40 it would have arrived already.
    testing_support::runFrames(*e, 60);
    EXPECT_FLOAT_EQ(mover->speed, 12);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_NEAR(camera->transform().position().z, 12, 0.05f);
    EXPECT_GT(camera->transform().forward().z, 0.99f);
    EXPECT_NEAR(mover->distance, 18, 0.05f);

    // The handover comes one unit short of the player. Together with the first 60 these frames
    // make 2.5 s, about five frames more than the flight needs.
    testing_support::runFrames(*e, 90); // 29 units at 12 a second: there by 2.42 s
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
}

TEST(CameraMover, WithoutAPlayerItStaysPut) {
    auto e = testing_support::makeTestEngine();
    SceneObject* camera = e->createObject("IntroCamera");
    // Only the camera itself is set. Without a player there is nowhere to fly to and nobody to
    // hand over to, so the camera must neither move nor switch itself off.
    camera->addComponent<CameraMover>()->cameraa = camera;
    testing_support::runFrames(*e, 30);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(camera->transform().position(), Vec3(0));
}

TEST(PlayerView, FacesItsTargetAtStart) {
    auto e = testing_support::makeTestEngine();
    SceneObject* target = e->createObject("Target");
    target->transform().setPosition({10, 0, 0});
    SceneObject* vantage = e->createObject("Vantage");
    vantage->addComponent<PlayerView>()->Target = target;
    // One frame is enough, as the turn is made at start. The limit of 0.99 accepts about 8 degrees
    // off the target.
    testing_support::runFrames(*e, 1);
    EXPECT_GT(vantage->transform().forward().x, 0.99f);
}

TEST(GameButton, RelaysDownEnterAndUpToItsLists) {
    widget_testing::WidgetRig rig;
    auto* journal = rig.engine->createObject("Referee")->addComponent<Journal>();
    Image* image = rig.image("Fire", nullptr, {0, 0}, {200, 200});
    auto* button = image->object().addComponent<GameButton>();
    button->onPointerDown = {{&journal->object(), "Pressed", {}}};
    button->onPointerEnter = {{&journal->object(), "Entered", {}}};
    button->onPointerUp = {{&journal->object(), "Lifted", {}}};
    // A point on the 200 by 200 image; the {100, 100} used for the release lies outside it.
    const Vec2 on = widget_testing::screenAt({960, 540});

    // A frame follows each pointer event, so that entering, pressing and releasing are handled one
    // at a time and reach the journal in that order.
    rig.mouseMove(on);
    rig.frame();
    rig.mouseButton(true, on);
    rig.frame();
    rig.mouseButton(false, widget_testing::screenAt({100, 100})); // released elsewhere: still up
    rig.frame();
    EXPECT_EQ(journal->heard, (std::vector<std::string>{"entered", "pressed", "lifted"}));

    // An unset list does nothing.
    button->onPointerDown.clear();
    // Three calls were noted before. Coming back adds one for the entry, while the press has an
    // empty list and adds none; a fifth would mean that the cleared list was still in use.
    rig.mouseButton(true, on);
    rig.frame();
    EXPECT_EQ(journal->heard.size(), 4u); // entered again as the pointer came back
}

} // namespace
