// The mission counters: cash and the timed scenes' bonuses at every 100 score, the rifle model
// the player chose, the distance read-out and the zoom slider's effect on the look pad.

#include "core/pref_keys.h"
#include "engine/data/scene_manager.h"
#include "engine/input/touch_pad.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_bar.h"
#include "engine/widgets/text.h"
#include "rifle/gun.h"
#include "rifle/player_health_statics.h"
#include "tests/mission_test_support.h"

#include <array>
#include <optional>

namespace {

using mission_testing::MissionTest;

// The score is set between frames and cash is read after them, so each expectation shows how many
// thresholds those frames paid.
TEST_F(MissionTest, EveryHundredScorePaysAHundredCashOneThresholdAFrame) {
    enter(7);
    frames(1);
    General::score = 90;
    frames(1);
    EXPECT_EQ(General::cash, 0);
    General::score = 100;
    frames(1);
    EXPECT_EQ(General::cash, 100);
    General::score = 200;
    // The score stays at 200 for three frames, yet the threshold pays only once: cash goes from
    // 100 to 200 and stops.
    frames(3);
    EXPECT_EQ(General::cash, 200);
    General::score = 500; // a jump over three thresholds
    frames(1);
    EXPECT_EQ(General::cash, 300);
    // The jump to 500 is caught up over three frames: 300 after the first, then 400 and 500 in
    // these two.
    frames(2);
    EXPECT_EQ(General::cash, 500);
    // Five payments have moved the mark to 599, above the current score of 500, so nothing more is
    // due.
    EXPECT_EQ(counters->initialScore, 599);
}

// The timed scene with a health bar restores 25 below 75; the one without adds a minute.
TEST_F(MissionTest, TimedScenesGiveHealthOrTimeAtEachThreshold) {
    struct Case {
        int buildIndex;
        float healthBefore;
        float healthAfter;
        float secondsAdded;
    };
    // In scene 2, health of 60 becomes 85, while 80 is not below 75 and stays. In scene 3, health
    // stays at 60 and the timer gains 60 seconds.
    for (const Case c : std::array<Case, 3>{{{2, 60, 85, 0}, {2, 80, 80, 0}, {3, 60, 60, 60}}}) {
        SCOPED_TRACE(c.buildIndex);
        enter(c.buildIndex);
        engine::SceneObject* notice = e->createObject("Notice");
        // Hidden from the start, so finding it active later proves that the threshold raised it.
        notice->setActive(false);
        (c.buildIndex == 2 ? counters->healthGiven : counters->timegiven) = notice;
        // One frame runs before the health and the timer's starting value are taken, so the next
        // frame's change comes from the score alone.
        frames(1);
        PlayerHealthStatics::health = c.healthBefore;
        const float timerBefore = counters->timer;
        General::score = 100;
        frames(1);
        EXPECT_FLOAT_EQ(PlayerHealthStatics::health, c.healthAfter);
        // The timer also advances by the frame itself: scene 3 expects 60 + 1/60, scene 2 just
        // 1/60.
        EXPECT_NEAR(counters->timer - timerBefore, c.secondsAdded + 1.0f / 60, 1e-3f);
        const bool given = c.healthAfter != c.healthBefore || c.secondsAdded > 0;
        EXPECT_EQ(notice->activeSelf(), given);
        if (given) {
            run(2.1f);
            EXPECT_FALSE(notice->activeSelf()) << "the notice stays up for 2 seconds";
        }
        EXPECT_FLOAT_EQ(counters->HealthBar->fillAmount, PlayerHealthStatics::health / 100);
    }
}

TEST_F(MissionTest, TheRifleModelShownFollowsTheSelectedGun) {
    // 0 and 7 lie outside the four models and test that an unknown choice changes nothing.
    for (const int selected : {0, 1, 3, 4, 7}) {
        SCOPED_TRACE(selected);
        e->prefs().setInt(PrefKeys::selectedgun.name, selected);
        enter(5);
        std::array<engine::SceneObject*, 4> models{};
        for (int i = 0; i < 4; ++i)
            models[i] = e->createObject("Gun" + std::to_string(i + 1));
        models[1]->setActive(false); // as the scene placed them: the second one put away
        counters->Gun1 = models[0];
        counters->Gun2 = models[1];
        counters->Gun3 = models[2];
        counters->Gun4 = models[3];
        frames(1);
        for (int i = 0; i < 4; ++i) {
            // A choice of 3 leaves only Gun3 active. For 0 or 7 the placed state must remain, with
            // Gun2 hidden and the other three shown.
            const bool chosen = selected >= 1 && selected <= 4;
            EXPECT_EQ(models[i]->activeSelf(), chosen ? i == selected - 1 : i != 1) << "Gun" << i + 1;
        }
    }
}

TEST_F(MissionTest, TheDistanceReadOutShowsThreeTimesTheUnitsFromIndexFourExceptTenAndFifteen) {
    // 3 and 4 sit on either side of the lower limit, 10 and 15 are the exceptions, and 16 shows
    // that the read-out returns after them.
    for (const int index : {2, 3, 4, 5, 10, 15, 16}) {
        SCOPED_TRACE(index);
        enter(index);
        auto* readOut = e->createObject("Distance")->addComponent<engine::Text>();
        counters->DistanceToTarget = readOut;
        engine::SceneObject* target = e->createObject("Target");
        // 30 and 40 give a distance of 50 units from the origin, shown as 150.
        target->transform().setPosition({30, 0, 40});
        counters->Enemy = target;
        frames(1);
        const bool shown = index >= 4 && index != 10 && index != 15;
        EXPECT_EQ(readOut->text, shown ? "150" : "");
        if (!shown) continue;
        // The counters' Enemy is not cleared by hand, so the following frames run with a target
        // that has been destroyed.
        e->destroy(*target);
        frames(2);
        EXPECT_EQ(readOut->text, "150") << "the last measured value once the target is gone";
    }
}

// With the scope up the look pad is coarse (5) below slider value 0.18 and fine (0.5) from it;
// with the scope down ZoomPanel leaves it alone.
TEST_F(MissionTest, ZoomPanelSetsThePadSensitivityByTheSliderWhileTheScopeIsUp) {
    enter(5);
    // The image and the scroll bar share one object, and the counters are given only the image.
    engine::SceneObject* slider = e->createObject("Zoomer");
    counters->Zoomer = slider->addComponent<engine::Image>();
    auto* bar = slider->addComponent<engine::ScrollBar>();
    auto* pad = e->createObject("Touchpad")->addComponent<engine::TouchPad>();
    counters->Touchpad = &pad->object();
    engine::SceneObject* rifle = e->createObject("Rifle");
    auto* gun = rifle->addComponent<Gun>();
    counters->GunScript = rifle;
    engine::SceneObject* ruler = e->createObject("Ruler");
    // Starts hidden so that the last check can tell that it was switched on.
    ruler->setActive(false);
    counters->Ruler = ruler;
    frames(1);
    // Slider at 0 and pad at 5 are the state after the first frame, before any case changes them.
    EXPECT_FLOAT_EQ(pad->sensitivity, 5);
    EXPECT_FLOAT_EQ(bar->value, 0);

    struct Case {
        bool scopeUp;
        float slider;
        float before;
        float after;
    };
    // With the scope up, the pad starts at the opposite setting, so a call that did nothing would
    // fail. With it down, it starts at the value the slider would not choose: at 0.17 the pad must
    // stay at 0.5 rather than go to 5. The value 0.18 itself counts as fine.
    for (const Case c : std::array<Case, 5>{{{true, 0.17f, 0.5f, 5},
                                             {true, 0.18f, 5, 0.5f},
                                             {true, 1, 5, 0.5f},
                                             {false, 0.17f, 0.5f, 0.5f},
                                             {false, 0.9f, 5, 5}}}) {
        SCOPED_TRACE(c.slider);
        gun->Zooming = c.scopeUp;
        pad->sensitivity = c.before;
        bar->value = c.slider;
        // Called directly with no frame in between, so the sensitivity checked next is the result
        // of this call alone.
        counters->ZoomPanel();
        EXPECT_FLOAT_EQ(pad->sensitivity, c.after);
    }
    EXPECT_TRUE(ruler->activeSelf()) << "shown while the slider's image is enabled";
}

} // namespace
